#pragma once

// Key for welding mesh vertices that sit at exactly the same position: two keys are equal when
// the positions compare equal as floats (so +0 and -0 match) and never merely because they are
// close. Use as std::unordered_map<WeldKey, uint32_t> (std::hash is provided below).
// A NaN coordinate is keyed by its bit pattern, so only bit-identical NaNs share a key.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/math/Vector.h"

namespace engine {

class WeldKey {
public:
    explicit WeldKey(const Vector3& position)
        : _x(Bits(position.x)), _y(Bits(position.y)), _z(Bits(position.z)) {}

    bool operator==(const WeldKey&) const = default;

    size_t Hash() const noexcept {
        uint64_t h = (static_cast<uint64_t>(_x) << 32) ^ _y;
        h ^= (static_cast<uint64_t>(_z) * 0x9E3779B97F4A7C15ull);
        h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
        h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
        return static_cast<size_t>(h ^ (h >> 31));
    }

private:
    // -0 becomes +0 so that the only two equal floats with different bit patterns share a key.
    static uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f == 0.0f ? 0.0f : f); }

    uint32_t _x, _y, _z;
};

}  // namespace engine

template <>
struct std::hash<engine::WeldKey> {
    size_t operator()(const engine::WeldKey& key) const noexcept { return key.Hash(); }
};
