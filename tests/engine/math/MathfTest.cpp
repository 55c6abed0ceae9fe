/*
 * Pins the scalar maths helpers by feeding them small tables or single calls and comparing with
 * results worked out by hand. Most checks are for exact equality, so a change in rounding, bound
 * order or wrap direction shows up at once. The smoothing test differs: it runs a simulated frame
 * loop in which the position and a velocity variable carry over from one call to the next.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <limits>
#include <type_traits>

namespace engine {
namespace {

struct ClampCase {
    float value, lo, hi, expected;
};

TEST(MathfTest, ClampTestsLowBoundFirstEvenWhenBoundsAreReversed) {
    const ClampCase cases[] = {
        {5, 0, 10, 5},   {-1, 0, 10, 0},  {11, 0, 10, 10},
        {0, 0, 10, 0},   {10, 0, 10, 10}, {5, 10, 0, 10},  // below lo wins although it is also above hi
        {20, 10, 0, 0},                                    // not below lo, above hi
        {-5, 10, 0, 10}, {7, 7, 7, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::Clamp(c.value, c.lo, c.hi), c.expected) << c.value << " in " << c.lo << ".." << c.hi;
        // The same table also drives the int form; its values are whole, so the casts lose
        // nothing.
        EXPECT_EQ(Mathf::Clamp(static_cast<int>(c.value), static_cast<int>(c.lo), static_cast<int>(c.hi)),
                  static_cast<int>(c.expected));
    }
}

TEST(MathfTest, ClampTypesFollowTheArguments) {
    static_assert(std::is_same_v<decltype(Mathf::Clamp(1, 0, 2)), int>);
    // One float argument makes the result float even with int bounds; if the bounds decided the
    // type, 0.25 would come back as 0.
    static_assert(std::is_same_v<decltype(Mathf::Clamp(1.5f, 0, 1)), float>);
    EXPECT_EQ(Mathf::Clamp(1.5f, 0, 1), 1.0f);
    EXPECT_EQ(Mathf::Clamp(0.25f, 0, 1), 0.25f);
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(0.3f), 0.3f);
}

TEST(MathfTest, IntegerConversions) {
    struct Case {
        float v;
        int trunc, floor, ceil, round;
    };
    // The round column sends halves to the even neighbour: 0.5 gives 0, 1.5 gives 2, 2.5 gives 2
    // and -2.5 gives -2. Floor and ceil differ from trunc on one side of zero each.
    const Case cases[] = {
        {2.7f, 2, 2, 3, 3},      {-2.7f, -2, -3, -2, -3}, {0.5f, 0, 0, 1, 0},   {1.5f, 1, 1, 2, 2},
        {2.5f, 2, 2, 3, 2},      {3.5f, 3, 3, 4, 4},      {-0.5f, 0, -1, 0, 0}, {-1.5f, -1, -2, -1, -2},
        {-2.5f, -2, -3, -2, -2}, {2.49f, 2, 2, 3, 2},     {-0.0f, 0, 0, 0, 0},  {7.0f, 7, 7, 7, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::TruncToInt(c.v), c.trunc) << c.v;
        EXPECT_EQ(Mathf::FloorToInt(c.v), c.floor) << c.v;
        EXPECT_EQ(Mathf::CeilToInt(c.v), c.ceil) << c.v;
        EXPECT_EQ(Mathf::RoundToInt(c.v), c.round) << c.v;
    }
    EXPECT_EQ(Mathf::Round(2.5f), 2.0f);
    EXPECT_EQ(Mathf::Round(-3.5f), -4.0f);
    // From 2^24 upwards a float has no fraction bits, so rounding has to hand the value back
    // unchanged.
    EXPECT_EQ(Mathf::Round(16777216.0f), 16777216.0f);
}

TEST(MathfTest, TruncToIntSaturatesInsteadOfOverflowing) {
    // 3e9 is above the largest int, 2147483647, and a plain cast of such a float is undefined in
    // C++. Values out of range stick to the nearest limit and NaN becomes 0.
    EXPECT_EQ(Mathf::TruncToInt(3e9f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::TruncToInt(-3e9f), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::TruncToInt(Mathf::Infinity), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::TruncToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    // Exactly -2^31 is representable and still in range, so the low limit is reached without
    // saturating.
    EXPECT_EQ(Mathf::TruncToInt(-2147483648.0f), std::numeric_limits<int>::min());
}

TEST(MathfTest, SignOfZeroIsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-1e-20f), -1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
}

TEST(MathfTest, Interpolation) {
    EXPECT_EQ(Mathf::Lerp(2, 4, 0.5f), 3.0f);
    EXPECT_EQ(Mathf::Lerp(2, 4, 2.0f), 4.0f);
    EXPECT_EQ(Mathf::Lerp(2, 4, -1.0f), 2.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 2.0f), 6.0f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 5), 1.0f);
    // Reversed ends still work: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_EQ(Mathf::InverseLerp(4, 2, 3.5f), 0.25f);
    // Equal ends would divide by zero, so the answer is fixed at 0.
    EXPECT_EQ(Mathf::InverseLerp(3, 3, 3), 0.0f);
    EXPECT_EQ(Mathf::SmoothStep(10, 20, 0.0f), 10.0f);
    EXPECT_EQ(Mathf::SmoothStep(10, 20, 1.5f), 20.0f);
    EXPECT_EQ(Mathf::SmoothStep(10, 20, 0.5f), 15.0f);
    // The curve is 3t^2 - 2t^3: 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(Mathf::SmoothStep(0, 1, 0.25f), 0.15625f, 1e-6f);
}

TEST(MathfTest, MoveTowardsNeverPassesTheTarget) {
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(10, 10, 0), 10.0f);
}

TEST(MathfTest, RepeatPingPongAndAngles) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // PingPong has twice the period of Repeat. With length 3, t = 4 is 2 on the way back down, and
    // t = -1 wraps to 5 within 6 and so gives 1.
    const Case cases[] = {
        {0, 3, 0, 0}, {1, 3, 1, 1},  {3, 3, 0, 3},          {4, 3, 1, 2},
        {6, 3, 0, 0}, {-1, 3, 2, 1}, {7.5f, 3, 1.5f, 1.5f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-6f) << c.t;
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-6f) << c.t;
    }
    EXPECT_EQ(Mathf::DeltaAngle(10, 350), -20.0f);
    EXPECT_EQ(Mathf::DeltaAngle(350, 10), 20.0f);
    // A half turn is reported as +180, not -180.
    EXPECT_EQ(Mathf::DeltaAngle(0, 180), 180.0f);
    EXPECT_EQ(Mathf::DeltaAngle(0, 720 + 90), 90.0f);
    // The result is not wrapped: 350 plus half of the 20 degree short way is 360. The next check
    // clamps t to 1 and goes from 10 down to -10.
    EXPECT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360.0f);
    EXPECT_EQ(Mathf::LerpAngle(10, 350, 2.0f), -10.0f);
}

TEST(MathfTest, Approximately) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, -0.0f));
    // The tolerance grows with the size of the values: half a unit passes at a million, while
    // 0.0001 fails at one.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershootAndRespectsMaxSpeed) {
    float current = 0.0f, velocity = 0.0f, previous = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        // The call updates velocity, which holds the motion between frames, so the same variable
        // must be passed every time.
        current = Mathf::SmoothDamp(current, 10.0f, velocity, 0.5f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_LE(current, 10.0f);
        ASSERT_GE(current, previous);
        previous = current;
    }
    EXPECT_NEAR(current, 10.0f, 1e-3f);

    // At one second it is most of the way there: a critically damped spring, not a linear ramp.
    current = 0.0f;
    // Speed left over from the previous run would change the curve, so it is reset together with
    // the position.
    velocity = 0.0f;
    for (int frame = 0; frame < 60; ++frame)
        current = Mathf::SmoothDamp(current, 10.0f, velocity, 0.5f, Mathf::Infinity, 1.0f / 60.0f);
    EXPECT_GT(current, 8.5f);
    EXPECT_LT(current, 9.9f);

    current = 0.0f;
    velocity = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        const float before = current;
        current = Mathf::SmoothDamp(current, 100.0f, velocity, 0.5f, 2.0f, 1.0f / 60.0f);
        // A top speed of 2 per second allows 2/60 per frame; the small extra term absorbs
        // rounding.
        ASSERT_LE(current - before, 2.0f / 60.0f + 1e-5f);
    }

    velocity = 3.0f;
    // With no elapsed time, neither the position nor the stored velocity may change.
    EXPECT_EQ(Mathf::SmoothDamp(4.0f, 10.0f, velocity, 0.5f, Mathf::Infinity, 0.0f), 4.0f);
    EXPECT_EQ(velocity, 3.0f);
}

}  // namespace
}  // namespace engine
