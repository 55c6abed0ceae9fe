/*
 * Checks rotation building, conversion and interpolation against known turns and against seeded
 * random inputs. Results are judged either by where they send a vector or by the angle between two
 * rotations, because a quaternion and its negation turn things identically. Component equality is
 * used only where a function must hand back its target itself.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include "engine/math/Random.h"

namespace engine {
namespace {

void ExpectVectorNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation (q and -q are the same).
void ExpectSameRotation(const Quaternion& a, const Quaternion& b, float degrees = 1e-2f) {
    EXPECT_LT(Angle(a, b), degrees) << "a=(" << a.w << "," << a.x << "," << a.y << "," << a.z << ") b=("
                                    << b.w << "," << b.x << "," << b.y << "," << b.z << ")";
}

TEST(QuaternionTest, EulerFollowsTheWorldAxes) {
    struct Case {
        Vector3 euler, input, output;
    };
    // The last row isolates the order of two turns: the roll takes right to up first, so what
    // remains is the pitch applied to up.
    const Case cases[] = {
        {{0, 90, 0}, Vectors::Forward, Vectors::Right},  // yaw right
        {{-90, 0, 0}, Vectors::Forward, Vectors::Up},    // pitch up
        {{90, 0, 0}, Vectors::Forward, Vectors::Down},
        {{0, 0, 90}, Vectors::Right, Vectors::Up},  // roll
        {{0, -90, 0}, Vectors::Forward, Vectors::Left},
        {{0, 180, 0}, Vectors::Forward, Vectors::Back},
        // z first, then x, then y: the roll turns right to up, the pitch takes up to forward, the yaw
        // takes forward to right.
        {{90, 90, 90}, Vectors::Right, Vectors::Right},
        {{30, 0, 90}, Vectors::Right, Euler(30, 0, 0) * Vectors::Up},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectVectorNear(Euler(c.euler) * c.input, c.output);
    }
    ExpectSameRotation(Euler(0, 90, 0), AngleAxis(90, Vectors::Up));
    // The rightmost factor acts first, so this product rolls, then pitches, then yaws.
    ExpectSameRotation(Euler(10, 20, 30), AngleAxis(20, Vectors::Up) * AngleAxis(10, Vectors::Right) *
                                              AngleAxis(30, Vectors::Forward));
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0},      {10, 20, 30}, {350, 200, 5}, {89.9f, 45, 10}, {270.1f, 10, 300},
                             {45, 359, 359}, {0, 90, 0},   {0, 0, 180},   {1e-3f, 0, 0},   {89.5f, 0, 0}};
    for (const Vector3& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        const Vector3 back = EulerAngles(Euler(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        ExpectSameRotation(Euler(back), Euler(e));
        // Angles are compared one by one only for pitches outside 90 to 270; within that span a
        // different triple can describe the same rotation.
        if (e.x < 90 || e.x > 270) ExpectVectorNear(back, e, 2e-2f);
    }
    // Pitch beyond 90 comes back as the equivalent pitch below 90 with yaw and roll turned round.
    ExpectSameRotation(Euler(EulerAngles(Euler(120, 10, 20))), Euler(120, 10, 20));

    Random r(21);
    for (int i = 0; i < 500; ++i) {
        const Quaternion q = r.Rotation();
        // The limit is wider here because yaw and roll become hard to separate when a random pitch
        // comes close to straight up or down.
        ExpectSameRotation(Euler(EulerAngles(q)), q, 0.05f);
    }
}

TEST(QuaternionTest, EulerAnglesAtGimbalLock) {
    for (float x : {90.0f, -90.0f}) {
        for (float y : {0.0f, 40.0f, -130.0f}) {
            const Quaternion q = Euler(x, y, 25.0f);
            const Vector3 e = EulerAngles(q);
            // Yaw and roll share one axis here, so only their combination is known. Roll is
            // reported as exactly 0 and yaw takes it all: yaw 40 with roll 25 comes back as 15 at
            // pitch 90 and as 65 at -90.
            EXPECT_EQ(e.z, 0.0f);
            // Angles are returned in 0 to 360, so -90 reads as 270.
            EXPECT_NEAR(e.x, x > 0 ? 90.0f : 270.0f, 1e-2f);
            ExpectSameRotation(Euler(e), q, 0.05f);
        }
    }
}

TEST(QuaternionTest, LookRotation) {
    ExpectSameRotation(LookRotation(Vectors::Forward), Quaternions::Identity);
    ExpectSameRotation(LookRotation(Vectors::Right), Euler(0, 90, 0));
    ExpectSameRotation(LookRotation(Vectors::Up, Vectors::Back), Euler(-90, 0, 0));
    // The length of forward does not matter, and asking for right as up gives a roll of -90.
    ExpectSameRotation(LookRotation(Vectors::Forward * 5.0f, Vectors::Right), Euler(0, 0, -90));
    // A zero direction has no heading, so the result is the identity.
    ExpectSameRotation(LookRotation(Vectors::Zero), Quaternions::Identity);

    Random r(31);
    for (int i = 0; i < 200; ++i) {
        const Vector3 f = r.OnUnitSphere();
        const Vector3 up = r.OnUnitSphere();
        const Quaternion q = LookRotation(f * 3.0f, up);
        ExpectVectorNear(q * Vectors::Forward, f);
        // Up lies in the plane of forward and the requested up, on the requested side.
        const Vector3 u = q * Vectors::Up;
        // The cross product is the normal of the plane holding both inputs, so a zero dot product
        // puts u in that plane; the next check picks the side.
        EXPECT_NEAR(Dot(u, Cross(f, up)), 0.0f, 1e-4f);
        EXPECT_GE(Dot(u, up), -1e-5f);
    }
    // Up parallel to forward: still a valid rotation looking the right way.
    const Quaternion degenerate = LookRotation(Vectors::Up, Vectors::Up);
    ExpectVectorNear(degenerate * Vectors::Forward, Vectors::Up);
    EXPECT_NEAR(glm::length(degenerate), 1.0f, 1e-6f);
}

TEST(QuaternionTest, FromToRotation) {
    // Some pairs are exact opposites. Their cross product is zero and many axes would serve, so
    // the checks below do not expect a particular one.
    const std::pair<Vector3, Vector3> cases[] = {
        {Vectors::Forward, Vectors::Right}, {Vectors::Up, {1, 1, 0}},
        {{1, 2, 3}, {-3, 0.5f, 2}},         {Vectors::Forward, Vectors::Back},
        {Vectors::Right, Vectors::Left},    {{0.3f, -0.2f, 0.9f}, {-0.3f, 0.2f, -0.9f}},
        {Vectors::Up, Vectors::Up * 4.0f},
    };
    for (const auto& [from, to] : cases) {
        const Quaternion q = FromToRotation(from, to);
        ExpectVectorNear(q * Normalized(from), Normalized(to));
        // Turning by no more than the angle between the vectors rules out an added twist around
        // the target.
        EXPECT_NEAR(Angle(q, Quaternions::Identity), Angle(from, to), 2e-2f);
    }
    ExpectSameRotation(FromToRotation(Vectors::Zero, Vectors::Up), Quaternions::Identity);
}

TEST(QuaternionTest, AngleSlerpAndRotateTowards) {
    const Quaternion a = Euler(0, 10, 0), b = Euler(0, 100, 0);
    EXPECT_NEAR(Angle(a, b), 90.0f, 1e-3f);
    EXPECT_NEAR(Angle(a, -b), 90.0f, 1e-3f);  // the same rotation as b
    // The cosine of this half angle is about 1 - 4e-9, which rounds to 1 in float, so an arccosine
    // of the dot product alone would return 0.
    EXPECT_NEAR(Angle(Quaternions::Identity, AngleAxis(0.01f, Vectors::Right)), 0.01f, 1e-4f);
    EXPECT_EQ(Angle(a, a), 0.0f);

    ExpectSameRotation(Slerp(a, b, 0.5f), Euler(0, 55, 0));
    ExpectSameRotation(Slerp(a, b, 2.0f), b);
    ExpectSameRotation(Slerp(a, -b, 0.5f), Euler(0, 55, 0));  // shorter arc
    // Unclamped, t = 2 goes twice the 90 degree arc: 10 + 180 = 190.
    ExpectSameRotation(SlerpUnclamped(a, b, 2.0f), Euler(0, 190, 0));
    ExpectSameRotation(Lerp(a, b, 0.5f), Euler(0, 55, 0));
    ExpectSameRotation(Lerp(a, -b, 1.0f), b);

    ExpectSameRotation(RotateTowards(a, b, 30.0f), Euler(0, 40, 0));
    // A step that reaches or passes the target has to return b itself, hence the exact comparison.
    EXPECT_EQ(RotateTowards(a, b, 90.0f), b);
    EXPECT_EQ(RotateTowards(a, b, 500.0f), b);
    // A negative step turns away from the target: 10 - 10 = 0.
    ExpectSameRotation(RotateTowards(a, b, -10.0f), Euler(0, 0, 0));
}

TEST(QuaternionTest, AngleAxisAndInverse) {
    // The axis need not have unit length, but a zero axis gives the identity.
    ExpectVectorNear(AngleAxis(90, {0, 5, 0}) * Vectors::Forward, Vectors::Right);
    ExpectSameRotation(AngleAxis(45, Vectors::Zero), Quaternions::Identity);
    const Quaternion q = Euler(12, 34, 56);
    ExpectSameRotation(Inverse(q) * q, Quaternions::Identity);
    ExpectVectorNear(Inverse(q) * (q * Vector3(1, 2, 3)), {1, 2, 3});
}

}  // namespace
}  // namespace engine
