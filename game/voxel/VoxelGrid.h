#pragma once

// The density field of one voxel chunk: (s + 1)^3 grid points for s cells per edge, one float
// each (below 0.5 solid, 0.5 or more air; damage only ever raises it), the list of cells the
// mesher visits and the chunk's mass. Owned by its VoxelChunk; allocated once per chunk and
// refilled on every planet reset.
//
// Grid point (x, y, z), each 0..s, has the index (x * (s + 1) + y) * (s + 1) + z; cell (x, y, z),
// each 0..s-1, is the cube whose lowest corner is that point and carries its index. The
// generator-space position of point p is _chunkCentre + p.

#include <vector>

#include "engine/math/Vector.h"

namespace game {

class VoxelTemperatureGrid;

class VoxelGrid {
public:
    // A cell whose corners all lie above this density is never meshed (damage only raises it).
    static constexpr float kAliveDensity = 2.0f;

    // Sets the edge to `size` cells and zeroes every point.
    void Allocate(int size);

    // Fills the field with shape `shape` (VoxelShapes) for a chunk centred at chunkPos with grid
    // coordinate coord, and rebuilds the alive list and the mass. A cell is alive when the smallest
    // of its eight corner densities is at most kAliveDensity; the mass counts the cells whose lowest
    // corner is at most kAliveDensity. The pumpkin marks the temperature entries of its deep wall
    // hot. A shape index outside 0..6 writes nothing and leaves no cell alive.
    void Populate(int shape, const engine::Vector3& chunkPos, const engine::Vector3Int& coord,
                  VoxelTemperatureGrid& temperature);

    int GetIndex(int x, int y, int z) const { return (x * (_size + 1) + y) * (_size + 1) + z; }
    engine::Vector3Int GetIndexCoords(int index) const;
    // Key of grid point p into the temperature grid: trunc(_chunkCentre) + p - (1, 1, 1) - _coord.
    engine::Vector3Int TemperatureKey(const engine::Vector3Int& p) const;

    int _size = 0;
    std::vector<float> _density;
    engine::Vector3 _chunkPos{0.0f};     // centre of the chunk, generator space
    engine::Vector3 _chunkCentre{0.0f};  // position of grid point (0, 0, 0)
    engine::Vector3Int _coord{0};        // the chunk's coordinate in the generator's chunk grid
    std::vector<int> _voxelAlive;        // cells the mesher visits, in index order
    float _mass = 0.0f;                  // cells counted at the last population
};

}  // namespace game
