// Voxel terrain hot paths: building the Earth's terrain (every chunk filled, meshed and given its
// collider), the end-of-frame rebuild of 8 damaged chunks with their colliders, and the parts of
// that rebuild on their own (marching cubes and welding; the collider).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Mesh.h"
#include "game/core/PlanetObject.h"
#include "game/core/PlanetState.h"
#include "game/voxel/VoxelChunk.h"
#include "game/voxel/VoxelGrid.h"
#include "game/voxel/VoxelMesher.h"
#include "game/voxel/VoxelTemperatureGrid.h"
#include "game/voxel/WorldGenerator.h"

namespace {

using namespace engine;
using namespace game;

// A planet-mode world with physics and a generator, holding the Earth's voxel terrain.
struct EarthWorld {
    EarthWorld() {
        runtime.AddSystem(std::make_unique<PhysicsSystem>());
        SceneManager::Register("VoxelBench",
                               [](Scene& s) { s.CreateGameObject("World")->AddComponent<WorldGenerator>(); });
        runtime.Start("VoxelBench");
        generator = GameObject::Find("World")->GetComponent<WorldGenerator>();
        earth.voxelIndex = 0;
        earth.voxelMaterial = "Earth";
        earth.coreTemps = {{1.0f, 8.0f}, {-0.5f, -3.0f}};
        Build();
    }
    void Build() {
        planet = {};
        generator->_planetState = &planet;
        generator->CreatePlanet(&earth);
    }
    // The chunks with the most triangles first.
    std::vector<VoxelChunk*> LargestChunks(size_t count) const {
        std::vector<VoxelChunk*> chunks;
        for (const auto& c : WorldGenerator::_voxelChunks) chunks.push_back(c.Get());
        std::sort(chunks.begin(), chunks.end(), [](VoxelChunk* a, VoxelChunk* b) {
            return a->GetMesh()->IndexCount() > b->GetMesh()->IndexCount();
        });
        chunks.resize(count);
        return chunks;
    }
    static double Triangles(const std::vector<VoxelChunk*>& chunks) {
        double n = 0;
        for (VoxelChunk* c : chunks) n += c->GetMesh()->IndexCount() / 3;
        return n;
    }

    Runtime runtime;
    WorldGenerator* generator = nullptr;
    PlanetObject earth;
    game::PlanetState planet;
};

// A planet reset: the same 27 chunks refilled, remeshed and their colliders rebuilt.
void BM_EarthTerrainBuild(benchmark::State& state) {
    EarthWorld world;
    for (auto _ : state) world.Build();
    state.counters["chunks"] = world.generator->_voxelChunkCount;
    state.counters["triangles"] = EarthWorld::Triangles(world.LargestChunks(27));
}
BENCHMARK(BM_EarthTerrainBuild)->Unit(benchmark::kMillisecond);

// The first build of a shape: chunk objects, components and arrays made anew as well.
void BM_EarthTerrainFirstBuild(benchmark::State& state) {
    EarthWorld world;
    for (auto _ : state) {
        state.PauseTiming();
        world.generator->_planetType = -1;
        state.ResumeTiming();
        world.Build();
        state.PauseTiming();
        world.runtime.Frame(1.0f / 60.0f);  // frees the chunks the build destroyed
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EarthTerrainFirstBuild)->Unit(benchmark::kMillisecond);

// The end-of-frame rebuild of the 8 chunks with the largest meshes.
void BM_Rebuild8Chunks(benchmark::State& state) {
    EarthWorld world;
    const std::vector<VoxelChunk*> chunks = world.LargestChunks(8);
    WorldGenerator::WorldGeneratorUpdate = true;
    for (auto _ : state) {
        for (VoxelChunk* c : chunks) c->_updateChunk = true;
        world.generator->LateUpdate();
    }
    state.counters["triangles"] = EarthWorld::Triangles(chunks);
}
BENCHMARK(BM_Rebuild8Chunks)->Unit(benchmark::kMicrosecond);

// Marching cubes with welding alone for the same 8 chunks (no mesh upload, no collider).
void BM_March8Chunks(benchmark::State& state) {
    EarthWorld world;
    const std::vector<VoxelChunk*> chunks = world.LargestChunks(8);
    VoxelMesher mesher;
    for (auto _ : state) {
        for (VoxelChunk* c : chunks) {
            mesher.Build(c->Grid(), world.generator->_temperature);
            benchmark::DoNotOptimize(mesher._triangles.data());
        }
    }
}
BENCHMARK(BM_March8Chunks)->Unit(benchmark::kMicrosecond);

// The mesh colliders of the same 8 chunks rebuilt from their current meshes.
void BM_Colliders8Chunks(benchmark::State& state) {
    EarthWorld world;
    const std::vector<VoxelChunk*> chunks = world.LargestChunks(8);
    for (auto _ : state) {
        for (VoxelChunk* c : chunks) c->_meshCollider->Rebuild();
    }
}
BENCHMARK(BM_Colliders8Chunks)->Unit(benchmark::kMicrosecond);

}  // namespace
