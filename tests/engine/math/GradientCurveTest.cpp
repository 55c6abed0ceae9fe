/*
 * Samples gradients and animation curves at chosen times and compares the results with values
 * worked out by hand. Both types take keys in any order, hold the end values outside their key
 * range and have a defined result without keys. The tests cover each interpolation mode and the
 * ready-made shapes.
 */
#include <gtest/gtest.h>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"

namespace engine {
namespace {

void ExpectColorNear(const Color& actual, const Color& expected) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "channel " << i;
}

TEST(GradientTest, BlendsColourAndAlphaKeysSeparately) {
    // Keys given out of order on purpose.
    const GradientColorKey colors[] = {
        {Color(0, 0, 1), 1.0f}, {Color(1, 0, 0), 0.0f}, {Color(0, 4, 0), 0.5f}};
    // Alpha has its own key times: it falls from 1 at 0.2 to 0 at 0.8. At t = 0.25 it is 1 - 0.05
    // / 0.6 = 0.9166667, while the colour is halfway between red and the green key.
    const GradientAlphaKey alphas[] = {{1.0f, 0.2f}, {0.0f, 0.8f}};
    const Gradient g(colors, alphas);
    struct Case {
        float t;
        Color expected;
    };
    const Case cases[] = {
        {-1.0f, {1, 0, 0, 1}},  // before the first keys
        {0.25f, {0.5f, 2, 0, 0.9166667f}},
        {0.5f, {0, 4, 0, 0.5f}},  // HDR channels pass through
        {0.75f, {0, 2, 0.5f, 0.0833333f}},
        {2.0f, {0, 0, 1, 0}},  // after the last keys
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        ExpectColorNear(g.Evaluate(c.t), c.expected);
    }
}

TEST(GradientTest, FixedModeHoldsEachKeyAndEmptyIsOpaqueWhite) {
    const GradientColorKey colors[] = {{Color(1, 0, 0), 0.0f}, {Color(0, 1, 0), 0.5f}};
    // Without alpha keys the result is opaque. A fixed key takes over exactly at its own time, so
    // 0.49 is still red and 0.5 is green.
    const Gradient fixed(colors, {}, GradientMode::Fixed);
    ExpectColorNear(fixed.Evaluate(0.49f), Color(1, 0, 0, 1));
    ExpectColorNear(fixed.Evaluate(0.5f), Color(0, 1, 0, 1));
    ExpectColorNear(Gradient().Evaluate(0.3f), Color::White());
    // TwoColor also blends the alpha of its two colours, which gives 0.5 halfway.
    ExpectColorNear(Gradient::TwoColor(Color(0, 0, 0, 0), Color(2, 2, 2, 1)).Evaluate(0.5f),
                    Color(1, 1, 1, 0.5f));
}

TEST(AnimationCurveTest, LinearAndSmoothInterpolation) {
    const CurveKey keys[] = {{1.0f, 3.0f}, {0.0f, 1.0f}, {2.0f, 1.0f}};
    const AnimationCurve linear(keys, CurveInterpolation::Linear);
    EXPECT_FLOAT_EQ(linear.Evaluate(-5.0f), 1.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(0.5f), 2.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(1.0f), 3.0f);
    // Three quarters of the way from 3 down to 1: 3 - 0.75 * 2 = 1.5.
    EXPECT_FLOAT_EQ(linear.Evaluate(1.75f), 1.5f);
    EXPECT_FLOAT_EQ(linear.Evaluate(9.0f), 1.0f);

    const AnimationCurve smooth(keys, CurveInterpolation::Smooth);
    EXPECT_FLOAT_EQ(smooth.Evaluate(1.0f), 3.0f) << "passes through its keys";
    // The middle key is a peak: its tangent is flat, so the curve stays below it nearby.
    EXPECT_LT(smooth.Evaluate(0.9f), 3.0f);
    EXPECT_LT(smooth.Evaluate(1.1f), 3.0f);
    // The flat tangent makes the curve round off near the peak, so it lies above the straight
    // line, which is at 1 + 0.9 * 2 = 2.8 here.
    EXPECT_GT(smooth.Evaluate(0.9f), linear.Evaluate(0.9f));

    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    // 3t² - 2t³ at 0.25 is 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f) << "smoothstep";
    // A curve without keys evaluates to 1 and not 0, so used as a factor it changes nothing.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.7f), 1.0f);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(4.0f).Evaluate(0.7f), 4.0f);
}

}  // namespace
}  // namespace engine
