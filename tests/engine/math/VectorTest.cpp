/*
 * Checks vector smoothing, stepping towards a target and length limiting. The smoothing test
 * carries position and velocity through a frame loop, while the others compare single calls with
 * hand-worked results.
 */
#include "engine/math/Vector.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

TEST(VectorTest, SmoothDampSettlesOnTheTargetWithoutOvershoot) {
    const Vector3 target{3, -4, 0};
    Vector3 current{0, 0, 0}, velocity{0, 0, 0};
    const float inf = std::numeric_limits<float>::infinity();
    for (int frame = 0; frame < 300; ++frame) {
        current = SmoothDamp(current, target, velocity, 0.5f, inf, 1.0f / 60.0f);
        // The target is 5 from the start, so leaving this ball would mean overshooting.
        ASSERT_LE(Distance(current, Vectors::Zero), 5.0f + 1e-5f);
    }
    EXPECT_LT(Distance(current, target), 1e-3f);

    velocity = {1, 1, 1};
    // A zero time step must leave both position and velocity as they were.
    EXPECT_EQ(SmoothDamp({1, 2, 3}, target, velocity, 0.5f, inf, 0.0f), Vector3(1, 2, 3));
    EXPECT_EQ(velocity, Vector3(1, 1, 1));
}

TEST(VectorTest, MoveTowardsAndClampMagnitude) {
    EXPECT_EQ(MoveTowards(Vector3{0, 0, 0}, Vector3{10, 0, 0}, 4.0f), Vector3(4, 0, 0));
    EXPECT_EQ(MoveTowards(Vector3{0, 0, 0}, Vector3{1, 0, 0}, 4.0f), Vector3(1, 0, 0));
    EXPECT_EQ(MoveTowards(Vector2{0, 0}, Vector2{0, -10}, 4.0f), Vector2(0, -4));
    // The vector has length 5 and is halved; under a limit of 6 it stays exact.
    EXPECT_FLOAT_EQ(Magnitude(ClampMagnitude({3, 4, 0}, 2.5f)), 2.5f);
    EXPECT_EQ(ClampMagnitude({3, 4, 0}, 6.0f), Vector3(3, 4, 0));
}

}  // namespace
}  // namespace engine
