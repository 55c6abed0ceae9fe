/*
 * Checks the colour conversions: HSV to RGB and back, gamma to linear and back, and interpolation.
 * Known values pin down each formula, and round trips over many inputs then show that each pair of
 * functions undoes the other. Comparisons mostly allow a small tolerance because the conversions
 * round.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectColorNear(const Color& actual, const Color& expected, float tolerance = 1e-5f) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "channel " << i;
}

TEST(ColorTest, HSVToRGBTable) {
    struct Case {
        float h, s, v;
        Color rgb;
    };
    // Hue is a fraction of a full turn, so the pure and mixed colours lie 1/6 apart, and 1 wraps
    // round to red. A value of 2 is kept as a bright colour and not clamped.
    const Case cases[] = {
        {0, 1, 1, {1, 0, 0}},
        {1.0f / 3, 1, 1, {0, 1, 0}},
        {2.0f / 3, 1, 1, {0, 0, 1}},
        {1.0f / 6, 1, 1, {1, 1, 0}},
        {0.5f, 1, 1, {0, 1, 1}},
        {5.0f / 6, 1, 1, {1, 0, 1}},
        {0.25f, 0, 0.4f, {0.4f, 0.4f, 0.4f}},
        {0, 0.5f, 1, {1, 0.5f, 0.5f}},
        {1, 1, 1, {1, 0, 0}},
        {0.99999994f, 1, 1, {1, 0, 0}},
        {0, 1, 2, {2, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << "," << c.s << "," << c.v);
        ExpectColorNear(HSVToRGB(c.h, c.s, c.v), c.rgb, 1e-5f);
        // The way back is checked only where it is unique. Hues at or just below 1 give red, which
        // reads back as 0, and a grey has lost its hue.
        if (c.h < 0.9f && c.v <= 1.0f && c.s > 0.0f) {
            const glm::vec3 hsv = RGBToHSV(c.rgb);
            EXPECT_NEAR(hsv.x, c.h, 1e-5f);
            EXPECT_NEAR(hsv.y, c.s, 1e-5f);
            EXPECT_NEAR(hsv.z, c.v, 1e-5f);
        }
    }
    const glm::vec3 grey = RGBToHSV({0.3f, 0.3f, 0.3f, 0.2f});
    EXPECT_EQ(grey, glm::vec3(0.0f, 0.0f, 0.3f));
    // Black has a largest channel of 0, so the saturation cannot be found by dividing by it and
    // must come out as 0.
    EXPECT_EQ(RGBToHSV(Color::Black()), glm::vec3(0.0f));
}

TEST(ColorTest, HSVRoundTripOverTheCube) {
    // 0.125 is exact in binary, so each loop really reaches 1.0 and the corners of the cube are
    // included.
    for (float r = 0; r <= 1.0f; r += 0.125f)
        for (float g = 0; g <= 1.0f; g += 0.125f)
            for (float b = 0; b <= 1.0f; b += 0.125f) {
                const glm::vec3 hsv = RGBToHSV({r, g, b});
                ASSERT_GE(hsv.x, 0.0f);
                ASSERT_LT(hsv.x, 1.0f);
                ExpectColorNear(HSVToRGB(hsv.x, hsv.y, hsv.z), {r, g, b}, 1e-5f);
            }
}

TEST(ColorTest, GammaAndLinear) {
    EXPECT_EQ(GammaToLinearSpace(0.0f), 0.0f);
    EXPECT_NEAR(GammaToLinearSpace(1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(GammaToLinearSpace(0.5f), 0.214041f, 1e-5f);
    EXPECT_NEAR(LinearToGammaSpace(0.214041f), 0.5f, 1e-5f);
    // Near black the sRGB curve is a straight line, so the value is simply divided by 12.92.
    EXPECT_NEAR(GammaToLinearSpace(0.02f), 0.02f / 12.92f, 1e-7f);  // the linear toe
    for (float v = 0.0f; v <= 1.0f; v += 0.01f)
        EXPECT_NEAR(LinearToGammaSpace(GammaToLinearSpace(v)), v, 1e-5f);
    const Color c = GammaToLinear({0.5f, 1.0f, 0.0f, 0.5f});
    // Alpha is coverage and not light, so it passes through unchanged, hence the exact comparison.
    EXPECT_EQ(c.a, 0.5f);
    ExpectColorNear(LinearToGamma(c), {0.5f, 1.0f, 0.0f, 0.5f});
}

TEST(ColorTest, Lerp) {
    ExpectColorNear(Lerp(Color::Black(), Color::White(), 0.25f), {0.25f, 0.25f, 0.25f, 1.0f});
    // Lerp clamps t to 1, while LerpUnclamped below extrapolates: 0 + 2 * 1 = 2, in alpha as well.
    ExpectColorNear(Lerp(Color::Black(), Color::White(), 3.0f), Color::White());
    ExpectColorNear(LerpUnclamped(Color::Clear(), Color::Red(), 2.0f), {2.0f, 0.0f, 0.0f, 2.0f});
}

}  // namespace
}  // namespace engine
