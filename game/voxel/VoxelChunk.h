#pragma once

// One cubic block of a destructible voxel planet: its density field, the marching-cubes mesh on a
// renderer and a mesh collider, a trigger box through which weapons find it (physics layer 10), and
// the vertex colours (blue: temperature, red: the fading impact glow), and the damage operations
// weapons carve, heat and cool it with (each changes only this chunk's grid points).
//
// Created, spawned, populated and rebuilt only by the WorldGenerator that owns it (its parent
// object), which hands itself to the chunk at spawn as the chunk's VoxelWorld: the temperature
// grid, the protected box, the debris template and the planet statistics come from there. Reused
// across planet resets with the same voxel shape. Damage (terrain removal) raises the density
// through Grid(), sets _updateChunk and queues the world's rebuild, and the generator remeshes the
// chunk once at the end of that frame. Blasts reach the chunk through its trigger box. All
// positions are in the generator's local space.

#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/core/Blast.h"
#include "game/voxel/TerrainRemoval.h"
#include "game/voxel/VoxelGrid.h"
#include "game/voxel/VoxelImpactGlow.h"
#include "game/voxel/VoxelMesher.h"

namespace engine {
class BoxCollider;
class Collider;
class Material;
class Mesh;
class MeshCollider;
class MeshRenderer;
}  // namespace engine

namespace game {

class VoxelWorld;

class VoxelChunk : public engine::Component, public game::BlastTarget {
public:
    static constexpr float kTerrainSurface = 0.5f;

    // One-time set-up on the chunk's object: the world it belongs to, trigger box of edge `size`,
    // mesh (16-bit indices), renderer and mesh collider, layer 10, a zeroed density field of
    // (size + 1)^3 points.
    void Spawn(int size, game::VoxelWorld* worldGenerator);
    void SetAppearance(std::shared_ptr<engine::Material> mat);
    // Refills the field with voxel shape planetType around chunkPos and remeshes. Adds the chunk's
    // mass to the planet statistics' _fullMass and _planetMass.
    void PopulateChunk(const engine::Vector3& chunkPos, int planetType);
    // Remeshes from the current density (mesh, normals, colours, collider, glow). Does nothing
    // while the chunk is inactive (it had no mass at its last population).
    void CreateMeshData();
    // Records an impact glow at pos of radius brushSize (terrain removal calls it).
    void Impact(const engine::Vector3& pos, float brushSize, float amplitude);
    // Deactivates the chunk's object.
    void DestroyOrDisable();
    // The planet's break-up: throws one debris piece from each 5 x 5 x 5 block whose lowest corner
    // is solid (the terrain itself is left as it is).
    void ApocalypseDebris();

    // ---- Terrain removal (callers find the chunk through its trigger box) ------------------------
    // The spherical brush of radius brushSize at pos (TerrainRemoval::Brush): a positive amplitude
    // carves and heats, a negative one cools, zero only touches. Keeps _temp and the planet
    // statistics' _planetTemp and _planetMass, records an impact glow when impact is set
    // (positive amplitude only), throws a debris piece per 7.5 removed points when spawnDebris is
    // set, and queues the end-of-frame rebuild when any point was touched. Returns the number of
    // points turned from solid to air.
    float RemoveTerrainDensity(const engine::Vector3& pos, float brushSize, float amplitude, bool spawnDebris,
                               bool impact);
    // The brush above; true when it removed any point.
    bool RemoveTerrain(const engine::Vector3& pos, float brushSize, float amplitude, bool spawnDebris,
                       bool impact);
    // The beam's thin tunnel along the ray from gaussPoint through pos, up to maxDistance from pos
    // (TerrainRemoval::GaussCut). Lowers the planet's _planetMass by what it removed and queues
    // this chunk's rebuild; brushSize, amplitude, spawnDebris and impact are accepted for the
    // callers' sake and have no effect. Always true.
    bool RemoveTerrainGauss(const engine::Vector3& pos, const engine::Vector3& gaussPoint, float maxDistance,
                            float brushSize, float amplitude, bool spawnDebris, bool impact);

    // A blast through the trigger box carves the brush of the blast's kind (RemoveTerrain with the
    // blast's amplitude, debris and glow settings); through any other collider it does nothing.
    bool TakeBlast(const game::Blast& blast, const engine::Collider* through) override;

    // The glow decay tick (paused while a rebuild is pending).
    void LateUpdate() override;

    VoxelGrid& Grid() { return _grid; }
    const VoxelGrid& Grid() const { return _grid; }
    const VoxelMesher& Mesher() const { return _mesher; }
    const std::shared_ptr<engine::Mesh>& GetMesh() const { return _mesh; }
    float Mass() const { return _grid._mass; }
    int AliveVoxels() const { return static_cast<int>(_grid._voxelAlive.size()); }

    VoxelImpactGlow _impacts;
    engine::Vector3Int _coord{0};
    std::shared_ptr<engine::Mesh> _mesh;
    std::shared_ptr<engine::Material> _material;
    // The world that spawned the chunk (its generator); null before Spawn.
    game::VoxelWorld* _worldGenerator = nullptr;
    bool _chunkActive = false;
    bool _chunkDamaged = false;
    // Rebuild request, served by the generator at the end of the frame.
    bool _updateChunk = false;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    engine::Ref<engine::MeshCollider> _meshCollider;
    engine::Ref<engine::BoxCollider> _boxCollider;
    // Countdown to the next glow decay tick, seconds of game time.
    float _wait = 0.0f;
    // Running sum of the temperature changes made through this chunk.
    float _temp = 0.0f;

private:
    void BuildMesh();
    void PaintImpacts();
    TerrainRemoval::ProtectedBox Protection() const;
    // Throws amount pieces from the world's debris template at free spots (nothing on the
    // game controller's body mask within 2 units) up to range / 2 from pos, each pushed away from
    // massCentre; a piece that finds no free spot in 10 tries is not thrown.
    void SpawnDebris(int amount, const engine::Vector3& pos, const engine::Vector3& massCentre,
                     float averageTemp, float range);

    // The debris spot test's one-slot result buffer.
    std::array<engine::Collider*, 1> _debrisCheck{};

    VoxelGrid _grid;
    VoxelMesher _mesher;
};

}  // namespace game
