/*
 * Fills a dense box of temperatures from a planet's core bands and answers lookups by centred key.
 * Allocate must set the point counts first, since SetTemperature loops over them and FindIndex
 * checks keys against them. Both centre the box with the same integer halving, so the key a point
 * is computed from is also the key that finds it.
 */
#include "game/voxel/VoxelTemperatureGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace game {

using namespace engine;

void VoxelTemperatureGrid::Allocate(const Vector3Int& chunks, int boundsSize) {
    _points = chunks * (boundsSize + 1);
    _temperature.assign(static_cast<size_t>(_points.x) * _points.y * _points.z, 0.0f);
}

float VoxelTemperatureGrid::PointTemperature(const PlanetObject& planet, const Vector3Int& g, int y) {
    using Type = PlanetObject::PlanetType;
    const Vector3 gf(g);
    float t = 0.0f;
    const float d = Magnitude(gf + Vector3(1.5f));
    for (const PlanetObject::CoreTemp& band : planet.coreTemps) {
        const float r = band.range;
        if (r < 0.0f) {
            // A negative range heats from radius 15 - |r| outward (the bounds are reversed, so
            // the clamp yields 0 inside and exactly -r outside).
            t -= Mathf::Clamp(d - (15.0f - std::abs(r)), 0.0f, r) * band.temperature;
        } else {
            // Heat is flat within distance 1 of the centre, then falls by one band temperature per
            // unit to 0 at r. Range 8, temperature 0.5 and distance 3 add 5 * 0.5 = 2.5.
            t += Mathf::Clamp(r - d, 0.0f, r - 1.0f) * band.temperature;
        }
    }
    if (planet.planetType == Type::Flat) {
        if (y >= 10) t = 0.0f;
        const float e = Magnitude(gf + Vector3(2.5f));
        if (e > 19.0f) {
            t = -0.5f;
        } else if (e > 18.0f) {
            t = -0.25f;
        }
    }
    if (planet.planetType == Type::Donut) {
        const float h = Magnitude(Vector3(gf.x + 2.5f, 2.5f, gf.z + 2.5f));
        // Replaces the band total instead of adding to it. The sine peaks near h = 14.9, giving
        // 2.5, and the next line lowers that with height: 2 units off the middle plane costs 0.8.
        t = (std::sin(h / 5.0f - 1.4f) - 0.5f) * 5.0f;
        t = std::max(0.0f, t - (gf.y + 1.5f) * (gf.y + 1.5f) / 5.0f);
    }
    return t;
}

void VoxelTemperatureGrid::SetTemperature(const PlanetObject& planet) {
    if (planet.coreTemps.empty()) return;
    const Vector3Int half = _points / 2;
    size_t i = 0;
    for (int x = 0; x < _points.x; ++x) {
        for (int y = 0; y < _points.y; ++y) {
            for (int z = 0; z < _points.z; ++z) {
                // The loop nesting matches FindIndex's layout, z fastest, so a running counter is
                // enough.
                _temperature[i++] = PointTemperature(planet, Vector3Int(x, y, z) - half, y);
            }
        }
    }
}

int VoxelTemperatureGrid::FindIndex(const Vector3Int& key) const {
    // 33 points on an axis halve to 16, so valid keys there run from -16 to 16.
    const Vector3Int p = key + _points / 2;
    if (p.x < 0 || p.y < 0 || p.z < 0 || p.x >= _points.x || p.y >= _points.y || p.z >= _points.z) return -1;
    return (p.x * _points.y + p.y) * _points.z + p.z;
}

}  // namespace game
