/*
 * Ties one chunk's density field to its mesh, collider, colours and the planet's statistics. Spawn
 * must run first, since it creates the mesh and stores the world that the other steps rely on;
 * PopulateChunk then fills the field and builds the mesh through CreateMeshData and BuildMesh.
 * Damage changes the field and the statistics at once but only sets _updateChunk for the mesh, so
 * several hits can share one rebuild. Between rebuilds, LateUpdate fades the impact glow by
 * uploading colours alone.
 */
#include "game/voxel/VoxelChunk.h"

#include <cassert>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameController.h"
#include "game/core/Graphics.h"
#include "game/core/PlanetState.h"
#include "game/voxel/TerrainDebris.h"
#include "game/voxel/VoxelTemperatureGrid.h"
#include "game/voxel/VoxelWorld.h"

namespace game {

using namespace engine;
using game::PlanetState;
using game::TerrainDebris;

void VoxelChunk::Spawn(int size, game::VoxelWorld* worldGenerator) {
    assert(worldGenerator && size > 0);
    _worldGenerator = worldGenerator;
    GameObject& object = GetGameObject();
    // The layer comes first so that every collider enters the world on the body layer.
    object.SetLayer(GameController::kPlanetBodyLayer);
    // Components already on the object are reused, so a second Spawn adds no duplicates; the
    // trigger flag and box size are set only when the box is created here.
    BoxCollider* box = object.GetComponent<BoxCollider>();
    if (!box) {
        box = object.AddComponent<BoxCollider>();
        box->SetTrigger(true);
        box->SetSize(Vector3(static_cast<float>(size)));
    }
    _boxCollider = box;
    if (!_mesh) {
        _mesh = std::make_shared<Mesh>();
        // Indices of 16 bits can address at most 65,536 vertices, which limits how much surface
        // one chunk may produce.
        _mesh->SetIndexFormat(IndexFormat::UInt16);
    }
    MeshRenderer* renderer = object.GetComponent<MeshRenderer>();
    if (!renderer) renderer = object.AddComponent<MeshRenderer>();
    renderer->SetMesh(_mesh);
    _meshRenderer = renderer;
    MeshCollider* collider = object.GetComponent<MeshCollider>();
    if (!collider) collider = object.AddComponent<MeshCollider>();
    _meshCollider = collider;
    // The zeroed field counts as solid throughout, because 0 is below the surface value of 0.5,
    // until PopulateChunk fills it.
    _grid.Allocate(size);
}

void VoxelChunk::SetAppearance(std::shared_ptr<Material> mat) {
    _material = std::move(mat);
    // Spawn does not apply a stored material, so the renderer receives it only if this is called
    // after Spawn.
    if (MeshRenderer* renderer = _meshRenderer.Get()) renderer->SetSharedMaterial(_material);
}

void VoxelChunk::PopulateChunk(const Vector3& chunkPos, int planetType) {
    assert(_worldGenerator && "a chunk is populated only after Spawn");
    // An earlier population without mass leaves the chunk inactive; setting the flag here lets
    // CreateMeshData run and replace the old mesh.
    _chunkActive = true;
    if (BoxCollider* box = _boxCollider.Get()) box->SetCenter(chunkPos);
    _grid.Populate(planetType, chunkPos, _coord, _worldGenerator->Temperature());
    if (PlanetState* state = _worldGenerator->State()) {
        // Both totals gain the same amount here, but terrain removal lowers only _planetMass, so
        // _fullMass keeps the undamaged figure for comparison.
        state->_fullMass += _grid._mass;
        state->_planetMass += _grid._mass;
    }
    CreateMeshData();
}

void VoxelChunk::CreateMeshData() {
    if (!_chunkActive) return;
    assert(_worldGenerator);
    _mesher.Build(_grid, _worldGenerator->Temperature());
    BuildMesh();
}

void VoxelChunk::BuildMesh() {
    // The old triangles index the old vertices, so the mesh is emptied before new vertices go in;
    // triangles follow the vertices they refer to, and normals need both.
    _mesh->Clear();
    _mesh->SetIndexFormat(IndexFormat::UInt16);
    _mesh->SetVertices(_mesher._vertices);
    _mesh->SetTriangles(_mesher._triangles, 0);
    _mesh->RecalculateNormals();
    _mesh->SetColors(_mesher._vertColour);
    // The collider gets the mesh only after its vertices and triangles are complete.
    if (MeshCollider* collider = _meshCollider.Get()) collider->SetSharedMesh(_mesh);
    PaintImpacts();
    _chunkDamaged = false;
    // The mass is counted at population and damage does not alter it, so a heavily carved chunk
    // still remeshes. A chunk populated with no mass gets this one build, then ignores
    // CreateMeshData until it is populated again.
    _chunkActive = _grid._mass > 0.0f;
}

void VoxelChunk::PaintImpacts() {
    // The glow is painted over the mesher's own colour array and only colours are uploaded, so a
    // fade tick leaves geometry and collider alone.
    _impacts.Paint(_mesher._vertices, _mesher._vertColour);
    _mesh->SetColors(_mesher._vertColour);
}

void VoxelChunk::Impact(const Vector3& pos, float brushSize, float amplitude) {
    _impacts.Impact(pos, brushSize, amplitude);
}

void VoxelChunk::DestroyOrDisable() { GetGameObject().SetActive(false); }

void VoxelChunk::LateUpdate() {
    // A pending rebuild repaints anyway; the glow holds until then.
    if (_updateChunk) return;
    if (_wait <= 0.0f) {
        // Higher graphics levels tick more often with smaller steps: level 0 waits 0.2 / 15, about
        // 0.0133 s, and level 3 waits 0.2 / 60, about 0.0033 s. Decay receives the same interval,
        // and a frame runs at most one tick.
        _wait = 0.2f / (15.0f * static_cast<float>(Graphics::_graphicsLevel) + 15.0f);
        if (_impacts.Decay(_wait) && _mesh) PaintImpacts();
    }
    _wait -= Time::DeltaTime() * Time::TimeScale();
}

void VoxelChunk::ApocalypseDebris() {
    if (!_worldGenerator) return;
    const Prefab* debris = _worldGenerator->GetDebris();
    // Without debris templates in the scene the break-up throws nothing.
    if (!debris) return;
    constexpr int kBlock = 5;
    Random& random = Random::Instance();
    // Only whole blocks are visited: a size of 20 gives corners 0, 5, 10 and 15 on each axis, so
    // at most 64 pieces, while a size of 12 gives 0 and 5 and passes over the last two cells.
    for (int x = 0; x + kBlock <= _grid._size; x += kBlock) {
        for (int y = 0; y + kBlock <= _grid._size; y += kBlock) {
            for (int z = 0; z + kBlock <= _grid._size; z += kBlock) {
                if (_grid._density[static_cast<size_t>(_grid.GetIndex(x, y, z))] >= kTerrainSurface) continue;
                const Vector3 corner = Vector3(x, y, z) + _grid._chunkCentre;
                GameObject* piece = Instantiate(*debris, corner + 3.0f * random.InsideUnitSphere());
                TerrainDebris* rock = piece->GetComponent<TerrainDebris>();
                if (!rock) continue;
                rock->ChangeScale(1.0f);
                const VoxelTemperatureGrid& temperature = _worldGenerator->Temperature();
                const float t = temperature.Empty()
                                    ? 0.0f
                                    : temperature.At(temperature.IndexOf(_grid.TemperatureKey({x, y, z})));
                // Pieces start 2 above the ground's own entry, so they are given a raised
                // temperature even where the temperature grid is empty and t is 0.
                rock->SetTemperature(t + 2.0f);
                if (Rigidbody* body = rock->Body()) {
                    // The force runs from 150 to just under 650 and is centred on the origin of
                    // generator space, not on this chunk.
                    body->AddExplosionForce(static_cast<float>(random.RangeIntExclusive(-250, 250) + 400),
                                            Vectors::Zero, 20.0f);
                }
            }
        }
    }
}

TerrainRemoval::ProtectedBox VoxelChunk::Protection() const {
    // Before Spawn this returns a default box, which is disabled and so protects nothing.
    return _worldGenerator ? _worldGenerator->Protection() : TerrainRemoval::ProtectedBox{};
}

float VoxelChunk::RemoveTerrainDensity(const Vector3& pos, float brushSize, float amplitude, bool spawnDebris,
                                       bool impact) {
    assert(_worldGenerator && "terrain is removed only from a spawned chunk");
    PlanetState* state = _worldGenerator->State();
    // The chunk's share is withdrawn here and put back after Brush has updated _temp. With a
    // planet total of 10 and _temp going from 2 to 2.3, the total ends at 10.3; a return between
    // the two steps would lose the share.
    if (state) state->_planetTemp -= _temp;
    if (amplitude > 0.0f && impact) Impact(pos, brushSize, std::abs(amplitude));
    const TerrainRemoval::BrushResult result = TerrainRemoval::Brush(
        _grid, _worldGenerator->Temperature(), Protection(), pos, brushSize, amplitude, _temp);
    // The averages below divide by the removed count, so they are taken only when it is above
    // zero.
    if (result.removed > 0) {
        const float removed = static_cast<float>(result.removed);
        if (state) state->_planetMass -= removed;
        const int pieces = TerrainRemoval::DebrisCount(result.removed);
        if (spawnDebris && pieces > 0) {
            // positionSum holds grid coordinates, so its mean needs _chunkCentre added to become
            // the generator-space point the pieces are pushed from.
            SpawnDebris(pieces, pos, result.positionSum / removed + _grid._chunkCentre,
                        result.temperatureSum / removed, brushSize);
        }
    }
    if (state) state->_planetTemp += _temp;
    // A touched point is enough, even with nothing removed, because temperature alone changes the
    // vertex colours.
    if (result.touched) {
        _updateChunk = true;
        _worldGenerator->QueueRebuild();
    }
    return static_cast<float>(result.removed);
}

bool VoxelChunk::RemoveTerrain(const Vector3& pos, float brushSize, float amplitude, bool spawnDebris,
                               bool impact) {
    // A cooling or zero brush gives false, since it turns no point to air, yet it may still have
    // requested a rebuild.
    return RemoveTerrainDensity(pos, brushSize, amplitude, spawnDebris, impact) > 0.0f;
}

bool VoxelChunk::RemoveTerrainGauss(const Vector3& pos, const Vector3& gaussPoint, float maxDistance, float,
                                    float, bool, bool) {
    // The temperature grid is not passed on, so a beam cut leaves _temp and _planetTemp unchanged.
    const int removed = TerrainRemoval::GaussCut(_grid, Protection(), pos, gaussPoint, maxDistance);
    PlanetState* state = _worldGenerator ? _worldGenerator->State() : nullptr;
    if (removed > 0 && state) state->_planetMass -= static_cast<float>(removed);
    _updateChunk = true;
    return true;
}

bool VoxelChunk::TakeBlast(const game::Blast& blast, const Collider* through) {
    // The object carries a mesh collider as well, so a blast reported through both would otherwise
    // carve twice.
    if (!through || !through->IsTrigger()) return false;
    return RemoveTerrain(blast.centre, blast.BrushSize(), blast.amplitude, blast.spawnDebris,
                         blast.paintImpacts);
}

void VoxelChunk::SpawnDebris(int amount, const Vector3& pos, const Vector3& massCentre, float averageTemp,
                             float range) {
    const Prefab* debris = _worldGenerator ? _worldGenerator->GetDebris() : nullptr;
    // Without debris templates in the scene nothing is thrown.
    if (!debris) return;
    constexpr int kAttempts = 10;
    constexpr float kClearance = 2.0f;
    constexpr float kPush = 500.0f;
    // Without a game controller every layer counts as in the way.
    const uint32_t mask = GameController::Control ? GameController::Control->_bodyMask : kAllLayers;
    Random& random = Random::Instance();
    for (int piece = 0; piece < amount; ++piece) {
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            // The random offset reaches half the range: a range of 4 keeps candidates within 2
            // units of pos.
            const Vector3 candidate = pos + (range * 0.5f) * random.InsideUnitSphere();
            _debrisCheck.fill(nullptr);
            // One result slot is enough, because only the presence of an obstacle matters; an
            // occupied spot uses up one of the piece's tries.
            if (Physics::OverlapSphere(candidate, kClearance, _debrisCheck, mask, false) > 0) continue;
            GameObject* object = Instantiate(*debris, candidate);
            if (TerrainDebris* rock = object->GetComponent<TerrainDebris>()) {
                rock->SetTemperature(averageTemp);
                if (Rigidbody* body = rock->Body()) body->AddExplosionForce(kPush, massCentre, range);
            }
            // Once a piece is placed its remaining tries are dropped, so each pass of the outer
            // loop creates at most one.
            break;
        }
    }
}

}  // namespace game
