#pragma once

// Hash for integer grid coordinates, so std::unordered_map<Vector3Int, T, Vector3IntHash> works.
// Neighbouring coordinates (chunk and voxel grids) spread over all bits of the result.

#include <cstddef>
#include <cstdint>

#include "engine/math/Vector.h"

namespace engine {

struct Vector3IntHash {
    size_t operator()(const Vector3Int& v) const noexcept {
        uint64_t h = static_cast<uint64_t>(static_cast<uint32_t>(v.x));
        h = h * 0x9E3779B97F4A7C15ull + static_cast<uint32_t>(v.y);
        h = h * 0x9E3779B97F4A7C15ull + static_cast<uint32_t>(v.z);
        // SplitMix64 finaliser: without it small coordinates would differ only in low bits.
        h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
        h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
        return static_cast<size_t>(h ^ (h >> 31));
    }
};

}  // namespace engine
