/*
 * Checks the random generator at two levels: the exact number sequence for a given seed or state,
 * and the statistical shape of the ranges, points, directions, rotations and colours derived from
 * it. The statistical tests use fixed seeds, so their results repeat from run to run; their limits
 * are set against the spread expected for the sample size.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(RandomTest, SameSeedGivesSameSequenceAndStateResumesIt) {
    Random a(42), b(42), c(43);
    bool anyDifferent = false;
    for (int i = 0; i < 100; ++i) {
        const uint32_t va = a.NextUInt();
        EXPECT_EQ(va, b.NextUInt());
        anyDifferent |= va != c.NextUInt();
    }
    EXPECT_TRUE(anyDifferent);

    // The state is taken before the draw, so putting it back makes the same value come out again.
    const Random::State saved = a.GetState();
    const float first = a.Range(0.0f, 100.0f);
    a.SetState(saved);
    EXPECT_EQ(a.Range(0.0f, 100.0f), first);

    a.SetSeed(42);
    Random fresh(42);
    EXPECT_EQ(a.NextUInt(), fresh.NextUInt());
}

TEST(RandomTest, SequenceIsPinned) {
    // The generator's published reference outputs for the state {1, 2, 3, 4}.
    Random r;
    // Setting the state directly bypasses seeding, so the step function is pinned separately from
    // the seed expansion below.
    r.SetState({{1u, 2u, 3u, 4u}});
    for (uint32_t expected : {11520u, 0u, 5927040u, 70819200u}) EXPECT_EQ(r.NextUInt(), expected);
    // Seeding is part of the contract too: replays and saved seeds depend on this number.
    EXPECT_EQ(Random(12345).NextUInt(), 2314518269u);
}

TEST(RandomTest, UnitMappingIncludesBothEnds) {
    EXPECT_EQ(Random::ToUnitInclusive(0u), 0.0f);
    EXPECT_EQ(Random::ToUnitInclusive(0xFFFFFFFFu), 1.0f);
    // The low eight bits do not count: 0xFF still maps to 0 and 0x100 is the first step above it.
    // In the same way 0xFFFFFEFF lies one step below 1.
    EXPECT_EQ(Random::ToUnitInclusive(0xFFu), 0.0f);
    EXPECT_GT(Random::ToUnitInclusive(0x100u), 0.0f);
    EXPECT_LT(Random::ToUnitInclusive(0xFFFFFEFFu), 1.0f);
}

TEST(RandomTest, FloatRangeStaysInsideAndCoversTheInterval) {
    Random r(7);
    // The table includes a reversed range and one of zero width, which must return its single
    // value.
    const std::array<std::array<float, 2>, 4> ranges = {
        {{0.1f, 0.3f}, {-5.0f, 5.0f}, {2.0f, -2.0f}, {1.0f, 1.0f}}};
    for (const auto& [a, b] : ranges) {
        const float lo = std::fmin(a, b), hi = std::fmax(a, b);
        // Each extreme starts at the opposite end, so the first sample replaces it.
        float seenMin = hi, seenMax = lo;
        double sum = 0.0;
        const int n = 20000;
        for (int i = 0; i < n; ++i) {
            const float v = r.Range(a, b);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            seenMin = std::fmin(seenMin, v);
            seenMax = std::fmax(seenMax, v);
            sum += v;
        }
        // The mean of 20000 uniform samples strays by about 0.2% of the width, so 2% is generous.
        // The constant keeps the zero-width range from needing an exact sum.
        EXPECT_NEAR(sum / n, (lo + hi) / 2.0, (hi - lo) * 0.02 + 1e-6);
        EXPECT_LT(seenMin - lo, (hi - lo) * 0.001f + 1e-6f);
        EXPECT_LT(hi - seenMax, (hi - lo) * 0.001f + 1e-6f);
    }
}

TEST(RandomTest, IntegerRangesReachExactlyTheirEnds) {
    struct Case {
        int a, b;
        bool inclusive;
        int lo, hi;
    };
    // The exclusive form leaves out its second argument even when that is the lower one: 5 to -5
    // yields -4 to 5. Equal ends return that value rather than an empty range.
    const Case cases[] = {
        {6, 11, true, 6, 11}, {6, 12, false, 6, 11},         {-5, 4, true, -5, 4}, {-5, 5, false, -5, 4},
        {11, 6, true, 6, 11}, {5, -5, false, -4, 5},         {3, 3, true, 3, 3},   {3, 3, false, 3, 3},
        {0, 1, false, 0, 0},  {-250, 250, false, -250, 249},
    };
    for (const auto& c : cases) {
        // Reseeding for each row keeps its result independent of the rows before it.
        Random r(99);
        int seenMin = std::numeric_limits<int>::max(), seenMax = std::numeric_limits<int>::min();
        for (int i = 0; i < 20000; ++i) {
            const int v = c.inclusive ? r.RangeInt(c.a, c.b) : r.RangeIntExclusive(c.a, c.b);
            ASSERT_GE(v, c.lo) << c.a << ".." << c.b;
            ASSERT_LE(v, c.hi) << c.a << ".." << c.b;
            seenMin = std::min(seenMin, v);
            seenMax = std::max(seenMax, v);
        }
        EXPECT_EQ(seenMin, c.lo) << c.a << ".." << c.b;
        EXPECT_EQ(seenMax, c.hi) << c.a << ".." << c.b;
    }
}

TEST(RandomTest, IntegerRangeIsUnbiased) {
    Random r(5);
    std::array<int, 6> counts{};
    const int n = 60000;
    // The value drawn is used directly as the index, so a result outside 0 to 5 would write beyond
    // the array.
    for (int i = 0; i < n; ++i) ++counts[r.RangeInt(0, 5)];
    for (int c : counts) EXPECT_NEAR(c, n / 6, 400);  // about 4.5 standard deviations
}

TEST(RandomTest, FullIntRangeDoesNotOverflow) {
    Random r(3);
    bool negative = false, positive = false;
    for (int i = 0; i < 100; ++i) {
        // This range holds 2^32 values, a count that wraps to 0 in 32 bits, and the difference of
        // the ends does not fit an int.
        const int v = r.RangeInt(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, InsideUnitSphereIsUniformInTheBall) {
    Random r(11);
    const int n = 40000;
    int inner = 0;  // within radius 0.5: an eighth of the volume
    std::array<int, 8> octants{};
    Vector3 mean{0.0f};
    for (int i = 0; i < n; ++i) {
        const Vector3 p = r.InsideUnitSphere();
        ASSERT_LE(glm::length(p), 1.0f + 1e-6f);
        inner += glm::length(p) <= 0.5f;
        // Each comparison adds one bit of the index: positive x, negative y and positive z give 1
        // + 0 + 4 = 5.
        ++octants[(p.x > 0) + 2 * (p.y > 0) + 4 * (p.z > 0)];
        mean += p;
    }
    EXPECT_NEAR(static_cast<double>(inner) / n, 0.125, 0.01);
    // 5000 are expected per octant with a standard deviation near 66, so 350 is over five of them.
    for (int c : octants) EXPECT_NEAR(c, n / 8, 350);
    EXPECT_LT(glm::length(mean / static_cast<float>(n)), 0.02f);
}

TEST(RandomTest, DirectionsCirclesAndRotations) {
    Random r(13);
    const int n = 20000;
    Vector3 meanDir{0.0f};
    int upperCap = 0;
    int innerDisc = 0;
    Vector3 meanForward{0.0f};
    for (int i = 0; i < n; ++i) {
        const Vector3 d = r.OnUnitSphere();
        ASSERT_NEAR(glm::length(d), 1.0f, 1e-5f);
        meanDir += d;
        upperCap += d.y > 0.5f;  // a cap of height 0.5 holds a quarter of the sphere's area

        const Vector2 c = r.InsideUnitCircle();
        ASSERT_LE(glm::length(c), 1.0f + 1e-6f);
        // Half the radius holds a quarter of the disc's area; drawing the radius evenly would put
        // half of the points there.
        innerDisc += glm::length(c) <= 0.5f;

        const Quaternion q = r.Rotation();
        ASSERT_NEAR(glm::length(q), 1.0f, 1e-5f);
        // Evenly spread rotations send forward in every direction, so the average has to shrink
        // towards zero.
        meanForward += q * Vectors::Forward;
    }
    EXPECT_LT(glm::length(meanDir / static_cast<float>(n)), 0.02f);
    EXPECT_NEAR(static_cast<double>(upperCap) / n, 0.25, 0.012);
    EXPECT_NEAR(static_cast<double>(innerDisc) / n, 0.25, 0.012);
    EXPECT_LT(glm::length(meanForward / static_cast<float>(n)), 0.02f);
}

TEST(RandomTest, ColorHSVRespectsItsRanges) {
    Random r(17);
    for (int i = 0; i < 1000; ++i) {
        // The arguments are low and high pairs for hue, saturation and value; equal pairs fix the
        // last two, which leaves only hue to vary.
        const Color c = r.ColorHSV(0.0f, 1.0f, 1.0f, 1.0f, 0.5f, 0.5f);
        EXPECT_EQ(c.a, 1.0f);
        EXPECT_NEAR(std::fmax(c.r, std::fmax(c.g, c.b)), 0.5f, 1e-6f);  // value is the largest channel
        EXPECT_NEAR(std::fmin(c.r, std::fmin(c.g, c.b)), 0.0f, 1e-6f);  // full saturation
    }
}

TEST(RandomTest, InstanceIsOneSharedSource) {
    Random& a = Random::Instance();
    EXPECT_EQ(&a, &Random::Instance());
    // This reseeds the generator for the whole process, so other code using it continues from
    // here.
    a.SetSeed(2024);
    Random same(2024);
    EXPECT_EQ(Random::Instance().NextUInt(), same.NextUInt());
}

}  // namespace
}  // namespace engine
