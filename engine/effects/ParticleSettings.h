#pragma once

// What a particle system does, as plain values: the main timing and start values, emission,
// emitter shape and the over-lifetime modules. Game code and the presets fill one in; the
// simulation reads it every step, so changes take effect at once (a new maxParticles re-sizes
// the particle arrays on the next step, keeping the particles that still fit).
//
// Units: seconds, metres, metres per second, degrees; colours may exceed 1 to glow with bloom.

#include <cstdint>
#include <vector>

#include "engine/effects/ParticleColor.h"
#include "engine/effects/ParticleFloat.h"
#include "engine/effects/ParticleShape.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"

namespace engine {

enum class ParticleSimulationSpace : uint8_t {
    Local,  // particles move with the emitter
    World,  // particles stay where they were emitted as the emitter moves on
};

// A number of particles emitted at once at `time` into each loop of the duration, then again every
// `interval` for `cycles` times in all (0: for as long as the duration lasts).
struct ParticleBurst {
    float time = 0.0f;
    int minCount = 10;
    int maxCount = 10;
    int cycles = 1;
    float interval = 0.01f;
    float probability = 1.0f;  // chance that each firing emits at all
};

struct ParticleEmission {
    bool enabled = true;
    // Particles per second, read at the system's normalised time through its duration. The
    // fractional remainder carries over to the next step, so low rates emit evenly.
    ParticleFloat rateOverTime = 10.0f;
    // Particles per metre the emitter travels in world space (smoke behind a missile).
    ParticleFloat rateOverDistance = 0.0f;
    std::vector<ParticleBurst> bursts;
};

// An extra velocity over each particle's life (it moves the particle without being integrated),
// each axis read at the particle's normalised age.
struct ParticleVelocityOverLifetime {
    bool enabled = false;
    ParticleFloat x, y, z;
    ParticleSimulationSpace space = ParticleSimulationSpace::Local;
};

// Particles against the physics colliders. Each step, a moving particle is checked with a ray from
// where it was last checked to where it is now, lengthened by its radius; at most
// maxQueriesPerFrame rays are cast per frame per system, taking the particles in turn, so with
// many particles each one is checked every few frames along the whole path it took since.
struct ParticleCollisionSettings {
    bool enabled = false;
    uint32_t layerMask = 0xffffffffu;
    float bounce = 0.5f;        // fraction of the speed into the surface sent back out
    float dampen = 0.1f;        // fraction of the speed along the surface lost on a hit
    float lifetimeLoss = 0.0f;  // fraction of its whole lifetime a particle loses per hit (1 kills)
    float radiusScale = 1.0f;   // collision radius = size / 2 * radiusScale
    int maxQueriesPerFrame = 64;
    bool sendEvents = true;  // report hits to the system's listeners (see ParticleSystem)
};

struct ParticleSettings {
    float duration = 5.0f;
    bool looping = true;
    // A looping system that starts as if it had already run one whole duration.
    bool prewarm = false;
    float startDelay = 0.0f;

    // Start values, read at emission (t: the system's normalised time through its duration).
    ParticleFloat startLifetime = 5.0f;
    ParticleFloat startSpeed = 5.0f;
    ParticleFloat startSize = 1.0f;
    ParticleFloat startRotation = 0.0f;  // degrees about the view axis
    ParticleFloat rotationSpeed = 0.0f;  // degrees per second, kept for the particle's life
    ParticleColor startColor;

    // World gravity (from the step's context) times this factor.
    float gravityModifier = 0.0f;
    // Velocity lost per second: each second the speed is multiplied by exp(-drag).
    float drag = 0.0f;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 1000;

    ParticleEmission emission;
    ParticleShape shape;
    ParticleVelocityOverLifetime velocityOverLifetime;

    // Multiplies the start colour over the particle's normalised age.
    bool colorOverLifetimeEnabled = false;
    Gradient colorOverLifetime;
    // Multiplies the start size over the particle's normalised age.
    bool sizeOverLifetimeEnabled = false;
    AnimationCurve sizeOverLifetime;

    ParticleCollisionSettings collision;
};

}  // namespace engine
