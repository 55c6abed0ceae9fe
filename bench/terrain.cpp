// Terrain removal hot paths on the Earth's voxel terrain: one spherical brush of radius 5 on a
// chunk, a beam cut through the whole planet, and the end-of-frame rebuild (meshes and
// colliders) of the 8 chunks a blast on the surface damaged.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Mesh.h"
#include "game/core/GameController.h"
#include "game/core/PlanetObject.h"
#include "game/core/PlanetState.h"
#include "game/scenes/GameScenes.h"
#include "game/voxel/VoxelChunk.h"
#include "game/voxel/WorldGenerator.h"

namespace {

using namespace engine;
using namespace game;

// A planet-mode world with physics and a generator, holding the Earth's voxel terrain.
struct EarthTerrain {
    EarthTerrain() {
        InitialiseGameContent();
        runtime.AddSystem(std::make_unique<PhysicsSystem>());
        SceneManager::Register("TerrainBench",
                               [](Scene& s) { s.CreateGameObject("World")->AddComponent<WorldGenerator>(); });
        runtime.Start("TerrainBench");
        generator = GameObject::Find("World")->GetComponent<WorldGenerator>();
        earth.voxelIndex = 0;
        earth.voxelMaterial = "Earth";
        earth.coreTemps = {{1.0f, 8.0f}, {-0.5f, -3.0f}};
        generator->_planetState = &planet;
        generator->CreatePlanet(&earth);
    }
    // The chunks a blast at pos of radius range reaches, found as a weapon finds them: their
    // trigger boxes on the planet body layer.
    static std::vector<VoxelChunk*> ChunksNear(const Vector3& pos, float range) {
        std::vector<VoxelChunk*> chunks;
        for (Collider* c :
             Physics::OverlapSphere(pos, range, GameController::Bit(GameController::kPlanetBodyLayer)))
            if (c->IsTrigger()) chunks.push_back(c->GetGameObject().GetComponent<VoxelChunk>());
        return chunks;
    }

    Runtime runtime;
    WorldGenerator* generator = nullptr;
    PlanetObject earth;
    game::PlanetState planet;
};

// A weapon's brush (radius 5, amplitude 1, impact glow, no debris) on the surface chunk it hits.
// Repeated hits dig on; the work per call does not depend on how deep the hole is.
void BM_Brush5OnAChunk(benchmark::State& state) {
    EarthTerrain world;
    const Vector3 pos(0.0f, 14.8f, 0.3f);
    const std::vector<VoxelChunk*> chunks = EarthTerrain::ChunksNear(pos, 0.1f);
    VoxelChunk* chunk = chunks.front();
    for (auto _ : state) benchmark::DoNotOptimize(chunk->RemoveTerrainDensity(pos, 5.0f, 1.0f, false, true));
    state.counters["chunks_at_point"] = static_cast<double>(chunks.size());
}
BENCHMARK(BM_Brush5OnAChunk)->Unit(benchmark::kMicrosecond);

// The beam cut of one shot through the whole Earth: every chunk of the world visits all its
// 11^3 grid points.
void BM_GaussThroughTheEarth(benchmark::State& state) {
    EarthTerrain world;
    const Vector3 gun(-60.0f, 20.3f, 0.2f), aim(0.0f, 0.3f, 0.2f);
    for (auto _ : state) {
        for (const Ref<VoxelChunk>& chunk : WorldGenerator::_voxelChunks)
            chunk->RemoveTerrainGauss(aim, gun, 200.0f, 5.0f, 1.0f, true, true);
    }
    state.counters["chunks"] = static_cast<double>(WorldGenerator::_voxelChunks.size());
}
BENCHMARK(BM_GaussThroughTheEarth)->Unit(benchmark::kMicrosecond);

// A blast of radius 7 where 8 chunks meet below the surface (the corner (5, 5, 5)), then the
// end-of-frame rebuild of those 8 chunks: marching cubes, mesh upload and mesh colliders.
void BM_RebuildAfterABlast(benchmark::State& state) {
    EarthTerrain world;
    const Vector3 pos = Normalized(Vector3(1.0f)) * 15.0f;
    const std::vector<VoxelChunk*> chunks = EarthTerrain::ChunksNear(pos, 7.0f);
    float removed = 0.0f;
    for (VoxelChunk* c : chunks) removed += c->RemoveTerrainDensity(pos, 7.0f, 2.0f, false, true);
    for (auto _ : state) {
        for (VoxelChunk* c : chunks) c->_updateChunk = true;
        world.generator->LateUpdate();
    }
    double triangles = 0;
    for (VoxelChunk* c : chunks) triangles += c->GetMesh()->IndexCount() / 3;
    state.counters["chunks"] = static_cast<double>(chunks.size());
    state.counters["removed"] = removed;
    state.counters["triangles"] = triangles;
}
BENCHMARK(BM_RebuildAfterABlast)->Unit(benchmark::kMicrosecond);

}  // namespace
