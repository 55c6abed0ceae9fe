#pragma once

// Turns the selected planet into destructible voxel terrain: a grid of VoxelChunk children centred
// on this object's origin, sized by the planet's voxel shape, a temperature grid filled from the
// planet's core-temperature bands, and the end-of-frame rebuild of every chunk damaged during the
// frame. One per planet-mode scene, driven by the planet controller (CreatePlanet on every set or
// reset, VoxelApocalypse when the planet is blown apart).
//
// Layouts by voxel shape index (chunk counts x, y, z and cells per chunk edge):
//   0 sphere, 1 hollow sphere  _type1Chunks  3 x 3 x 3 of 10
//   2 flat disc, 4 donut       _type2Chunks  5 x 3 x 5 of 10
//   3 snowman                  _type3Chunks  2 x 4 x 2 of 10
//   5 cube                     _type0Chunks  3 x 3 x 3 of 10
//   6 pumpkin                  _type6Chunks  1 x 1 x 1 of 30
// Each layout holds its whole shape, and leaves little enough air counted as mass that the
// planet dies by mass loss once most of its solid terrain is gone.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/core/PlanetObject.h"
#include "game/core/UpdateOrder.h"
#include "game/voxel/VoxelTemperatureGrid.h"
#include "game/voxel/VoxelWorld.h"

namespace engine {
class GameObject;
class Material;
class Prefab;
}  // namespace engine

namespace game {

class VoxelChunk;

class WorldGenerator : public engine::Component, public game::VoxelWorld {
public:
    // Gate of the end-of-frame rebuild: set by the planet controller with every planet and by
    // terrain removal when it touched a grid point; never cleared.
    static inline bool WorldGeneratorUpdate = false;
    // Every chunk of the current voxel world, in creation order. Emptied when a generator is
    // created.
    static inline std::vector<engine::Ref<VoxelChunk>> _voxelChunks;

    // ---- Scene data ----------------------------------------------------------------------------
    engine::Vector3Int _type0Chunks{3, 3, 3};
    engine::Vector3Int _type1Chunks{3, 3, 3};
    engine::Vector3Int _type2Chunks{5, 3, 5};
    engine::Vector3Int _type3Chunks{2, 4, 2};
    engine::Vector3Int _type6Chunks{1, 1, 1};
    // Marker object showing the protected box (optional).
    engine::Ref<engine::GameObject> _gridBox;
    // The debris templates destroyed terrain turns into (null until the scene provides them).
    const engine::Prefab* _debris = nullptr;
    const engine::Prefab* _machineDebris = nullptr;
    const engine::Prefab* _ghostDebris = nullptr;

    // ---- State ---------------------------------------------------------------------------------
    std::shared_ptr<engine::Material> _groundMaterial;
    int _boundsSize = 16;  // cells per chunk edge
    VoxelTemperatureGrid _temperature;
    // The protected box: while enabled, terrain removal leaves the grid points strictly inside
    // -gridSize / 2 < p < gridSize / 2 (generator space) alone.
    bool gridEnabled = true;
    engine::Vector3 gridSize{2.0f};
    int _voxelChunkCount = 0;
    int _planetType = -1;  // voxel shape of the world built; -1 before the first build
    engine::Vector3Int _numChunks{0};
    // The planet statistics the terrain keeps, whose current entry picks the debris template: the
    // planet controller's, handed to the generator at the controller's creation and taken back
    // when it goes. Null keeps none (and throws the ordinary debris).
    game::PlanetState* _planetState = nullptr;

    // Builds (or, for the same voxel shape, refills) the world for planet: loads its core material,
    // lays out and fills every chunk, meshes them, and adds their mass to the planet statistics
    // (which the caller has zeroed).
    void CreatePlanet(const PlanetObject* planet);
    // The debris template for the planet statistics' current entry.
    const engine::Prefab* GetDebris() const override;
    // Refills one chunk from scratch for the current shape.
    void UpdateChunkMesh(VoxelChunk& chunk);
    // Breaks every chunk's remaining solid terrain into flying debris.
    void VoxelApocalypse();
    // Handlers of the three grid sliders: the box extent on that axis becomes twice the value.
    void GridXUpdate(float value);
    void GridYUpdate(float value);
    void GridZUpdate(float value);
    // Switches the protected box off when no axis exceeds 2, else on, and scales the marker.
    void GridAxisUpdate();
    // True when generator-space point p lies inside the protected box while it is enabled.
    bool IsProtected(const engine::Vector3& p) const;

    // What the chunks ask of their world.
    VoxelTemperatureGrid& Temperature() override { return _temperature; }
    TerrainRemoval::ProtectedBox Protection() const override { return {gridEnabled, gridSize}; }
    game::PlanetState* State() override { return _planetState; }
    void QueueRebuild() override { WorldGeneratorUpdate = true; }

    // Centre of the chunk at coord, generator space.
    engine::Vector3 CentreFromCoord(const engine::Vector3Int& coord) const;

    void Awake() override;
    // The end-of-frame rebuild: remeshes every chunk flagged during the frame.
    void LateUpdate() override;
    // After every other late per-frame handler: damage from all of them lands in this frame's
    // rebuild.
    int LateUpdateOrder() const override { return game::UpdateOrder::kTerrainRebuild; }

private:
    void GenerateWorld(const PlanetObject& planet);
    void UpdateAllChunks();
    void GenerateTemperatureArray(const PlanetObject& planet);
    VoxelChunk* CreateVoxelChunk(const engine::Vector3Int& coord);
    // The chunk counts and cells per edge of a voxel shape; false for an unknown shape.
    bool LayoutFor(int voxelIndex, engine::Vector3Int& chunks, int& boundsSize) const;
};

}  // namespace game
