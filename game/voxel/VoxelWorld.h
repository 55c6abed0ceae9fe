#pragma once

// What a voxel chunk asks of the world it belongs to: the coarse temperature grid it reads and
// writes, the protected box terrain removal leaves alone, the debris template it throws, the
// planet statistics its mass and heat go to, and the end-of-frame rebuild. The world generator implements it
// and hands itself to every chunk it spawns; being the chunks' parent object, it outlives them.

#include "game/voxel/TerrainRemoval.h"

namespace engine {
class Prefab;
}

namespace game {

class VoxelTemperatureGrid;

struct PlanetState;

class VoxelWorld {
public:
    virtual VoxelTemperatureGrid& Temperature() = 0;
    // The protected box as it stands now.
    virtual TerrainRemoval::ProtectedBox Protection() const = 0;
    // The template destroyed terrain turns into; null throws nothing.
    virtual const engine::Prefab* GetDebris() const = 0;
    // Where the terrain's mass and temperature changes are kept; null keeps none.
    virtual PlanetState* State() = 0;
    // Asks for this frame's end-of-frame rebuild of the chunks that set _updateChunk.
    virtual void QueueRebuild() = 0;

protected:
    ~VoxelWorld() = default;
};

}  // namespace game
