#include "game/voxel/VoxelGrid.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "game/voxel/LookupTables.h"
#include "game/voxel/VoxelShapes.h"
#include "game/voxel/VoxelTemperatureGrid.h"

namespace game {

using namespace engine;

void VoxelGrid::Allocate(int size) {
    _size = size;
    _density.assign(static_cast<size_t>(size + 1) * (size + 1) * (size + 1), 0.0f);
    _voxelAlive.reserve(static_cast<size_t>(size) * size * size);
}

Vector3Int VoxelGrid::GetIndexCoords(int index) const {
    const int row = _size + 1;
    const int x = index / (row * row);
    const int y = (index - x * row * row) / row;
    const int z = index - x * row * row - y * row;
    return {x, y, z};
}

Vector3Int VoxelGrid::TemperatureKey(const Vector3Int& p) const {
    const Vector3Int centre(Mathf::TruncToInt(_chunkCentre.x), Mathf::TruncToInt(_chunkCentre.y),
                            Mathf::TruncToInt(_chunkCentre.z));
    return centre + p - Vector3Int(1) - _coord;
}

void VoxelGrid::Populate(int shape, const Vector3& chunkPos, const Vector3Int& coord,
                         VoxelTemperatureGrid& temperature) {
    _chunkPos = chunkPos;
    _chunkCentre = chunkPos - Vector3(static_cast<float>(_size / 2));
    _coord = coord;
    _voxelAlive.clear();
    _mass = 0.0f;
    if (shape < 0 || shape >= VoxelShapes::kShapeCount) return;

    const int s = _size;
    size_t i = 0;
    for (int x = 0; x <= s; ++x) {
        for (int y = 0; y <= s; ++y) {
            for (int z = 0; z <= s; ++z, ++i) {
                const Vector3Int p(x, y, z);
                float d = 0.0f;
                bool glowing = false;
                VoxelShapes::Density(shape, _chunkCentre + Vector3(p), d, glowing);
                if (glowing && !temperature.Empty())
                    temperature.At(temperature.IndexOf(TemperatureKey(p))) = 1.0f;
                _density[i] = d;
                // The mass keeps the lowest-corner rule the death thresholds were tuned on.
                if (d <= kAliveDensity && x < s && y < s && z < s) _mass += 1.0f;
            }
        }
    }

    // A cell is meshed when any corner is near the surface: on a distance field the corners of
    // one cell differ by up to about 1.73, so judging by the lowest corner alone would leave
    // surface cells out (holes in the mesh and collider).
    int offsets[8];
    for (int k = 0; k < 8; ++k) {
        const Vector3Int& c = LookupTables::CornerTable[static_cast<size_t>(k)];
        offsets[k] = GetIndex(c.x, c.y, c.z);
    }
    for (int x = 0; x < s; ++x) {
        for (int y = 0; y < s; ++y) {
            for (int z = 0; z < s; ++z) {
                const int index = GetIndex(x, y, z);
                float lowest = _density[static_cast<size_t>(index)];
                for (int k = 1; k < 8; ++k)
                    lowest = std::min(lowest, _density[static_cast<size_t>(index + offsets[k])]);
                if (lowest <= kAliveDensity) _voxelAlive.push_back(index);
            }
        }
    }
}

}  // namespace game
