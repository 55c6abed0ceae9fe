/*
 * Turns grid density into a triangle mesh by marching each alive cell and sharing vertices between
 * cells. Build empties the output and the weld table, then MarchCube passes a cell's edge
 * crossings to VertForIndices and stores the indices it returns. The vertex count serves both as
 * the next index and as the table's load, so it must grow in step with the vertex and colour
 * buffers.
 */
#include "game/voxel/VoxelMesher.h"

#include "engine/math/Mathf.h"
#include "game/voxel/LookupTables.h"
#include "game/voxel/VoxelGrid.h"
#include "game/voxel/VoxelShapes.h"
#include "game/voxel/VoxelTemperatureGrid.h"

namespace game {

using namespace engine;

namespace {
// Must be a power of two: slots are picked with size - 1 as a bit mask, and doubling keeps that
// valid.
constexpr size_t kFirstWeldCapacity = 1024;
}

void VoxelMesher::Build(const VoxelGrid& grid, const VoxelTemperatureGrid& temperature) {
    _vertices.clear();
    _vertColour.clear();
    _triangles.clear();
    _vertsCount = 0;
    ClearWelds();
    for (const int index : grid._voxelAlive) MarchCube(grid, temperature, index);
}

void VoxelMesher::MarchCube(const VoxelGrid& grid, const VoxelTemperatureGrid& temperature, int index) {
    const Vector3Int p = grid.GetIndexCoords(index);
    int configuration = 0;
    for (int k = 0; k < 8; ++k) {
        const Vector3Int c = p + LookupTables::CornerTable[static_cast<size_t>(k)];
        _cube[k] = grid._density[static_cast<size_t>(grid.GetIndex(c.x, c.y, c.z))];
        // A set bit marks a corner in air, so 0 is a fully solid cell and 255 a fully empty one;
        // neither has a surface to mesh.
        if (VoxelShapes::kTerrainSurface < _cube[k]) configuration |= 1 << k;
    }
    if (configuration == 0 || configuration == 255) return;

    const Vector3Int centre(Mathf::TruncToInt(grid._chunkCentre.x), Mathf::TruncToInt(grid._chunkCentre.y),
                            Mathf::TruncToInt(grid._chunkCentre.z));
    const float cellTemperature = temperature.ValueOr0(p + centre - grid._coord);
    const Vector3 origin(p);
    for (const int edge : LookupTables::TriangleTable[static_cast<size_t>(configuration)]) {
        const int a = LookupTables::EdgeIndexes[edge][0];
        const int b = LookupTables::EdgeIndexes[edge][1];
        const float va = _cube[a];
        const float vb = _cube[b];
        const Vector3 pa = origin + Vector3(LookupTables::CornerTable[static_cast<size_t>(a)]);
        const Vector3 pb = origin + Vector3(LookupTables::CornerTable[static_cast<size_t>(b)]);
        // Fraction of the way from a to b where density crosses 0.5: va -1 and vb 1 give 1.5 / 2 =
        // 0.75. Equal corners would divide by zero, so they take the midpoint.
        const float t =
            vb - va == 0.0f ? VoxelShapes::kTerrainSurface : (VoxelShapes::kTerrainSurface - va) / (vb - va);
        _triangles.push_back(VertForIndices(pa + (pb - pa) * t + grid._chunkCentre, cellTemperature));
    }
}

uint32_t VoxelMesher::VertForIndices(const Vector3& position, float temperature) {
    // Keeps the table at most half full, so the probe below is sure to reach a free slot and end.
    // 1024 slots double once 512 vertices exist. This must precede the mask, which depends on the
    // size.
    if ((static_cast<size_t>(_vertsCount) + 1) * 2 > _verticesDictionary.size()) GrowWelds();
    const WeldKey key(position);
    const size_t mask = _verticesDictionary.size() - 1;
    for (size_t slot = key.Hash() & mask;; slot = (slot + 1) & mask) {
        WeldSlot& s = _verticesDictionary[slot];
        if (s.stamp != _weldStamp) {
            s = {key, static_cast<uint32_t>(_vertsCount), _weldStamp};
            _vertices.push_back(position);
            // The first cell to reach a shared vertex sets its blue; later cells reuse it
            // unchanged.
            _vertColour.emplace_back(0.0f, 0.0f, temperature, 1.0f);
            return static_cast<uint32_t>(_vertsCount++);
        }
        if (s.key == key) return s.vertex;
    }
}

void VoxelMesher::ClearWelds() {
    if (_verticesDictionary.empty()) _verticesDictionary.resize(kFirstWeldCapacity);
    if (++_weldStamp == 0) {
        // The stamp wrapped: old slots could read as current, so forget them for real.
        for (WeldSlot& s : _verticesDictionary) s.stamp = 0;
        _weldStamp = 1;
    }
}

void VoxelMesher::GrowWelds() {
    _verticesDictionary.assign(_verticesDictionary.size() * 2, WeldSlot{});
    _weldStamp = 1;
    const size_t mask = _verticesDictionary.size() - 1;
    // Stored positions are already distinct, so no key comparison is needed, and keeping v as the
    // index leaves _triangles valid.
    for (int v = 0; v < _vertsCount; ++v) {
        const WeldKey key(_vertices[static_cast<size_t>(v)]);
        size_t slot = key.Hash() & mask;
        while (_verticesDictionary[slot].stamp == _weldStamp) slot = (slot + 1) & mask;
        _verticesDictionary[slot] = {key, static_cast<uint32_t>(v), _weldStamp};
    }
}

}  // namespace game
