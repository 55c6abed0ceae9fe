#pragma once

// A number an effect setting takes: a constant, a value drawn between two constants, or a curve.
// Where it is read, `t` is the normalised time it depends on (the system's time through its
// duration for start values and rates, the particle's age through its life for over-lifetime
// values) and `random` a number in [0, 1] drawn for the particle or the emission.

#include <cstdint>

#include "engine/math/AnimationCurve.h"

namespace engine {

enum class ParticleFloatMode : uint8_t {
    Constant,       // min
    RandomBetween,  // between min and max
    Curve,          // curve(t) * max
};

struct ParticleFloat {
    ParticleFloatMode mode = ParticleFloatMode::Constant;
    float min = 0.0f;
    float max = 0.0f;
    AnimationCurve curve;

    ParticleFloat() = default;
    ParticleFloat(float value) : min(value), max(value) {}  // NOLINT: a plain number reads as a constant

    static ParticleFloat Between(float a, float b);
    static ParticleFloat FromCurve(const AnimationCurve& curve, float multiplier = 1.0f);

    float Evaluate(float t, float random) const;
};

}  // namespace engine
