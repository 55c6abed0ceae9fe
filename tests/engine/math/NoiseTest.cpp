/*
 * Samples 2D and 3D Perlin noise to check its value at whole coordinates, its range, its
 * smoothness and its repeat period. Each test calls the noise function directly and keeps running
 * statistics in locals.
 */
#include "engine/math/Noise.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(NoiseTest, LatticePointsGiveOneHalf) {
    for (int x = -300; x <= 300; x += 7)
        for (int y = -20; y <= 20; ++y) {
            // Gradient noise is zero at whole coordinates, where the offset to the corner
            // vanishes, and the mapping to 0..1 turns that into 0.5. The x range also passes 256
            // on both sides.
            ASSERT_EQ(Noise::Perlin(static_cast<float>(x), static_cast<float>(y)), 0.5f) << x << "," << y;
            ASSERT_EQ(Noise::Perlin(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + y)),
                      0.5f);
        }
}

TEST(NoiseTest, RangeUsesMostOfZeroToOne) {
    float lo2 = 1.0f, hi2 = 0.0f, lo3 = 1.0f, hi3 = 0.0f;
    double sum = 0.0;
    int n = 0;
    for (float x = -40.0f; x < 40.0f; x += 0.137f)
        for (float y = -40.0f; y < 40.0f; y += 0.173f) {
            const float v = Noise::Perlin(x, y);
            ASSERT_GE(v, 0.0f);
            ASSERT_LE(v, 1.0f);
            lo2 = std::fmin(lo2, v);
            hi2 = std::fmax(hi2, v);
            sum += v;
            ++n;
            // Tying z to x and y samples the 3D form along a slanted plane without a third loop.
            const float w = Noise::Perlin(x, y, x * 0.7f - y);
            ASSERT_GE(w, 0.0f);
            ASSERT_LE(w, 1.0f);
            lo3 = std::fmin(lo3, w);
            hi3 = std::fmax(hi3, w);
        }
    EXPECT_NEAR(sum / n, 0.5, 0.03);
    EXPECT_LT(lo2, 0.15f);
    EXPECT_GT(hi2, 0.85f);
    EXPECT_LT(lo3, 0.2f);
    EXPECT_GT(hi3, 0.8f);
}

TEST(NoiseTest, SmoothAndNotConstant) {
    // Neighbouring samples differ by at most the gradient bound times the step; distant ones vary.
    const float step = 1e-3f;
    float maxJump = 0.0f;
    int distinct = 0;
    float previous = Noise::Perlin(0.3f, 0.6f);
    for (int i = 1; i < 20000; ++i) {
        const float v = Noise::Perlin(0.3f + i * step, 0.6f + i * step * 0.5f);
        // One step moves about 0.0011 through the plane, so the 0.01 limit allows a slope of
        // roughly 9.
        maxJump = std::fmax(maxJump, std::fabs(v - previous));
        distinct += std::fabs(v - previous) > 0.0f;
        previous = v;
    }
    EXPECT_LT(maxJump, 0.01f);
    EXPECT_GT(distinct, 19000);
}

TEST(NoiseTest, DeterministicAndPeriodic) {
    EXPECT_EQ(Noise::Perlin(12.34f, -5.67f), Noise::Perlin(12.34f, -5.67f));
    EXPECT_NE(Noise::Perlin(12.34f, -5.67f), Noise::Perlin(-5.67f, 12.34f));
    // x moves by +256 and y by -256, and quarters stay exact in float at that size.
    EXPECT_FLOAT_EQ(Noise::Perlin(0.25f, 0.75f), Noise::Perlin(256.25f, -255.25f));
}

}  // namespace
}  // namespace engine
