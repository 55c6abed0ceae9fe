// The world generator and its chunks in a running scene with physics: layouts, reuse across
// resets, colliders without pin-holes, the end-of-frame rebuild and the protected box.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Mesh.h"
#include "game/core/GameController.h"
#include "game/core/PlanetState.h"
#include "game/voxel/VoxelChunk.h"
#include "game/voxel/WorldGenerator.h"

using namespace engine;
using namespace game;

namespace {

// Runs a real scene holding one world generator, with physics so that colliders can be hit by
// rays. A test passes a planet to Build, which creates the chunks in the static chunk list, and
// then inspects them through Chunks, the generator and the statistics in planetState.
class WorldGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Added before Start, so that physics is already there when the scene and its generator
        // come to life.
        runtime.AddSystem(std::make_unique<PhysicsSystem>());
        SceneManager::Register("VoxelWorld",
                               [](Scene& s) { s.CreateGameObject("World")->AddComponent<WorldGenerator>(); });
        runtime.Start("VoxelWorld");
        // The object exists once Start has built the registered scene, so the lookup cannot come
        // earlier.
        generator = GameObject::Find("World")->GetComponent<WorldGenerator>();
        earth.voxelIndex = 0;
        earth.voxelMaterial = "Earth";
        earth.coreTemps = {{1.0f, 8.0f}};
        // A pointer, not a copy: a test that changes earth changes what the generator sees as the
        // current planet.
        planetState._currentPlanetStatic = &earth;
        generator->_planetState = &planetState;
    }

    void Build(const PlanetObject& planet) {
        // Cleared first, so that the figures read after a second build in the same test belong to
        // that build alone.
        planetState._planetMass = planetState._fullMass = 0.0f;
        generator->CreatePlanet(&planet);
    }
    // Takes the list as plain pointers at this moment. A later Build with another shape can retire
    // these chunks, so such a list must not be kept across frames.
    std::vector<VoxelChunk*> Chunks() const {
        std::vector<VoxelChunk*> chunks;
        for (const auto& c : WorldGenerator::_voxelChunks) chunks.push_back(c.Get());
        return chunks;
    }

    // The statistics the world keeps; declared first, so that it outlives the world.
    game::PlanetState planetState;
    Runtime runtime;
    WorldGenerator* generator = nullptr;
    PlanetObject earth;
};

TEST_F(WorldGeneratorTest, SphereLayoutSurfaceAndMass) {
    Build(earth);
    ASSERT_EQ(generator->_voxelChunkCount, 27);
    EXPECT_EQ(generator->_boundsSize, 10);
    EXPECT_EQ(generator->_temperature.Points(), Vector3Int(33));
    float mass = 0.0f, worst = 0.0f;
    int vertices = 0;
    for (VoxelChunk* chunk : Chunks()) {
        mass += chunk->Mass();
        EXPECT_EQ(chunk->GetGameObject().Layer(), GameController::kPlanetBodyLayer);
        EXPECT_EQ(chunk->GetGameObject().GetTransform().Parent(), &generator->GetTransform());
        for (const Vector3& v : chunk->GetMesh()->Vertices()) {
            // The vertex is measured from the origin without adding the chunk's position, so mesh
            // vertices are already in the planet's space. Density is distance minus 14.5 and the
            // surface is at 0.5, hence radius 15.
            worst = std::max(worst, std::abs(Magnitude(v) - 15.0f));
            ++vertices;
        }
    }
    // Shows that the loop above had vertices to check; with none, the worst error would be 0.
    EXPECT_GT(vertices, 2000);
    EXPECT_LT(worst, 0.05f) << "every surface vertex lies at radius 15";
    // Exact equality is fine here because masses are whole numbers of cells, which floats add
    // without rounding at this size.
    EXPECT_EQ(planetState._fullMass, mass);
    EXPECT_EQ(planetState._planetMass, mass);
    // Chunks are listed with z running fastest: (1 * 3 + 1) * 3 + 1 = 13.
    EXPECT_EQ(Chunks()[13]->GetGameObject().Name(), "Chunk (1, 1, 1)");
    // Coordinate 1 is the middle of three, so the centre is (coordinate - 1) * 10 on each axis.
    EXPECT_EQ(generator->CentreFromCoord({0, 2, 1}), Vector3(-10, 10, 0));
}

TEST_F(WorldGeneratorTest, EveryRayFromOutsideHitsTheCollider) {
    Build(earth);
    // A fixed seed keeps the same rays from run to run, so a failure can be repeated.
    engine::Random random(3);
    const uint32_t mask = GameController::Bit(GameController::kPlanetBodyLayer);
    int misses = 0;
    for (int i = 0; i < 20000; ++i) {
        const Vector3 from = random.OnUnitSphere() * 40.0f;
        // Aim at a point near the centre, so that rays cross chunk seams at every angle.
        const Vector3 to = random.InsideUnitSphere() * 3.0f;
        const auto hit = Physics::Raycast(from, Normalized(to - from), 60.0f, mask, false);
        // Besides a hit, the radius has to match, so a ray that slips through a seam and strikes
        // something deeper also counts as a miss. The 0.1 leaves room for flat triangles cutting
        // across the curve.
        if (!hit || std::abs(Magnitude(hit->point) - 15.0f) > 0.1f) ++misses;
    }
    EXPECT_EQ(misses, 0);

    // The hollow sphere's inner wall, seen from the inside, has no holes either.
    PlanetObject hollow = earth;
    hollow.voxelIndex = 1;
    Build(hollow);
    misses = 0;
    for (int i = 0; i < 20000; ++i) {
        const Vector3 from = random.InsideUnitSphere() * 2.0f;
        const auto hit = Physics::Raycast(from, random.OnUnitSphere(), 60.0f, mask, false);
        // The inner wall is where 12.3 minus the distance equals 0.5, at 11.8. The start lies
        // within 2 units of the centre, so any direction leads to it.
        if (!hit || std::abs(Magnitude(hit->point) - 11.8f) > 0.1f) ++misses;
    }
    EXPECT_EQ(misses, 0);
}

TEST_F(WorldGeneratorTest, SameShapeReusesChunksAndAnotherRebuilds) {
    Build(earth);
    const std::vector<VoxelChunk*> first = Chunks();
    // Copied out, because the second build refills the mesh of the same chunk object.
    const std::vector<Vector3> mesh(first[4]->GetMesh()->Vertices().begin(),
                                    first[4]->GetMesh()->Vertices().end());
    const float fullMass = planetState._fullMass;
    Build(earth);
    EXPECT_EQ(Chunks(), first) << "the same chunk objects";
    EXPECT_EQ(
        std::vector<Vector3>(first[4]->GetMesh()->Vertices().begin(), first[4]->GetMesh()->Vertices().end()),
        mesh);
    EXPECT_EQ(planetState._fullMass, fullMass);

    PlanetObject pumpkin = earth;
    pumpkin.voxelIndex = 6;
    // Without bands the temperature grid must still be sized for the new layout: 1 chunk * (30 +
    // 1) points = 31.
    pumpkin.coreTemps.clear();
    Build(pumpkin);
    ASSERT_EQ(generator->_voxelChunkCount, 1);
    EXPECT_EQ(generator->_boundsSize, 30);
    EXPECT_EQ(generator->_temperature.Points(), Vector3Int(31))
        << "a grid for the new layout, no bands needed";
    // No frame has run since the rebuild, so the old chunks are marked for destruction but can
    // still be asked about it.
    for (VoxelChunk* chunk : first) EXPECT_TRUE(chunk->IsDestroying());
    EXPECT_GT(planetState._fullMass, 0.0f);
    // The deep wall marks the temperature grid hot, so the inside glows.
    int hot = 0;
    for (const float t : generator->_temperature.Values()) hot += t == 1.0f;
    EXPECT_GT(hot, 1000);
}

TEST_F(WorldGeneratorTest, LayoutsHoldTheirShapesAndCanLoseEnoughMass) {
    struct Case {
        int shape;
        int chunks;
    };
    // Flat (2) is left out: the noise air under its disc reads below 2 and counts as mass, so it dies
    // only when carved from below too (brushes raise air as well as rock).
    for (const Case c : {Case{1, 27}, Case{3, 16}, Case{4, 75}, Case{5, 27}, Case{6, 1}}) {
        PlanetObject planet = earth;
        planet.voxelIndex = c.shape;
        Build(planet);
        EXPECT_EQ(generator->_voxelChunkCount, c.chunks) << "shape " << c.shape;
        float solid = 0.0f;
        for (VoxelChunk* chunk : Chunks()) {
            // Counts the points below the surface level of 0.5. Mass is counted up to density 2,
            // so it also includes a thin layer of air outside the surface that is not counted
            // here.
            for (const float d : chunk->Grid()._density) solid += d < 0.5f;
        }
        // Death comes below fullMass / 1.6: removing every solid point must get there.
        EXPECT_GT(solid, planetState._fullMass * (1.0f - 1.0f / 1.6f)) << "shape " << c.shape;
    }
}

TEST_F(WorldGeneratorTest, DamagedChunksAreRebuiltOnceAtTheEndOfTheFrame) {
    Build(earth);
    // Its index is (2 * 3 + 1) * 3 + 1 = 22.
    VoxelChunk* chunk = Chunks()[22];  // (2, 1, 1): the +x side
    const size_t before = chunk->GetMesh()->Vertices().size();
    // The version of the position stream serves as evidence of a rebuild, even where the vertex
    // count would stay the same.
    const uint64_t version = chunk->GetMesh()->Version(MeshStream::Positions);
    VoxelGrid& grid = chunk->Grid();
    // Raising to at least 1 puts the whole grid above the 0.5 level and leaves higher air as it
    // is, so no edge is crossed and the new mesh is empty.
    for (float& d : grid._density) d = std::max(d, 1.0f);  // carve everything away
    // Set by hand because the densities were written directly; the end-of-frame pass looks for
    // this flag.
    chunk->_updateChunk = true;
    // The gate is static and outlives this test, so it is opened again below. The flag set above
    // stays pending while it is closed.
    WorldGenerator::WorldGeneratorUpdate = false;
    runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(chunk->GetMesh()->Version(MeshStream::Positions), version) << "the gate is closed";
    WorldGenerator::WorldGeneratorUpdate = true;
    runtime.Frame(1.0f / 60.0f);
    EXPECT_FALSE(chunk->_updateChunk);
    EXPECT_GT(before, 0u);
    EXPECT_EQ(chunk->GetMesh()->Vertices().size(), 0u);
    // The ray runs through the carved chunk, which spans x from 5 to 15. With its old collider it
    // would stop near 15.
    const auto hit = Physics::Raycast({40, 0.3f, 0.2f}, {-1, 0, 0}, 100.0f,
                                      GameController::Bit(GameController::kPlanetBodyLayer), false);
    ASSERT_TRUE(hit);
    EXPECT_LT(hit->point.x, 5.5f) << "the carved chunk's collider is gone";
}

TEST_F(WorldGeneratorTest, ProtectedBoxAndGridSliders) {
    Build(earth);
    EXPECT_TRUE(generator->gridEnabled);
    EXPECT_TRUE(generator->IsProtected({0, 0, 0}));
    EXPECT_FALSE(generator->IsProtected({1, 0, 0}));
    GameObject* marker = GameObject::Create("GridBox");
    generator->_gridBox = marker;
    // A slider at 3 gives the marker a length of 4 along x, while the untouched axes show as 0.1.
    generator->GridXUpdate(3.0f);
    EXPECT_TRUE(generator->gridEnabled);
    EXPECT_TRUE(marker->ActiveSelf());
    EXPECT_EQ(marker->GetTransform().LocalScale(), Vector3(4.0f, 0.1f, 0.1f));
    EXPECT_TRUE(generator->IsProtected({2.5f, 0, 0}));
    // With the sliders at 1, 0.5 and 1 the box is switched off as a whole: the marker hides and
    // even the origin, protected at the start, is free.
    generator->GridXUpdate(1.0f);
    generator->GridYUpdate(0.5f);
    generator->GridZUpdate(1.0f);
    EXPECT_FALSE(generator->gridEnabled);
    EXPECT_FALSE(marker->ActiveSelf());
    EXPECT_FALSE(generator->IsProtected({0, 0, 0}));
}

TEST_F(WorldGeneratorTest, DebrisTemplateFollowsThePlanetType) {
    using Type = PlanetObject::PlanetType;
    // The prefabs have empty builders because the test compares their addresses and never
    // instantiates them.
    const Prefab debris("Debris", [](GameObject&) {});
    const Prefab machine("Machine", [](GameObject&) {});
    const Prefab ghost("Ghost", [](GameObject&) {});
    generator->_debris = &debris;
    generator->_machineDebris = &machine;
    generator->_ghostDebris = &ghost;
    struct Case {
        Type type;
        int voxelIndex;
        const Prefab* expected;
    };
    // For NoShell the shape decides as well: index 6 uses the ordinary debris and index 1 the
    // ghost one.
    for (const Case c : {Case{Type::Shielded, 0, &machine}, Case{Type::Earth, 0, &debris},
                         Case{Type::NoShell, 6, &debris}, Case{Type::NoShell, 1, &ghost}}) {
        // Edits the planet that the statistics already point to, so no build is needed before
        // asking for the debris.
        earth.planetType = c.type;
        earth.voxelIndex = c.voxelIndex;
        EXPECT_EQ(generator->GetDebris(), c.expected);
    }
}

}  // namespace
