#pragma once

// A colour an effect setting takes: a constant, a colour between two, a gradient sampled at the
// normalised time it depends on, or a gradient sampled at random (see ParticleFloat for `t` and
// `random`).

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Gradient.h"

namespace engine {

enum class ParticleColorMode : uint8_t {
    Constant,        // min
    RandomBetween,   // between min and max, all channels by the same draw
    Gradient,        // gradient(t)
    RandomGradient,  // gradient(random)
};

struct ParticleColor {
    ParticleColorMode mode = ParticleColorMode::Constant;
    Color min = Color::White();
    Color max = Color::White();
    Gradient gradient;

    ParticleColor() = default;
    ParticleColor(const Color& c) : min(c), max(c) {}  // NOLINT: a plain colour reads as a constant

    static ParticleColor Between(const Color& a, const Color& b);
    static ParticleColor FromGradient(const Gradient& gradient, bool sampleAtRandom = false);

    Color Evaluate(float t, float random) const;
};

}  // namespace engine
