#pragma once

// The synthesisers' own random source (PCG32). Its sequence is fixed by the seed on every platform,
// which std's distributions do not promise, so a sound built from a seed is the same everywhere.

#include <cstdint>

namespace engine {

class SynthRandom {
public:
    explicit SynthRandom(uint64_t seed) {
        _state = 0;
        NextUInt();
        _state += seed + 0x853c49e6748fea9bULL;
        NextUInt();
    }

    uint32_t NextUInt() {
        const uint64_t old = _state;
        _state = old * 6364136223846793005ULL + 1442695040888963407ULL;
        const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rotation = static_cast<uint32_t>(old >> 59u);
        return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
    }

    // Uniform in [0, 1).
    float NextFloat() { return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f); }
    // Uniform in [-1, 1): white noise.
    float NextSigned() { return NextFloat() * 2.0f - 1.0f; }

private:
    uint64_t _state;
};

}  // namespace engine
