/*
 * Builds colour settings whose mode decides which fields Evaluate reads. Evaluate draws no random
 * numbers itself, so the same t and random give the same colour for an unchanged setting.
 */
#include "engine/effects/ParticleColor.h"

namespace engine {

ParticleColor ParticleColor::Between(const Color& a, const Color& b) {
    ParticleColor c;
    c.mode = ParticleColorMode::RandomBetween;
    c.min = a;
    c.max = b;
    return c;
}

ParticleColor ParticleColor::FromGradient(const Gradient& gradient, bool sampleAtRandom) {
    ParticleColor c;
    c.mode = sampleAtRandom ? ParticleColorMode::RandomGradient : ParticleColorMode::Gradient;
    c.gradient = gradient;
    return c;
}

Color ParticleColor::Evaluate(float t, float random) const {
    switch (mode) {
        case ParticleColorMode::Constant:
            return min;
        case ParticleColorMode::RandomBetween:
            // One draw moves all channels together: red from 0 to 1 at random 0.25 gives 0.25.
            return LerpUnclamped(min, max, random);
        case ParticleColorMode::Gradient:
            return gradient.Evaluate(t);
        case ParticleColorMode::RandomGradient:
            return gradient.Evaluate(random);
    }
    // Reached only if mode holds a value outside the enum.
    return min;
}

}  // namespace engine
