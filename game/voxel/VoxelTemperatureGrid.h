#pragma once

// The coarse temperature grid of a voxel world: one float per point, b + 1 points per chunk edge
// (neighbouring chunks do not share points), in the planet's core-temperature units (positive is
// hot). Point (x, y, z) has the index (x * Ny + y) * Nz + z and the key
// (x - Nx / 2, y - Ny / 2, z - Nz / 2); chunks look points up by keys computed from their cell
// positions. The key-to-index mapping is a dense box, so it is computed rather than stored in a
// hash map; a key outside the box selects entry 0, as a missing key does.
//
// Owned by the world generator; chunks read and write entries while they fill and mesh.

#include <span>
#include <vector>

#include "engine/math/Vector.h"
#include "game/core/PlanetObject.h"

namespace game {

class VoxelTemperatureGrid {
public:
    // Sizes the grid for chunk counts `chunks` of edge `boundsSize` cells and zeroes every entry
    // (also when the planet lists no core temperatures, so a grid always matches the layout).
    void Allocate(const engine::Vector3Int& chunks, int boundsSize);
    // Recomputes every entry from the planet's bands and type overrides, in place. Does nothing
    // when the planet lists no core temperatures (the entries keep their values).
    void SetTemperature(const PlanetObject& planet);

    // Temperature of one point from the bands and overrides, for a point with loop indices
    // (x, y, z) and key g.
    static float PointTemperature(const PlanetObject& planet, const engine::Vector3Int& g, int y);

    // Index of the entry with this key, or -1 when the key lies outside the grid.
    int FindIndex(const engine::Vector3Int& key) const;
    // Index of the entry with this key; entry 0 when the key lies outside the grid.
    int IndexOf(const engine::Vector3Int& key) const {
        const int i = FindIndex(key);
        return i < 0 ? 0 : i;
    }
    // The temperature under a key, or 0 when the key lies outside the grid (new mesh vertices).
    float ValueOr0(const engine::Vector3Int& key) const {
        const int i = FindIndex(key);
        return i < 0 ? 0.0f : _temperature[static_cast<size_t>(i)];
    }

    bool Empty() const { return _temperature.empty(); }
    const engine::Vector3Int& Points() const { return _points; }
    std::span<float> Values() { return _temperature; }
    std::span<const float> Values() const { return _temperature; }
    float& At(int index) { return _temperature[static_cast<size_t>(index)]; }
    float At(int index) const { return _temperature[static_cast<size_t>(index)]; }

private:
    engine::Vector3Int _points{0};  // Nx, Ny, Nz
    std::vector<float> _temperature;
};

}  // namespace game
