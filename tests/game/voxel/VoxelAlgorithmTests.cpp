// The voxel algorithms on their own: the marching-cubes tables, the shape functions, the
// temperature grid rules, and meshing with welding and the impact glow.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/math/Noise.h"
#include "game/core/PlanetObject.h"
#include "game/voxel/LookupTables.h"
#include "game/voxel/VoxelGrid.h"
#include "game/voxel/VoxelImpactGlow.h"
#include "game/voxel/VoxelMesher.h"
#include "game/voxel/VoxelShapes.h"
#include "game/voxel/VoxelTemperatureGrid.h"

using namespace engine;
using namespace game;

namespace {

// Three edge numbers make one triangle, so a row length that is not a multiple of three would mean
// a torn triangle. The rows are summed and compared as a whole, then a few are checked entry by
// entry. Row 1 has one corner set and cuts edges 0, 8 and 3; row 254 is its complement and holds
// the same three edges in the opposite winding order.
TEST(LookupTablesTest, TriangleTableHoldsTheClassicRows) {
    size_t entries = 0;
    for (const auto& row : LookupTables::TriangleTable) {
        EXPECT_EQ(row.size() % 3, 0u);
        entries += row.size();
    }
    EXPECT_EQ(entries / 3, 820u);
    const std::map<int, std::vector<int>> checks = {
        {0, {}},           {255, {}},       {1, {0, 8, 3}}, {2, {0, 1, 9}}, {3, {1, 8, 3, 9, 8, 1}},
        {128, {7, 6, 11}}, {254, {0, 3, 8}}};
    for (const auto& [c, expected] : checks) {
        const auto row = LookupTables::TriangleTable[static_cast<size_t>(c)];
        EXPECT_EQ(std::vector<int>(row.begin(), row.end()), expected) << "row " << c;
    }
}

// Bit k of c is the state of corner k, and an edge is crossed when its two end corners differ. For
// c = 1 that gives the edges touching corner 0, which are 0, 3 and 8, as in row 1. The comparison
// uses sets, so it finds a missing or extra edge but says nothing about how the edges are joined
// into triangles.
TEST(LookupTablesTest, EveryRowUsesExactlyTheEdgesItsConfigurationCrosses) {
    for (int c = 0; c < 256; ++c) {
        std::set<int> crossed;
        for (int e = 0; e < 12; ++e) {
            const int a = LookupTables::EdgeIndexes[e][0], b = LookupTables::EdgeIndexes[e][1];
            if (((c >> a) & 1) != ((c >> b) & 1)) crossed.insert(e);
        }
        const auto row = LookupTables::TriangleTable[static_cast<size_t>(c)];
        EXPECT_EQ(std::set<int>(row.begin(), row.end()), crossed) << "configuration " << c;
    }
    // Subtracting the first end from the second gives a unit step along one axis, whose components
    // add up to 1; an edge listed backwards would add up to -1. Cells that share an edge therefore
    // name its ends in the same order.
    for (int e = 0; e < 12; ++e) {
        const Vector3Int d = LookupTables::CornerTable[static_cast<size_t>(LookupTables::EdgeIndexes[e][1])] -
                             LookupTables::CornerTable[static_cast<size_t>(LookupTables::EdgeIndexes[e][0])];
        EXPECT_EQ(d.x + d.y + d.z, 1) << "edge " << e << " runs towards the positive axis";
    }
    // The same eight corners are stored in several forms, and they have to agree because a corner
    // number means the same bit of the configuration in each of them. The plain integer table is
    // compared through its y component.
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(LookupTables::CornerTableInt3[static_cast<size_t>(k)],
                  LookupTables::CornerTable[static_cast<size_t>(k)]);
        EXPECT_EQ(LookupTables::CornerTableInt[k][1], LookupTables::CornerTable[static_cast<size_t>(k)].y);
    }
}

TEST(VoxelShapesTest, DensityAtChosenPoints) {
    // The surface lies at density 0.5 and solid is below it. The sphere rows follow distance minus
    // 14.5 with a floor of -1: 14 units out gives -0.5, 20 gives 5.5, and 13.4 would give -1.1 but
    // is held at -1. The hollow sphere adds an inner limit at 12.3, so 13 units out gives 12.3 -
    // 13 = -0.7.
    struct Case {
        int shape;
        Vector3 w;
        float density;
    };
    // The value for shape 4 at 15 units from the axis: sin(-1.6) + 0.5, about -0.5, which is
    // solid. At the origin the same formula gives sin(1.4) + 0.5, about 1.49, which is the hole.
    const float s = std::sin(1.4f - 15.0f / 5.0f) + 0.5f;
    const Case cases[] = {
        {0, {0, 0, 0}, -1.0f},
        {0, {13.4f, 0, 0}, -1.0f},
        {0, {0, 14, 0}, -0.5f},
        {0, {0, 0, 20}, 5.5f},
        {1, {0, 0, 0}, 12.3f},
        {1, {13.0f, 0, 0}, -0.7f},
        {1, {0, 13.4f, 0}, -1.0f},
        {1, {0, 0, 16}, 1.5f},
        {2, {0, 3, 0}, 2.5f},  // the sky over the disc rises past 2: not mass
        {2, {0, 0, 0}, -1.0f},
        {2, {0, 0.5f, 23.0f}, std::sqrt(4.5f * 4.5f + 23.0f * 23.0f) - 23.0f},
        {2, {0, -30, 0}, 12.0f},
        {3, {0, -9, 0}, -9.0f},
        {3, {0, 3, 0}, -7.0f},
        {3, {0, 13, 0}, -4.0f},
        {3, {9, 13, 0}, 1.0f},
        {3, {0, 0.5f, 0}, 0.5f},
        {4, {15, 0, 0}, s},
        {4, {0, 4, 15}, s + 0.4f},
        {4, {0, 0, 0}, std::sin(1.4f) + 0.5f},
        {5, {12.5f, -12.5f, 0}, -1.0f},
        {5, {12.6f, 0, 0}, 1.0f},
        {5, {0, 0, -13}, 1.0f},
        {6, {0, 0, 0}, 14.5f - (5.0f + 1.5f)},
        {6, {15, 0, 0}, std::sqrt(225.0f + std::pow(5.0f * (1 - 15 / 14.5f), 2)) - 14.5f},
    };
    for (const Case& c : cases) {
        // Both outputs start afresh for each case, so a result left over from the row before
        // cannot satisfy this one.
        float d = 0.0f;
        bool glowing = false;
        ASSERT_TRUE(VoxelShapes::Density(c.shape, c.w, d, glowing));
        EXPECT_NEAR(d, c.density, 1e-4f)
            << "shape " << c.shape << " at " << c.w.x << ", " << c.w.y << ", " << c.w.z;
    }
    // Shape 7 is unknown. The 7 stored beforehand shows that a refused call leaves the caller's
    // density as it was, so callers have to look at the return value.
    float d = 7.0f;
    bool glowing = true;
    EXPECT_FALSE(VoxelShapes::Density(7, Vector3(0.0f), d, glowing));
    EXPECT_EQ(d, 7.0f);
}

TEST(VoxelShapesTest, FlatUndersideAndPumpkinWall) {
    // Below the disc the noisy underside rules: at (3, -2, 6) r = 7 and f = 0.72.
    const Vector3 w(3, -2, 6);
    // With r = 7 this is 1 - 7/25 = 0.72. The clamped term is then -2 / -14.4, about 0.139, so the
    // density is about -0.58 plus 1.1 times the noise.
    const float f = 1.0f - Magnitude(w) / 25.0f;
    const float expected =
        1.1f * Noise::Perlin(1.0f, 2.0f) + std::clamp(-2.0f / (-20.0f * f), 0.0f, 1.0f) - f;
    EXPECT_FLOAT_EQ(VoxelShapes::PopulateFlatEarth(w), expected);
    // Deep in the pumpkin's wall the density is that of the hollow and the point glows.
    bool glowing = false;
    const Vector3 inside(0, 4, 0);
    // At height 4 this is 8.8, so the expected density is 14.5 - 10.3 = 4.2: well above the
    // surface level, yet flagged as glowing.
    const float l = 0.95f * 4.0f + 5.0f;
    EXPECT_NEAR(VoxelShapes::PopulatePumpkin(inside, glowing), 14.5f - (l + 1.5f), 1e-4f);
    EXPECT_TRUE(glowing);
    // At height 10 the formula is the outer one and gives 9.5 + 5 - 14.5 = 0. The flag is still
    // true from the call before, so the check after this one also proves that the function clears
    // it itself.
    EXPECT_NEAR(VoxelShapes::PopulatePumpkin(Vector3(0, 10, 0), glowing), 0.95f * 10.0f + 5.0f - 14.5f,
                1e-4f);
    EXPECT_FALSE(glowing);
}

// Sets just the type and the temperature bands and leaves the other fields at their defaults. Each
// band is a strength followed by a range, and the sign of the range selects the rule.
PlanetObject Planet(PlanetObject::PlanetType type, std::vector<PlanetObject::CoreTemp> temps) {
    PlanetObject p;
    p.planetType = type;
    p.coreTemps = std::move(temps);
    return p;
}

TEST(VoxelTemperatureGridTest, BandsWithPositiveAndNegativeRanges) {
    using Type = PlanetObject::PlanetType;
    const PlanetObject negative = Planet(Type::Basic, {{1.0f, -3.0f}});
    // d is measured at g + 1.5: g = (-1, -1, 10) gives d = |(0.5, 0.5, 11.5)| < 12; g = (-1, -1, 11)
    // gives d > 12.
    EXPECT_FLOAT_EQ(VoxelTemperatureGrid::PointTemperature(negative, {-1, -1, 10}, 0), 0.0f);
    // The distance here is about 12.52, against 11.52 at the point before. The value jumps from 0
    // to strength times 3 between them and is still 3 at the next point, about 21.6 away, so it
    // does not grow further out.
    EXPECT_FLOAT_EQ(VoxelTemperatureGrid::PointTemperature(negative, {-1, -1, 11}, 0), 3.0f);
    EXPECT_FLOAT_EQ(VoxelTemperatureGrid::PointTemperature(negative, {20, 0, 0}, 0), 3.0f);
    // A positive band rises towards the centre, capped at r - 1 units.
    const PlanetObject positive = Planet(Type::Basic, {{2.0f, 10.0f}, {-1.0f, 4.0f}});
    // About 2.6. The first band gives 2 * 7.4 = 14.8, with its cap of 9 not reached, and the
    // second takes off 1.4, so the bands add up to about 13.4.
    const float d = Magnitude(Vector3(1.5f));
    EXPECT_FLOAT_EQ(VoxelTemperatureGrid::PointTemperature(positive, {0, 0, 0}, 0),
                    2.0f * std::min(10.0f - d, 9.0f) - 1.0f * (4.0f - d));
    // Beyond both ranges a band adds nothing. Without that cut-off, 10 - 31.6 would turn the first
    // band into strong cooling.
    EXPECT_FLOAT_EQ(VoxelTemperatureGrid::PointTemperature(positive, {30, 0, 0}, 0), 0.0f);
}

TEST(VoxelTemperatureGridTest, FlatAndDonutOverrides) {
    using Type = PlanetObject::PlanetType;
    // The range of 30 reaches the points tested below, so the band rule alone would warm them: at
    // (20, 0, 0) it would give 5 * (30 - 21.6), about 42. The small negative values therefore have
    // to come from the flat planet's own rule, which replaces the band.
    const PlanetObject flat = Planet(Type::Flat, {{5.0f, 30.0f}});
    EXPECT_FLOAT_EQ(VoxelTemperatureGrid::PointTemperature(flat, {20, 0, 0}, 0), -0.5f) << "e > 19";
    EXPECT_FLOAT_EQ(VoxelTemperatureGrid::PointTemperature(flat, {13, -3, 8}, 0), -0.25f) << "18 < e <= 19";
    EXPECT_FLOAT_EQ(VoxelTemperatureGrid::PointTemperature(flat, {0, 0, 0}, 10), 0.0f)
        << "loop y of 10 or more";
    // The same point as in the check before, with just the loop y changed from 10 to 9, so the
    // difference comes from that argument and not from the key.
    EXPECT_GT(VoxelTemperatureGrid::PointTemperature(flat, {0, 0, 0}, 9), 0.0f);

    const PlanetObject donut = Planet(Type::Donut, {{5.0f, 30.0f}});
    const Vector3Int g(10, -1, 2);
    const float h = Magnitude(Vector3(12.5f, 2.5f, 4.5f));
    // h is about 13.5, so the sine is about 0.96 and the ring about 2.32; less 0.05 that leaves
    // about 2.27. The band's strength and range do not enter the expected value.
    const float ring = (std::sin(h / 5.0f - 1.4f) - 0.5f) * 5.0f;
    EXPECT_FLOAT_EQ(VoxelTemperatureGrid::PointTemperature(donut, g, 0), std::max(0.0f, ring - 0.25f / 5.0f));
    // Near the middle h is about 5 and the sine is negative, so the result is cut off at 0 instead
    // of cooling the hole.
    EXPECT_FLOAT_EQ(VoxelTemperatureGrid::PointTemperature(donut, {0, 0, 0}, 0), 0.0f);
}

TEST(VoxelTemperatureGridTest, LayoutKeysAndEmptyBands) {
    using Type = PlanetObject::PlanetType;
    VoxelTemperatureGrid grid;
    // A chunk of 10 cells has 11 points along an edge, and three chunks side by side give 3 * 11 =
    // 33 points per axis.
    grid.Allocate({3, 3, 3}, 10);
    EXPECT_EQ(grid.Points(), Vector3Int(33));
    EXPECT_EQ(grid.Values().size(), 33u * 33u * 33u);
    for (const float t : grid.Values()) ASSERT_EQ(t, 0.0f);
    // Key g = (x - 16, y - 16, z - 16) of point (x, y, z), index (x * 33 + y) * 33 + z.
    EXPECT_EQ(grid.FindIndex({-16, -16, -16}), 0);
    EXPECT_EQ(grid.FindIndex({1, 2, 3}), (17 * 33 + 18) * 33 + 19);
    // x = 17 maps to point 33, one past the last point, 32.
    EXPECT_EQ(grid.FindIndex({17, 0, 0}), -1);
    // Unlike FindIndex, this form turns a key outside the grid into index 0, which is also the
    // valid index of (-16, -16, -16). A caller that has to notice a miss needs FindIndex.
    EXPECT_EQ(grid.IndexOf({17, 0, 0}), 0);

    grid.SetTemperature(Planet(Type::Basic, {{1.0f, -3.0f}}));
    // The centre of this key is 15.5 units out along x, beyond 12, so the band's full 3 is stored.
    // It ties the grid's own indexing to the point rule tested above.
    EXPECT_FLOAT_EQ(grid.At(grid.FindIndex({14, 0, 0})), 3.0f);
    // A copy, because the next call works on the same storage.
    const std::vector<float> before(grid.Values().begin(), grid.Values().end());
    grid.SetTemperature(Planet(Type::Basic, {}));
    EXPECT_EQ(std::vector<float>(grid.Values().begin(), grid.Values().end()), before)
        << "no bands leave the values alone";
    grid.Allocate({5, 3, 5}, 10);
    for (const float t : grid.Values()) ASSERT_EQ(t, 0.0f) << "a new layout is zeroed";
}

// One chunk of edge `size` around `centre` with shape `shape`, meshed.
struct MeshedChunk {
    VoxelGrid grid;
    VoxelMesher mesher;
    VoxelTemperatureGrid temperature;

    // The order matters: the temperature grid is sized and filled first because both Populate and
    // Build take it, and Build needs the densities that Populate writes. The planet is Basic
    // whatever the shape, so the bands alone set the temperatures. Without bands they stay at the
    // zero that Allocate leaves.
    MeshedChunk(int shape, int size, const Vector3& centre, std::vector<PlanetObject::CoreTemp> temps = {}) {
        temperature.Allocate({1, 1, 1}, size);
        temperature.SetTemperature(Planet(PlanetObject::PlanetType::Basic, std::move(temps)));
        grid.Allocate(size);
        grid.Populate(shape, centre, {0, 0, 0}, temperature);
        mesher.Build(grid, temperature);
    }
};

TEST(VoxelMesherTest, WeldedClosedSurfaceFacingTheAir) {
    // One 30-cell chunk holds the whole hollow sphere, its outer and inner walls.
    MeshedChunk chunk(1, 30, Vector3(0.0f));
    const auto& v = chunk.mesher._vertices;
    const auto& t = chunk.mesher._triangles;
    // Guards the loops below, which would pass without checking anything on an empty mesh.
    ASSERT_GT(t.size(), 3000u);
    ASSERT_EQ(t.size() % 3, 0u);
    EXPECT_EQ(static_cast<size_t>(chunk.mesher._vertsCount), v.size());
    // Positions are compared exactly, so this finds vertices that should have been welded and were
    // not, but not ones that merely lie close together.
    std::set<std::tuple<float, float, float>> distinct;
    for (const Vector3& p : v) distinct.insert({p.x, p.y, p.z});
    EXPECT_EQ(distinct.size(), v.size()) << "no two vertices share a position";

    // Closed and consistently wound: every directed edge appears once and its reverse once.
    std::map<std::pair<uint32_t, uint32_t>, int> directed;
    int outward = 0, degenerate = 0;
    for (size_t i = 0; i < t.size(); i += 3) {
        // Where a grid point sits exactly on the iso level, welding collapses a triangle to a
        // line or a point; such triangles add no surface.
        if (t[i] == t[i + 1] || t[i + 1] == t[i + 2] || t[i] == t[i + 2]) {
            // Skipped before its edges are recorded. A triangle a, a, b would add a-a, a-b and
            // b-a, and the last two could then be counted twice beside the real triangles that use
            // them.
            ++degenerate;
            continue;
        }
        // The remainder closes the loop, giving the edges 0-1, 1-2 and 2-0 in winding order.
        for (int k = 0; k < 3; ++k) ++directed[{t[i + k], t[i + (k + 1) % 3]}];
        const Vector3 n = Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        const Vector3 c = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f;
        // A sliver with three different vertices has no usable normal, so it is left out of the
        // facing count. Its edges stay recorded, because its neighbours need them to close the
        // surface.
        if (SqrMagnitude(n) < 1e-12f) {
            ++degenerate;
            continue;
        }
        // The outer wall faces away from the centre, the inner wall towards it.
        const float facing = Dot(n, c) * (Magnitude(c) > 13.4f ? 1.0f : -1.0f);
        // The 13.4 that tells the walls apart is halfway between the inner wall at 11.8 and the
        // outer one at 15.
        if (facing > 0.0f) ++outward;
    }
    // A count of 2 would mean two triangles running along an edge in the same direction, so one of
    // them is wound the wrong way. A missing reverse means a hole.
    for (const auto& [edge, count] : directed) {
        ASSERT_EQ(count, 1) << "edge " << edge.first << "-" << edge.second;
        ASSERT_EQ(directed.count({edge.second, edge.first}), 1u) << "open edge";
    }
    const int triangles = static_cast<int>(t.size() / 3);
    // Multiplying before dividing keeps the whole-number arithmetic useful: 4000 sound triangles
    // require more than 3880 facing outward.
    EXPECT_GT(outward, (triangles - degenerate) * 97 / 100) << "front faces point into the air";
}

TEST(VoxelMesherTest, FullAndEmptyCellsEmitNothingAndRebuildsRepeat) {
    MeshedChunk solid(5, 10, Vector3(0.0f));  // inside the cube everywhere
    // Alive means that a cell may take part in meshing, not that it has a surface. In a solid
    // block the cells are alive and yet no edge is crossed.
    EXPECT_FALSE(solid.grid._voxelAlive.empty());
    EXPECT_TRUE(solid.mesher._triangles.empty());
    MeshedChunk air(0, 10, Vector3(40.0f));  // far outside the sphere
    EXPECT_TRUE(air.grid._voxelAlive.empty());
    EXPECT_EQ(air.grid._mass, 0.0f);
    EXPECT_TRUE(air.mesher._triangles.empty());

    MeshedChunk sphere(0, 10, Vector3(10.0f, 0.0f, 0.0f), {{0.5f, 30.0f}});
    // These are copies, not references, since the rebuild below writes into the same mesher.
    const auto vertices = sphere.mesher._vertices;
    const auto triangles = sphere.mesher._triangles;
    const auto alive = sphere.grid._voxelAlive.size();
    // Repeats both steps with unchanged input. Lists that were appended to instead of started over
    // would come out twice as long.
    sphere.grid.Populate(0, Vector3(10.0f, 0.0f, 0.0f), {0, 0, 0}, sphere.temperature);
    sphere.mesher.Build(sphere.grid, sphere.temperature);
    EXPECT_EQ(sphere.grid._voxelAlive.size(), alive);
    EXPECT_EQ(sphere.mesher._vertices, vertices);
    EXPECT_EQ(sphere.mesher._triangles, triangles);
    // Freshly built colours carry no glow: red is 0 and alpha is 1, which is what the impact glow
    // later adds to.
    for (const Color& c : sphere.mesher._vertColour) {
        ASSERT_EQ(c.r, 0.0f);
        ASSERT_EQ(c.a, 1.0f);
    }
}

TEST(VoxelMesherTest, AliveCellsAreJudgedByTheirLowestCornerAndMassByTheFirst) {
    // A point field: one grid point at density 2.5 with its neighbours at 1.5 makes the cell at
    // that point dead by its first corner but alive by another corner.
    MeshedChunk chunk(0, 10, Vector3(0.0f, 0.0f, 20.0f));
    // The chunk spans z 15..25 around a sphere of radius 15: the surface cells at its near face
    // have first corners above 2 for some cells whose other corners are near the surface.
    int deadByFirst = 0;
    // An alive index is also the index of the cell's first corner in the density array. Take the
    // cell at (-5, -5, 15): its first corner is 16.58 from the centre, density 2.08, while the
    // corner at (-4, -5, 15) has 1.81 and keeps the cell alive.
    for (const int index : chunk.grid._voxelAlive) {
        if (chunk.grid._density[static_cast<size_t>(index)] > VoxelGrid::kAliveDensity) ++deadByFirst;
    }
    EXPECT_GT(deadByFirst, 0) << "the all-corner rule adds cells the first-corner rule would miss";
    int massCells = 0;
    // Runs over the ten cells per axis and not the eleven points, so the far faces of the chunk
    // add no mass.
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            for (int z = 0; z < 10; ++z)
                if (chunk.grid._density[static_cast<size_t>(chunk.grid.GetIndex(x, y, z))] <= 2.0f)
                    ++massCells;
    EXPECT_EQ(chunk.grid._mass, static_cast<float>(massCells));
}

TEST(VoxelImpactGlowTest, SlotsReplaceNearImpactsAndOverwriteTheWeakest) {
    VoxelImpactGlow glow;
    // Unused slots sit at the origin, so an impact there would reuse slot 0 as a near one.
    glow.Impact({5, 5, 5}, 3.0f, 9.0f);
    EXPECT_FLOAT_EQ(glow._impactAmount[0], 4.0f) << "a new slot is clamped to 4";
    glow.Impact({5.5f, 5, 5}, 5.0f, 6.0f);
    EXPECT_FLOAT_EQ(glow._impactAmount[0], 6.0f) << "a near impact replaces the amount unclamped";
    EXPECT_FLOAT_EQ(glow._impactDistance[0], 5.0f);
    EXPECT_EQ(glow._impactPos[0], Vector3(5.0f)) << "and keeps the position";
    EXPECT_FLOAT_EQ(glow._impactAmount[1], 0.0f);
    // Fills the remaining slots with amounts rising from 1.1, spaced 10 units apart so that none
    // counts as near another. Slot 1 is then the weakest and is the one the next impact takes.
    for (int i = 1; i < VoxelImpactGlow::kSlots; ++i) glow.Impact({10.0f * i, 0, 0}, 1.0f, 1.0f + 0.1f * i);
    glow.Impact({0, 50, 0}, 2.0f, 2.0f);
    EXPECT_EQ(glow._impactPos[1], Vector3(0, 50, 0)) << "the 26th impact takes the weakest slot";

    EXPECT_TRUE(glow.Decay(0.5f));
    EXPECT_FLOAT_EQ(glow._impactAmount[0], 1.0f) << "the first decay cuts to at most 1";
    // The slot held 1.2 and lost 0.5. Cutting to 1 before subtracting would have left 0.5, so the
    // subtraction comes first.
    EXPECT_FLOAT_EQ(glow._impactAmount[2], 0.7f);
    VoxelImpactGlow spent;
    // The return value tells whether any glow is left; with nothing recorded there is nothing to
    // fade.
    EXPECT_FALSE(spent.Decay(0.5f));
}

TEST(VoxelImpactGlowTest, PaintingWarmsOnlyWarmVerticesAndCapsAtThree) {
    VoxelImpactGlow glow;
    glow.Impact({0, 0, 0}, 4.0f, 4.0f);
    // Two units from the first impact is far enough to get a slot of its own, so the vertices
    // below can be reached by both.
    glow.Impact({0, 0, 2}, 4.0f, 4.0f);
    const std::vector<Vector3> vertices = {{0, 0, 1}, {0, 0, 1}, {0, 0, 3.5f}, {0, 0, 9}};
    // The first two colours belong to the same position and differ in blue, which holds the
    // temperature. Blue 0 means no glow, and the red and green given here are wiped as well.
    std::vector<Color> colours = {
        {0.7f, 0.1f, 0.0f, 1.0f}, {0, 0, 0.5f, 1}, {0, 0, 0.5f, 1}, {0, 0, 0.5f, 1}};
    glow.Paint(vertices, colours);
    EXPECT_EQ(colours[0], Color(0, 0, 0, 1)) << "ground at temperature 0 never glows";
    // Both impacts are 1 unit away and give 4 * (1 - 1/4) = 3 each. Alpha goes from 1 to 3 because
    // two slots reach the vertex.
    EXPECT_EQ(colours[1], Color(3.0f, 0, 0.5f, 1)) << "3 + 3 is capped at 3";
    // Distances 1.5 and 3.5 give 2.5 + 0.5 = 3. The last vertex is 7 and 9 units from the impacts,
    // outside their reach of 4, and keeps its colour.
    EXPECT_FLOAT_EQ(colours[2].r, 4.0f * (1 - 1.5f / 4.0f) + 4.0f * (1 - 3.5f / 4.0f));
    EXPECT_FLOAT_EQ(colours[2].a, 3.0f) << "alpha grows by one per reaching slot";
    EXPECT_EQ(colours[3], Color(0, 0, 0.5f, 1));
}

}  // namespace
