/*
 * Builds a planet's terrain as a box of chunks and keeps their meshes current. CreatePlanet loads
 * the material, lets GenerateWorld prepare the temperature grid and the chunks, then populates
 * each chunk. A changed voxel shape replaces the chunks and the grid, while the same shape reuses
 * both. Later damage arrives as flags on the chunks plus a shared gate, which LateUpdate turns
 * into remeshing. The chunk list is static while the chunk count belongs to one generator, so
 * loops over the list are bounded by both.
 */
#include "game/voxel/WorldGenerator.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "game/core/PlanetMaterials.h"
#include "game/core/PlanetState.h"
#include "game/voxel/VoxelChunk.h"

namespace game {

using namespace engine;

void WorldGenerator::Awake() {
    _voxelChunks.clear();
    gridSize = Vector3(2.0f);
}

void WorldGenerator::CreatePlanet(const PlanetObject* planet) {
    assert(planet);
    // Loaded before the world is generated, because new chunks copy the material pointer and
    // existing ones receive it there.
    _groundMaterial = PlanetMaterials::Load(std::string(PlanetMaterials::kCorePath) + planet->voxelMaterial);
    GenerateWorld(*planet);
    // Runs last: populating needs the chunks, and meshing colours vertices from the temperature
    // grid.
    UpdateAllChunks();
}

bool WorldGenerator::LayoutFor(int voxelIndex, Vector3Int& chunks, int& boundsSize) const {
    boundsSize = 10;
    switch (voxelIndex) {
        case 0:
        case 1:
            chunks = _type1Chunks;
            return true;
        case 2:
        case 4:
            chunks = _type2Chunks;
            return true;
        case 3:
            chunks = _type3Chunks;
            return true;
        case 5:
            chunks = _type0Chunks;
            return true;
        case 6:
            chunks = _type6Chunks;
            boundsSize = 30;
            return true;
        default:
            return false;
    }
}

void WorldGenerator::GenerateWorld(const PlanetObject& planet) {
    // Same shape: layout and chunks stay, and only the temperatures are recomputed, as two planets
    // can share a shape but differ in their bands.
    if (planet.voxelIndex == _planetType) {
        _temperature.SetTemperature(planet);
    } else {
        _planetType = planet.voxelIndex;
        for (const Ref<VoxelChunk>& chunk : _voxelChunks) {
            if (VoxelChunk* c = chunk.Get()) Destroy(&c->GetGameObject());
        }
        // Drops the references to the destroyed chunks, so the coordinate search below finds none
        // of them and a full new set is created.
        _voxelChunks.clear();
        Vector3Int chunks;
        if (LayoutFor(_planetType, chunks, _boundsSize)) _numChunks = chunks;
        GenerateTemperatureArray(planet);
    }

    // k counts coordinates in the order chunks are appended, so after a clear the chunk created
    // for a coordinate lands at index k.
    size_t k = 0;
    for (int x = 0; x < _numChunks.x; ++x) {
        for (int y = 0; y < _numChunks.y; ++y) {
            for (int z = 0; z < _numChunks.z; ++z, ++k) {
                const Vector3Int coord(x, y, z);
                const bool exists =
                    std::any_of(_voxelChunks.begin(), _voxelChunks.end(),
                                [&](const Ref<VoxelChunk>& c) { return c && c->_coord == coord; });
                if (!exists) {
                    _voxelChunks.push_back(CreateVoxelChunk(coord));
                    _voxelChunks[k]->Spawn(_boundsSize, this);
                }
                // Applied to reused chunks as well, since the material can change while the shape
                // does not.
                if (VoxelChunk* chunk = _voxelChunks[k].Get()) chunk->SetAppearance(_groundMaterial);
            }
        }
    }
    _voxelChunkCount = static_cast<int>(_voxelChunks.size());
}

void WorldGenerator::GenerateTemperatureArray(const PlanetObject& planet) {
    // Every layout gets a zeroed grid of its own size, so chunks never read the grid of another
    // layout, even for a planet without core temperatures.
    _temperature.Allocate(_numChunks, _boundsSize);
    // Must follow Allocate, which sets the point counts and zeroes the entries. A planet without
    // bands keeps those zeros.
    _temperature.SetTemperature(planet);
}

VoxelChunk* WorldGenerator::CreateVoxelChunk(const Vector3Int& coord) {
    GameObject* object =
        GameObject::Create("Chunk (" + std::to_string(coord.x) + ", " + std::to_string(coord.y) + ", " +
                               std::to_string(coord.z) + ")",
                           &GetTransform());
    VoxelChunk* chunk = object->AddComponent<VoxelChunk>();
    chunk->_coord = coord;
    chunk->_material = _groundMaterial;
    chunk->_worldGenerator = this;
    return chunk;
}

void WorldGenerator::UpdateAllChunks() {
    for (const Ref<VoxelChunk>& chunk : _voxelChunks) {
        if (VoxelChunk* c = chunk.Get()) UpdateChunkMesh(*c);
    }
}

void WorldGenerator::UpdateChunkMesh(VoxelChunk& chunk) {
    chunk.PopulateChunk(CentreFromCoord(chunk._coord), _planetType);
}

Vector3 WorldGenerator::CentreFromCoord(const Vector3Int& coord) const {
    const float b = static_cast<float>(_boundsSize);
    const Vector3 n(_numChunks);
    // Shifts the box so that its middle is the origin. With 10 cells per edge, 3 chunks have
    // centres at -10, 0 and 10, and 2 chunks at -5 and 5.
    return b * Vector3(coord) - b * n / 2.0f + Vector3(b / 2.0f);
}

const Prefab* WorldGenerator::GetDebris() const {
    using Type = PlanetObject::PlanetType;
    const PlanetObject* planet = _planetState ? _planetState->_currentPlanetStatic : nullptr;
    if (!planet) return _debris;
    if (planet->planetType == Type::Shielded) return _machineDebris;
    // A NoShell planet throws ghost debris unless its shape is 6, which keeps the ordinary
    // template.
    if (planet->planetType != Type::NoShell || planet->voxelIndex == 6) return _debris;
    return _ghostDebris;
}

void WorldGenerator::VoxelApocalypse() {
    const size_t count = std::min(static_cast<size_t>(_voxelChunkCount), _voxelChunks.size());
    for (size_t i = 0; i < count; ++i) {
        // A reference can outlive its chunk, so empty ones are skipped.
        if (VoxelChunk* chunk = _voxelChunks[i].Get()) chunk->ApocalypseDebris();
    }
}

void WorldGenerator::GridXUpdate(float value) {
    gridSize.x = value * 2.0f;
    GridAxisUpdate();
}

void WorldGenerator::GridYUpdate(float value) {
    gridSize.y = value * 2.0f;
    GridAxisUpdate();
}

void WorldGenerator::GridZUpdate(float value) {
    gridSize.z = value * 2.0f;
    GridAxisUpdate();
}

void WorldGenerator::GridAxisUpdate() {
    GameObject* box = _gridBox.Get();
    // At extent 2 or less on every axis the box counts as absent. A single axis above 2 switches
    // it on, even if the others are still at 2 or below.
    if (gridSize.x <= 2.0f && gridSize.y <= 2.0f && gridSize.z <= 2.0f) {
        gridEnabled = false;
        if (box) box->SetActive(false);
        return;
    }
    gridEnabled = true;
    if (box) {
        box->SetActive(true);
        // The marker is 2 smaller than the extent, and the 0.1 floor keeps it from collapsing to
        // zero or turning negative on a small axis. Extent 6 gives scale 4.
        box->GetTransform().SetLocalScale(Vector3(std::max(gridSize.x - 2.0f, 0.1f),
                                                  std::max(gridSize.y - 2.0f, 0.1f),
                                                  std::max(gridSize.z - 2.0f, 0.1f)));
    }
}

bool WorldGenerator::IsProtected(const Vector3& p) const {
    const Vector3 half = gridSize / 2.0f;
    // The comparisons are strict, so points on the faces are not protected. Extent 6 covers the
    // whole-number coordinates -2 to 2, a span of 4 that matches the marker's scale.
    return gridEnabled && p.x > -half.x && p.x < half.x && p.y > -half.y && p.y < half.y && p.z > -half.z &&
           p.z < half.z;
}

void WorldGenerator::LateUpdate() {
    if (!WorldGeneratorUpdate) return;
    const size_t count = std::min(static_cast<size_t>(_voxelChunkCount), _voxelChunks.size());
    for (size_t i = 0; i < count; ++i) {
        VoxelChunk* chunk = _voxelChunks[i].Get();
        // The gate stays open once set, so this per-chunk flag is what limits the work to chunks
        // that asked for a rebuild.
        if (!chunk || !chunk->_updateChunk) continue;
        chunk->CreateMeshData();
        // Lowered once the mesh is made, so the chunk is not meshed again next frame unless
        // something flags it anew.
        chunk->_updateChunk = false;
    }
}

}  // namespace game
