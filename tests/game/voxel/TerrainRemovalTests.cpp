// The terrain damage algorithms on a bare grid: the spherical brush (carving, the heat cap, the
// cool floor, the protected box, the removed-point count and the debris table) and the beam cut
// (its direction, its two bands and how they widen with the distance from the gun).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/voxel/TerrainRemoval.h"
#include "game/voxel/VoxelGrid.h"
#include "game/voxel/VoxelTemperatureGrid.h"

using namespace engine;
using namespace game;

namespace {

// One 10-cell chunk whose grid point (5, 5, 5) is the world origin, with a zeroed temperature
// grid of its own, solid everywhere (density 0) unless a test says otherwise.
class TerrainRemovalTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid.Allocate(10);
        grid._chunkCentre = Vector3(-5.0f);
        temperature.Allocate({1, 1, 1}, 10);
    }
    float& Density(int x, int y, int z) { return grid._density[static_cast<size_t>(grid.GetIndex(x, y, z))]; }
    float& Temperature(int x, int y, int z) {
        return temperature.At(temperature.IndexOf(grid.TemperatureKey({x, y, z})));
    }
    // The brush at grid point p (plus offset) with the protected box off unless given.
    TerrainRemoval::BrushResult Brush(const Vector3& p, float size, float amplitude,
                                      TerrainRemoval::ProtectedBox box = {}) {
        return TerrainRemoval::Brush(grid, temperature, box, grid._chunkCentre + p, size, amplitude,
                                     runningTemp);
    }

    VoxelGrid grid;
    VoxelTemperatureGrid temperature;
    float runningTemp = 0.0f;
};

TEST_F(TerrainRemovalTest, CarvingRaisesDensityByTheFalloffAndCountsWhatTurnsToAir) {
    Density(6, 2, 2) = 0.45f;  // so close to air that a rim touch removes it
    const TerrainRemoval::BrushResult r = Brush({2, 2, 2}, 4.0f, 1.0f);
    EXPECT_FLOAT_EQ(Density(2, 2, 2), 1.0f) << "full amplitude at the centre";
    EXPECT_FLOAT_EQ(Density(4, 2, 2), 0.5f) << "half way: f = 0.5, just air";
    EXPECT_FLOAT_EQ(Density(5, 2, 2), 0.25f);
    EXPECT_FLOAT_EQ(Density(6, 2, 2), 0.45f) << "d = 4 is not inside the brush";
    EXPECT_FLOAT_EQ(Density(2, 2, 7), 0.0f);
    EXPECT_FLOAT_EQ(Density(0, 2, 2), 0.5f)
        << "the box is clamped at the grid's edge, the brush still applies";

    // Every point with f >= 0.5 (d <= 2) turned to air: the lattice points of a ball of radius 2.
    int expected = 0;
    Vector3 sum{0.0f};
    for (int x = 0; x <= 4; ++x)
        for (int y = 0; y <= 4; ++y)
            for (int z = 0; z <= 4; ++z)
                if ((x - 2) * (x - 2) + (y - 2) * (y - 2) + (z - 2) * (z - 2) <= 4) {
                    ++expected;
                    sum += Vector3(x, y, z);
                }
    EXPECT_EQ(r.removed, expected);
    EXPECT_EQ(r.positionSum, sum) << "grid positions, centred on the brush";
    EXPECT_TRUE(r.touched);

    const TerrainRemoval::BrushResult again = Brush({2, 2, 2}, 4.0f, 1.0f);
    EXPECT_GT(again.removed, 0) << "points between 0.25 and 0.5 cross on the second pass";
    EXPECT_FLOAT_EQ(Density(2, 2, 2), 2.0f) << "damage keeps raising air";
}

TEST_F(TerrainRemovalTest, BrushesOutsideTheGridOrOfNoSizeDoNothing) {
    for (const Vector3 p : {Vector3(-8, 5, 5), Vector3(5, 17, 5), Vector3(NAN, 5, 5)}) {
        const TerrainRemoval::BrushResult r = Brush(p, 5.0f, 1.0f);
        EXPECT_EQ(r.removed, 0);
        EXPECT_FALSE(r.touched);
    }
    EXPECT_FALSE(Brush({5, 5, 5}, 0.0f, 1.0f).touched);
    EXPECT_FALSE(Brush({5, 5, 5}, -2.0f, 1.0f).touched);
    EXPECT_TRUE(std::all_of(grid._density.begin(), grid._density.end(), [](float d) { return d == 0.0f; }));
}

TEST_F(TerrainRemovalTest, HeatingStaysBelowHalfAndCoolingStopsNearMinusOne) {
    struct Case {
        float start;
        float amplitude;
        float f;  // falloff at the point
        float expected;
    };
    const Case cases[] = {
        {0.4f, 1.0f, 1.0f, 0.4f},      // 0.4 + 1.25 is not below 0.5
        {0.0f, 1.0f, 1.0f, 0.0f},      // neither is 1.25
        {0.0f, 1.0f, 0.2f, 0.25f},     // the rim heats
        {-2.0f, 1.0f, 1.0f, -0.75f},   // frozen ground thaws by the full 1.25
        {0.0f, -1.0f, 1.0f, -0.25f},   // cooling takes 0.25
        {-0.8f, -1.0f, 1.0f, -1.05f},  // -0.8 + 0.25 is still above -1
        {-1.1f, -1.0f, 0.2f, -1.1f},   // -1.1 + 0.05 is not
        {0.3f, 0.0f, 1.0f, 0.3f},      // amplitude 0 leaves it
    };
    for (const Case& c : cases) {
        SetUp();
        runningTemp = 0.0f;
        Temperature(5, 5, 5) = c.start;
        // A brush of radius 5 centred 5 (1 - f) from the point reaches it with falloff f.
        const Vector3 centre = c.f == 1.0f ? Vector3(5, 5, 5) : Vector3(5.0f + 5.0f * (1.0f - c.f), 5, 5);
        Brush(centre, 5.0f, c.amplitude);
        EXPECT_NEAR(Temperature(5, 5, 5), c.expected, 1e-5f) << c.start << " amplitude " << c.amplitude;
    }

    // Repeated cooling bottoms out at -1.25, within the -1.5 floor.
    SetUp();
    for (int i = 0; i < 20; ++i) Brush({5, 5, 5}, 5.0f, -1.0f);
    EXPECT_FLOAT_EQ(Temperature(5, 5, 5), -1.25f);
    for (const float t : temperature.Values()) EXPECT_GE(t, -1.5f);
}

TEST_F(TerrainRemovalTest, RunningTemperatureFollowsEveryEntryChange) {
    runningTemp = 3.0f;  // earlier calls' changes
    Brush({3, 3, 3}, 4.0f, 1.0f);
    Brush({4, 3, 3}, 3.0f, -1.0f);
    float sum = 0.0f;
    for (const float t : temperature.Values()) sum += t;
    EXPECT_NEAR(runningTemp, 3.0f + sum, 1e-4f) << "the grid started at zero";
    EXPECT_NE(sum, 0.0f);
}

TEST_F(TerrainRemovalTest, CoolingAndZeroAmplitudeTouchWithoutCarving) {
    for (const float amplitude : {-1.0f, 0.0f}) {
        const TerrainRemoval::BrushResult r = Brush({5, 5, 5}, 3.0f, amplitude);
        EXPECT_EQ(r.removed, 0);
        EXPECT_TRUE(r.touched);
    }
    EXPECT_TRUE(std::all_of(grid._density.begin(), grid._density.end(), [](float d) { return d == 0.0f; }));
    EXPECT_LT(Temperature(5, 5, 6), 0.0f) << "cooled";
}

TEST_F(TerrainRemovalTest, TheProtectedBoxKeepsTheCentreUntilItIsSwitchedOff) {
    const TerrainRemoval::ProtectedBox box{true, Vector3(2.0f)};
    EXPECT_TRUE(box.Contains({0.9f, -0.9f, 0.0f}));
    EXPECT_FALSE(box.Contains({1.0f, 0.0f, 0.0f})) << "strictly inside";

    const TerrainRemoval::BrushResult inside = Brush({5, 5, 5}, 0.9f, 5.0f, box);
    EXPECT_EQ(inside.removed, 0);
    EXPECT_FALSE(inside.touched) << "a brush wholly inside the box queues nothing";
    EXPECT_EQ(Density(5, 5, 5), 0.0f);

    Temperature(5, 5, 5) = -0.5f;
    EXPECT_EQ(Brush({5, 5, 5}, 2.0f, 5.0f, box).removed, 26) << "all within 2 go but the centre";
    EXPECT_EQ(Density(5, 5, 5), 0.0f);
    EXPECT_EQ(Temperature(5, 5, 5), -0.5f) << "nor is its temperature changed";

    EXPECT_EQ(Brush({5, 5, 5}, 2.0f, 5.0f, TerrainRemoval::ProtectedBox{false, Vector3(2.0f)}).removed, 1);
    EXPECT_EQ(Density(5, 5, 5), 5.0f);
}

TEST_F(TerrainRemovalTest, RemovedCountsAndTheDebrisTable) {
    // Air everywhere but n points just below the surface, all inside one brush.
    struct Case {
        int solid;
        int pieces;
    };
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{7, 0}, Case{8, 1}, Case{14, 1}, Case{15, 2},
                         Case{22, 2}, Case{23, 3}, Case{30, 4}}) {
        SetUp();
        std::fill(grid._density.begin(), grid._density.end(), 1.0f);
        for (int i = 0; i < c.solid; ++i) Density(3 + i % 4, 3 + (i / 4) % 4, 3 + i / 16) = 0.45f;
        const TerrainRemoval::BrushResult r = Brush({4.5f, 4.5f, 4.5f}, 9.0f, 1.0f);
        EXPECT_EQ(r.removed, c.solid);
        EXPECT_EQ(TerrainRemoval::DebrisCount(r.removed), c.pieces) << c.solid << " removed";
    }
}

// The beam cut along +x through y = z = 5 of a solid chunk.
TEST_F(TerrainRemovalTest, TheBeamCutsTheRayOnBothSidesOfTheAimButNotBehindTheGun) {
    const Vector3 gun = grid._chunkCentre + Vector3(2, 5, 5);
    const Vector3 aim = grid._chunkCentre + Vector3(6, 5, 5);
    const int removed = TerrainRemoval::GaussCut(grid, {}, aim, gun, 100.0f);
    EXPECT_EQ(removed, 8) << "x = 3 .. 10";
    for (int x = 0; x <= 10; ++x) {
        if (x <= 2) {
            EXPECT_EQ(Density(x, 5, 5), 0.0f) << "behind or at the gun, x = " << x;
        } else {
            EXPECT_NEAR(Density(x, 5, 5), 1.0f, 1e-5f) << "h = -1 gives h + 2, x = " << x;
        }
    }
    EXPECT_EQ(Density(6, 6, 5), 0.0f) << "off the ray, close to the gun";
    EXPECT_EQ(std::count_if(grid._density.begin(), grid._density.end(), [](float d) { return d >= 0.5f; }),
              8);

    // The reach counts from the aim point; the protected box is spared.
    SetUp();
    EXPECT_EQ(TerrainRemoval::GaussCut(grid, {}, aim, gun, 2.5f), 5) << "x = 4 .. 8";
    SetUp();
    const Vector3 origin = grid._chunkCentre + Vector3(5, 5, 5);
    EXPECT_EQ(
        TerrainRemoval::GaussCut(grid, {true, Vector3(2.0f)}, origin, origin - Vector3(3, 0, 0), 100.0f), 7)
        << "x = 3 .. 10 but the protected centre";
    EXPECT_EQ(Density(5, 5, 5), 0.0f);
}

TEST_F(TerrainRemovalTest, TheTunnelWidensWithTheDistanceFromTheGun) {
    // A point 1 unit off the ray at distance D from the gun is about 1 / D radians off it: cut
    // fully within 0.0045 rad, to just above the surface within 0.0063 rad, not at all beyond.
    struct Case {
        float distance;
        float expected;  // density of the off-ray point, from 0
        float tolerance;
    };
    for (const Case c : {Case{100.0f, 0.0f, 0.0f}, Case{150.0f, 0.0f, 0.0f}, Case{190.0f, 0.5f, 2e-5f},
                         Case{300.0f, 1.0f, 1e-5f}, Case{1000.0f, 1.0f, 1e-5f}}) {
        SetUp();
        const Vector3 aim = grid._chunkCentre + Vector3(5, 5, 5);
        const Vector3 gun = aim - Vector3(c.distance, 0, 0);
        TerrainRemoval::GaussCut(grid, {}, aim, gun, 100.0f);
        EXPECT_NEAR(Density(5, 6, 5), c.expected, c.tolerance) << "gun " << c.distance << " away";
        EXPECT_GE(Density(5, 6, 5), c.expected) << "bands leave the point at or above the surface";
    }
    // Far enough away the tunnel is several points wide.
    SetUp();
    const Vector3 aim = grid._chunkCentre + Vector3(5, 5, 5);
    TerrainRemoval::GaussCut(grid, {}, aim, aim - Vector3(1000.0f, 0, 0), 100.0f);
    EXPECT_GE(Density(5, 9, 5), 0.5f) << "4 units off at 1000: 0.004 rad";
    EXPECT_EQ(Density(5, 10, 10), 0.0f) << "7 units off: 0.007 rad";
}

}  // namespace
