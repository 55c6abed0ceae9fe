#pragma once

// Marching cubes over the alive cells of a VoxelGrid: welded vertices (exact position equality),
// triangles in table order (clockwise seen from the air side, the engine's front), and per-vertex
// colours (0, 0, T, 1) where T is the temperature-grid value under the marched cell's key. Owned by
// a VoxelChunk; its buffers are cleared, not freed, for each build, so rebuilds allocate nothing
// once they have reached their largest size.

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/math/WeldKey.h"

namespace game {

class VoxelGrid;
class VoxelTemperatureGrid;

class VoxelMesher {
public:
    // Rebuilds _vertices, _vertColour and _triangles from the grid's current density.
    void Build(const VoxelGrid& grid, const VoxelTemperatureGrid& temperature);

    std::vector<engine::Vector3> _vertices;  // generator space
    std::vector<engine::Color> _vertColour;
    std::vector<uint32_t> _triangles;  // three per triangle
    int _vertsCount = 0;

private:
    void MarchCube(const VoxelGrid& grid, const VoxelTemperatureGrid& temperature, int index);
    // Index of the vertex at exactly this position, made (with colour temperature) if new.
    uint32_t VertForIndices(const engine::Vector3& position, float temperature);
    void ClearWelds();
    void GrowWelds();

    // Open-addressing table from position to vertex index; a slot is in use when its stamp equals
    // _weldStamp, so clearing costs one increment.
    struct WeldSlot {
        engine::WeldKey key{engine::Vector3{0.0f}};
        uint32_t vertex = 0;
        uint32_t stamp = 0;
    };
    std::vector<WeldSlot> _verticesDictionary;
    uint32_t _weldStamp = 0;
    float _cube[8] = {};
};

}  // namespace game
