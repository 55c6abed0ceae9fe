/*
 * Checks 4x4 transforms by pushing points and directions through them and comparing with
 * hand-worked or step-by-step results. TRS builds the matrices, products chain them, and the
 * Multiply functions differ in whether they apply translation and the divide by w.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectVectorNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(MatrixTest, TRSScalesThenRotatesThenMoves) {
    const Matrix4x4 m = TRS({10, 0, 0}, Euler(0, 90, 0), {2, 3, 4});
    // (0, 0, 1) scaled to (0, 0, 4), yawed to (4, 0, 0), moved to (14, 0, 0).
    ExpectVectorNear(MultiplyPoint(m, Vectors::Forward), {14, 0, 0});
    ExpectVectorNear(MultiplyPoint3x4(m, Vectors::Up), {10, 3, 0});
    // A direction is scaled and rotated but not moved, so the 10 on x is absent.
    ExpectVectorNear(MultiplyVector(m, Vectors::Forward), {4, 0, 0});
    ExpectVectorNear(GetPosition(m), {10, 0, 0});
}

TEST(MatrixTest, HierarchyAndInverse) {
    const Matrix4x4 parent = TRS({1, 2, 3}, Euler(10, 20, 30), {2, 2, 2});
    const Matrix4x4 child = TRS({0, 1, 0}, Euler(0, 45, 0), {1, 0.5f, 1});
    const Matrix4x4 world = parent * child;
    const Vector3 p{0.3f, -0.7f, 1.1f};
    // In parent * child the child acts first; swapping the factors would break this equality.
    ExpectVectorNear(MultiplyPoint3x4(world, p), MultiplyPoint3x4(parent, MultiplyPoint3x4(child, p)));
    ExpectVectorNear(MultiplyPoint(Inverse(world), MultiplyPoint(world, p)), p, 1e-4f);
    ExpectVectorNear(MultiplyVector(Transpose(Matrices::Identity), p), p);
}

TEST(MatrixTest, MultiplyPointDividesByW) {
    Matrix4x4 projective = Matrices::Identity;
    // The bottom corner makes w equal 2 for every point, so only the dividing version halves its
    // result.
    projective[3][3] = 2.0f;
    ExpectVectorNear(MultiplyPoint(projective, {2, 4, 6}), {1, 2, 3});
    ExpectVectorNear(MultiplyPoint3x4(projective, {2, 4, 6}), {2, 4, 6});
}

}  // namespace
}  // namespace engine
