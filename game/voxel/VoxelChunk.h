#pragma once

// One cubic block of a destructible voxel planet: its density field, the marching-cubes mesh on a
// renderer and a mesh collider, a trigger box through which weapons find it (physics layer 10), and
// the vertex colours (blue: temperature, red: the fading impact glow).
//
// Created, spawned, populated and rebuilt only by the WorldGenerator that owns it (its parent
// object); reused across planet resets with the same voxel shape. Damage (terrain removal) raises
// the density through Grid(), sets _updateChunk and WorldGenerator::WorldGeneratorUpdate, and the
// generator remeshes the chunk once at the end of that frame. All positions are in the generator's
// local space.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/voxel/VoxelGrid.h"
#include "game/voxel/VoxelImpactGlow.h"
#include "game/voxel/VoxelMesher.h"

namespace engine {
class BoxCollider;
class Material;
class Mesh;
class MeshCollider;
class MeshRenderer;
}  // namespace engine

class WorldGenerator;

class VoxelChunk : public engine::Component {
public:
    static constexpr float kTerrainSurface = 0.5f;

    // One-time set-up on the chunk's object: trigger box of edge `size`, mesh (16-bit indices),
    // renderer and mesh collider, layer 10, a zeroed density field of (size + 1)^3 points.
    void Spawn(int size, WorldGenerator* worldGenerator);
    void SetAppearance(std::shared_ptr<engine::Material> mat);
    // Refills the field with voxel shape planetType around chunkPos and remeshes. Adds the chunk's
    // mass to PlanetController::_fullMass and _planetMass.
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
    engine::Ref<WorldGenerator> _worldGenerator;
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

    VoxelGrid _grid;
    VoxelMesher _mesher;
};
