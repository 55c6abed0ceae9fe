/*
 * Builds number settings and resolves them by mode from the caller's t and random, drawing nothing
 * itself.
 */
#include "engine/effects/ParticleFloat.h"

namespace engine {

ParticleFloat ParticleFloat::Between(float a, float b) {
    ParticleFloat f;
    f.mode = ParticleFloatMode::RandomBetween;
    f.min = a;
    f.max = b;
    return f;
}

ParticleFloat ParticleFloat::FromCurve(const AnimationCurve& curve, float multiplier) {
    ParticleFloat f;
    f.mode = ParticleFloatMode::Curve;
    f.min = multiplier;
    f.max = multiplier;
    f.curve = curve;
    return f;
}

float ParticleFloat::Evaluate(float t, float random) const {
    switch (mode) {
        case ParticleFloatMode::Constant:
            return min;
        case ParticleFloatMode::RandomBetween:
            // The bounds may come in either order: Between(5, 2) at random 0.5 gives 3.5.
            return min + (max - min) * random;
        case ParticleFloatMode::Curve:
            // The multiplier is held in max; a curve value of 0.5 with multiplier 4 gives 2.
            return curve.Evaluate(t) * max;
    }
    return min;
}

}  // namespace engine
