// Terrain removal on the chunks of a running voxel world with physics: the planet statistics and
// the rebuild after a carve, cooling, the protected centre and the grid sliders, debris thrown per
// removed points, the beam's tunnel through the planet and the break-up's pieces.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "game/content/DebrisTemplates.h"
#include "game/core/GameController.h"
#include "game/core/PlanetState.h"
#include "game/planet/DebrisPiece.h"
#include "game/scenes/GameScenes.h"
#include "game/voxel/VoxelChunk.h"
#include "game/voxel/WorldGenerator.h"

using namespace engine;
using namespace game;

namespace {

// Runs a real world of chunks under a physics runtime and carves it through the chunks' own entry
// points. SetUp starts a scene holding a WorldGenerator, ties it to the fixture's statistics and
// debris template, and builds the Earth. A carve then changes three places at once: the chunk's
// density grid, the generator's temperature grid and the planet totals. The chunk is only marked
// for rebuilding, so the tests read grids and totals straight after the call and run a frame
// before they look at colliders or movement.
class TerrainChunkTest : public ::testing::Test {
protected:
    // The order matters: the scene must be registered before Start, Start creates the generator,
    // and its debris template and statistics must be set before Build, which counts the planet
    // into those statistics.
    void SetUp() override {
        InitialiseGameContent();
        runtime.AddSystem(std::make_unique<PhysicsSystem>());
        SceneManager::Register("TerrainWorld",
                               [](Scene& s) { s.CreateGameObject("World")->AddComponent<WorldGenerator>(); });
        runtime.Start("TerrainWorld");
        generator = GameObject::Find("World")->GetComponent<WorldGenerator>();
        generator->_debris = &DebrisTemplates::Rock();
        earth.voxelIndex = 0;
        earth.voxelMaterial = "Earth";
        earth.coreTemps = {{1.0f, 8.0f}};
        planetState._currentPlanetStatic = &earth;
        generator->_planetState = &planetState;
        Random::Instance().SetSeed(7);
        Build(earth);
    }

    void Build(const PlanetObject& planet) {
        // Zeroed first, so that the totals of an earlier planet do not carry over into the new
        // one.
        planetState._planetMass = planetState._fullMass = planetState._planetTemp = 0.0f;
        generator->CreatePlanet(&planet);
    }
    // Borrowed pointers in the generator's list order. The Earth has three chunks an axis and
    // chunk (x, y, z) stands at 9x + 3y + z, so (2, 1, 1) is 22. Fetch them again after Build.
    std::vector<VoxelChunk*> Chunks() const {
        std::vector<VoxelChunk*> chunks;
        for (const auto& c : WorldGenerator::_voxelChunks) chunks.push_back(c.Get());
        return chunks;
    }
    // The live debris pieces, in creation order.
    static std::vector<DebrisPiece*> Pieces() {
        std::vector<DebrisPiece*> pieces;
        for (GameObject* go : SceneManager::ActiveScene().RootObjects()) {
            DebrisPiece* piece = go->GetComponent<DebrisPiece>();
            if (piece && !go->IsDestroying()) pieces.push_back(piece);
        }
        return pieces;
    }
    // A reference into the chunk's own grid, so that tests can plant values as well as read them.
    // Deep ground is -1, and a point counts as air from 0.5 up.
    static float& Density(VoxelChunk& chunk, int x, int y, int z) {
        VoxelGrid& g = chunk.Grid();
        return g._density[static_cast<size_t>(g.GetIndex(x, y, z))];
    }
    // Densities belong to each chunk, but temperatures lie in one grid of the generator, so the
    // chunk's key must first be turned into an index there.
    float& Temperature(VoxelChunk& chunk, int x, int y, int z) {
        VoxelTemperatureGrid& t = generator->_temperature;
        return t.At(t.IndexOf(chunk.Grid().TemperatureKey({x, y, z})));
    }

    // The statistics the world keeps; declared first, so that it outlives the world.
    game::PlanetState planetState;
    Runtime runtime;
    // Borrowed from the World object, so it is valid only while the scene lives.
    WorldGenerator* generator = nullptr;
    PlanetObject earth;
};

TEST_F(TerrainChunkTest, ACarveLowersTheMassKeepsTheTemperatureAndRebuildsAtTheEndOfTheFrame) {
    const float fullMass = planetState._planetMass;
    // x = 5 is the face shared by two chunks. With radius 4 the brush covers y 9.5 to 17.5 and z
    // -3.5 to 4.5, so it stays within the top layer and the middle z row.
    const Vector3 pos(5.0f, 13.5f, 0.5f);
    const Vector3 down(0.0f, -1.0f, 0.0f);
    const uint32_t body = GameController::Bit(GameController::kPlanetBodyLayer);
    const float surfaceBefore = Physics::Raycast({5, 40, 0.5f}, down, 100.0f, body, false)->point.y;
    // Cleared by hand, so that finding it true afterwards proves that the carve set it.
    WorldGenerator::WorldGeneratorUpdate = false;

    float removed = 0.0f;
    std::vector<VoxelChunk*> touched;
    for (VoxelChunk* chunk : Chunks()) {
        // The return value counts points turned from solid to air. Each chunk counts its own copy
        // of a shared face, and the planet's mass is kept the same way, so the plain sum matches
        // the mass lost.
        removed += chunk->RemoveTerrainDensity(pos, 4.0f, 3.0f, false, true);
        if (chunk->_updateChunk) touched.push_back(chunk);
    }
    EXPECT_GT(removed, 30.0f);
    EXPECT_FLOAT_EQ(planetState._planetMass, fullMass - removed);
    EXPECT_EQ(touched.size(), 2u) << "the brush spans the face of two top chunks at x = 5";
    EXPECT_TRUE(WorldGenerator::WorldGeneratorUpdate);

    float temp = 0.0f;
    for (VoxelChunk* chunk : Chunks()) temp += chunk->_temp;
    EXPECT_GT(planetState._planetTemp, 0.0f) << "the rim heats";
    EXPECT_NEAR(planetState._planetTemp, temp, 1e-4f) << "the sum of every chunk's changes";
    const auto& glow = touched.front()->_impacts;
    EXPECT_EQ(glow._impactPos[0], pos);
    EXPECT_FLOAT_EQ(glow._impactAmount[0], 3.0f);
    EXPECT_FLOAT_EQ(glow._impactDistance[0], 4.0f);

    // The carve only queues the work; this frame rebuilds the mesh and collider and clears the
    // flags.
    runtime.Frame(1.0f / 60.0f);
    for (VoxelChunk* chunk : touched) EXPECT_FALSE(chunk->_updateChunk);
    // Ground at -1 needs a rise of 1.5, half the amplitude of 3, which the falloff gives up to
    // distance 2. The floor therefore lies near 13.5 - 2 = 11.5.
    const float surfaceAfter = Physics::Raycast({5, 40, 0.5f}, down, 100.0f, body, false)->point.y;
    EXPECT_LT(surfaceAfter, surfaceBefore - 1.5f) << "the crater's floor, in the rebuilt collider";
}

TEST_F(TerrainChunkTest, CoolingAndZeroAmplitudeChangeNoTerrainButQueueTheRebuild) {
    VoxelChunk& chunk = *Chunks()[22];  // (2, 1, 1), the +x side
    // A full copy, so that the later comparison catches a change at any point.
    const std::vector<float> density = chunk.Grid()._density;
    const float mass = planetState._planetMass;
    EXPECT_EQ(chunk.RemoveTerrainDensity({14.0f, 0.0f, 0.0f}, 3.0f, -1.0f, true, true), 0.0f);
    EXPECT_TRUE(chunk._updateChunk);
    EXPECT_LT(planetState._planetTemp, 0.0f);
    EXPECT_FLOAT_EQ(Temperature(chunk, 9, 5, 5), -0.25f) << "the brush centre cools by 0.25";
    EXPECT_EQ(chunk._impacts._impactAmount[0], 0.0f) << "no glow for a cold brush";
    // Reset, so that the zero-amplitude call has to raise the flag by itself.
    chunk._updateChunk = false;
    EXPECT_FALSE(chunk.RemoveTerrain({14.0f, 0.0f, 0.0f}, 3.0f, 0.0f, true, true));
    EXPECT_TRUE(chunk._updateChunk);
    EXPECT_EQ(chunk.Grid()._density, density);
    EXPECT_EQ(planetState._planetMass, mass);
    EXPECT_TRUE(Pieces().empty());
}

TEST_F(TerrainChunkTest, TheCentreIsProtectedUntilEveryGridSliderIsAtOneOrLess) {
    VoxelChunk& centre = *Chunks()[13];  // (1, 1, 1): grid point (5, 5, 5) is the origin
    ASSERT_EQ(centre.Grid()._chunkCentre, Vector3(-5.0f));
    // The nearest neighbours are 1 away, so a radius of 0.9 reaches the origin alone, which the
    // box protects.
    EXPECT_EQ(centre.RemoveTerrainDensity(Vectors::Zero, 0.9f, 5.0f, false, false), 0.0f);
    EXPECT_FALSE(centre._updateChunk) << "a brush inside the box touches nothing";
    // At distance 1 the falloff is 1/3 and -1 + 5/3 = 0.67 is air. The diagonal neighbours at 1.41
    // gain only about 0.29 and stay solid.
    EXPECT_EQ(centre.RemoveTerrainDensity(Vectors::Zero, 1.5f, 5.0f, false, false), 6.0f)
        << "the 6 nearest neighbours";
    EXPECT_EQ(Density(centre, 5, 5, 5), -1.0f);

    struct Case {
        float x, y, z;
        bool protectedCentre;
    };
    // One slider above 1 is enough to keep the protection; in the second case none is above 1 and
    // it ends.
    for (const Case c : {Case{1.5f, 1.0f, 1.0f, true}, Case{1.0f, 0.5f, 1.0f, false}}) {
        generator->GridXUpdate(c.x);
        generator->GridYUpdate(c.y);
        generator->GridZUpdate(c.z);
        EXPECT_EQ(centre.RemoveTerrainDensity(Vectors::Zero, 0.9f, 5.0f, false, false) > 0.0f,
                  !c.protectedCentre)
            << c.x << " " << c.y << " " << c.z;
    }
    // -1 + 5 at full falloff. Exactly one of the brushes reached the centre, so the protected case
    // left it alone.
    EXPECT_EQ(Density(centre, 5, 5, 5), 4.0f);
}

TEST_F(TerrainChunkTest, DebrisPiecesFollowTheRemovedCount) {
    // The far corner of chunk (0, 0, 0) is empty sky: solid points put there are the only ones the
    // brush can remove, and the pieces find free room round it.
    VoxelChunk& corner = *Chunks()[0];
    // Grid point (2, 2, 2) of the chunk, in world space.
    const Vector3 pos = corner.Grid()._chunkCentre + Vector3(2.0f);
    struct Case {
        int removed;
        int pieces;
    };
    // The counts sit on the steps of the table, which fit one piece for every full 7.5 points: 7
    // gives none, 8 one, 15 two and 23 three.
    for (const Case c : {Case{7, 0}, Case{8, 1}, Case{15, 2}, Case{23, 3}}) {
        // Clears the previous case's pieces; the frame after it lets the destruction take effect
        // before new ones look for room.
        for (DebrisPiece* piece : Pieces()) Destroy(&piece->GetGameObject());
        runtime.Frame(1.0f / 60.0f);
        Vector3 sum{0.0f};
        for (int i = 0; i < c.removed; ++i) {
            const int x = i % 3, y = (i / 3) % 3, z = i / 9;
            // Just below air, so even the farthest point goes: (0, 0, 0) is 3.46 from the brush
            // centre and gains 1 - 3.46 / 6 = 0.42.
            Density(corner, x, y, z) = 0.45f;
            Temperature(corner, x, y, z) = 0.3f;  // 0.3 + 1.25 f is never below 0.5 here
            sum += Vector3(x, y, z);
        }
        EXPECT_EQ(corner.RemoveTerrainDensity(pos, 6.0f, 1.0f, true, false), static_cast<float>(c.removed));
        // Collected before any frame runs, while the pieces still have their starting temperature.
        const std::vector<DebrisPiece*> pieces = Pieces();
        ASSERT_EQ(static_cast<int>(pieces.size()), c.pieces) << c.removed << " removed";
        for (DebrisPiece* piece : pieces)
            EXPECT_FLOAT_EQ(piece->Temperature(), 0.3f) << "the removed points' average";
        runtime.Frame(1.0f / 60.0f);
        // The average grid position of the removed points, moved to world space. The max only
        // guards the division against a case of zero points.
        const Vector3 massCentre =
            corner.Grid()._chunkCentre + sum / static_cast<float>(std::max(c.removed, 1));
        for (DebrisPiece* piece : pieces) {
            EXPECT_EQ(piece->GetGameObject().Layer(), GameController::kDebrisLayer);
            EXPECT_LT(piece->Temperature(), 0.3f) << "and cooling";
            const Vector3 at = piece->GetTransform().Position();
            // Half the brush is 3 and the jitter 1, which leaves 0.2 for the one frame of flight.
            EXPECT_LT(Distance(at, pos), 4.2f)
                << "within half the brush, plus the piece's own jitter of up to 1";
            EXPECT_GT(Dot(piece->_rb->Velocity(), at - massCentre), 0.0f) << "thrown away from the hole";
        }
    }
    EXPECT_FALSE(corner.RemoveTerrain(pos, 6.0f, 1.0f, true, false)) << "nothing left to remove";
}

TEST_F(TerrainChunkTest, TheBeamTunnelsThroughThePlanetAlongItsRay) {
    // The ray runs along x, slightly off the lattice. The nearest row beside the axis is 0.73
    // away, at most 0.0064 rad seen from the gun at x = 14, just outside the 0.0063 rad the beam
    // cuts.
    const Vector3 gun(-100.0f, 0.3f, 0.2f), aim(0.0f, 0.3f, 0.2f);
    // The expected loss of 30 is the 29 points from -14 to 14, less the centre, plus the second
    // copies at x = -5 and x = 5.
    const float mass = planetState._planetMass;
    WorldGenerator::WorldGeneratorUpdate = false;
    // True even for chunks the ray misses, so the result does not show a cut; the flag and the
    // mass below do.
    for (VoxelChunk* chunk : Chunks())
        EXPECT_TRUE(chunk->RemoveTerrainGauss(aim, gun, 200.0f, 5.0f, 1.0f, true, true));
    EXPECT_FALSE(WorldGenerator::WorldGeneratorUpdate) << "the beam leaves the gate alone";
    EXPECT_TRUE(Chunks()[4]->_updateChunk) << "(0, 1, 1) on the ray";
    // Every solid point of the x axis (-14 .. 14) but the protected centre, and nothing beside it.
    // Each point of a face two chunks share is counted by both (x = -5 and x = 5).
    EXPECT_FLOAT_EQ(planetState._planetMass, mass - 30.0f);
    VoxelChunk& centre = *Chunks()[13];
    EXPECT_GE(Density(centre, 0, 5, 5), 0.5f);
    EXPECT_GE(Density(centre, 9, 5, 5), 0.5f) << "beyond the aim point too";
    EXPECT_EQ(Density(centre, 5, 5, 5), -1.0f);
    EXPECT_EQ(Density(centre, 9, 6, 5), -1.0f);
    EXPECT_TRUE(Pieces().empty());
}

TEST_F(TerrainChunkTest, TheBreakUpThrowsOnePiecePerSolidBlockCorner) {
    VoxelChunk& centre = *Chunks()[13];  // solid throughout
    centre.ApocalypseDebris();
    const std::vector<DebrisPiece*> pieces = Pieces();
    ASSERT_EQ(pieces.size(), 8u);
    std::vector<float> expected;
    // The loops nest in the order in which the pieces are thrown, z fastest. Blocks are 5 cells
    // wide, so a 10-cell chunk has corners at 0 and 5 on each axis.
    for (int x : {0, 5})
        for (int y : {0, 5})
            for (int z : {0, 5}) expected.push_back(std::min(Temperature(centre, x, y, z) + 2.0f, 10.0f));
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_FLOAT_EQ(pieces[i]->Temperature(), expected[i]) << "corner entry + 2, in block order";
        EXPECT_EQ(pieces[i]->GetTransform().LocalScale(), Vector3(1.0f));
    }

    // Chunk (0, 0, 0) holds solid ground near its inner corner, but its block corners are sky.
    VoxelChunk& outer = *Chunks()[0];
    // The innermost point (-5, -5, -5) is ground, but the nearest block corner, (-10, -10, -10),
    // is 17.3 from the centre and lies in the sky.
    ASSERT_LT(Density(outer, 10, 10, 10), 0.5f);
    outer.ApocalypseDebris();
    EXPECT_EQ(Pieces().size(), 8u);

    // A 30-cell chunk throws up to 6^3 pieces.
    PlanetObject pumpkin = earth;
    pumpkin.voxelIndex = 6;
    // Replaces the chunks, so the pointers above must not be used after it. The 8 pieces already
    // thrown stay and count below.
    Build(pumpkin);
    VoxelChunk& big = *Chunks()[0];
    // 0 is below 0.5, so every block corner is solid and 30 / 5 = 6 blocks an axis all throw a
    // piece.
    std::fill(big.Grid()._density.begin(), big.Grid()._density.end(), 0.0f);
    big.ApocalypseDebris();
    EXPECT_EQ(Pieces().size(), 8u + 216u);
}

}  // namespace
