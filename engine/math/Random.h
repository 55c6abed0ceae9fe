#pragma once

// A seedable pseudo-random source (xoshiro128** seeded through SplitMix64). The sequence for a seed
// is the same on every compiler, standard library and platform, which the tests and replays rely
// on. An instance is not thread-safe: the default instance belongs to the main thread, and worker
// jobs construct their own.

#include <array>
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

class Random {
public:
    // Everything needed to resume a sequence exactly where it was.
    struct State {
        std::array<uint32_t, 4> words{};
        bool operator==(const State&) const = default;
    };

    static constexpr uint64_t kDefaultSeed = 0x5EED5EEDull;

    Random() : Random(kDefaultSeed) {}
    explicit Random(uint64_t seed) { SetSeed(seed); }

    // The process-wide instance game code draws from. Seeded with kDefaultSeed until the runtime
    // seeds it (from --seed N, or from the clock for normal play). Lives for the whole process.
    static Random& Instance();

    void SetSeed(uint64_t seed);
    State GetState() const { return _state; }
    void SetState(const State& state);

    // Next raw 32 bits, uniform.
    uint32_t NextUInt();

    // Uniform in [0, 1], both ends included.
    float Value01() { return ToUnitInclusive(NextUInt()); }

    // Uniform between a and b, both ends included; a > b is allowed (the same interval).
    float Range(float a, float b);

    // Uniform whole number between a and b, both ends included; a > b is allowed.
    int RangeInt(int a, int b);

    // Uniform whole number from a to b - 1 (b excluded). a == b gives a; when b < a the interval
    // is b + 1 to a, so the bound named second is still the one excluded.
    int RangeIntExclusive(int a, int b);

    // Uniform in the solid unit ball (length <= 1).
    Vector3 InsideUnitSphere();
    // Uniform on the unit sphere (length 1 up to rounding).
    Vector3 OnUnitSphere();
    // Uniform in the unit disc (length <= 1).
    Vector2 InsideUnitCircle();
    // Uniform over all rotations (Haar measure); unit length.
    Quaternion Rotation();

    // Opaque colour from hue, saturation and value each drawn uniformly from its range (all 0 to 1).
    Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f,
                   float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f);

    // The mapping behind Value01: 0 gives exactly 0 and 0xFFFFFFFF exactly 1, with 2^24 evenly
    // spaced values from one to the other.
    static float ToUnitInclusive(uint32_t bits);

private:
    State _state;
};

}  // namespace engine
