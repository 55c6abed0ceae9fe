#pragma once

// The particles of one effect and their simulation, with no ties to components, rendering or the
// physics world (its owner hands those in through ParticlePose and ParticleEnvironment), so it
// can be tested and benchmarked alone.
//
// Particles live in flat arrays sized to settings.maxParticles; after the first step nothing is
// allocated while the capacity stays the same. Emission is exact in time: a particle due part way
// through a step is emitted at that instant (from where the emitter was then) and aged by the
// rest of the step, and constant accelerations are integrated exactly, so a long Advance matches
// many short ones and low frame rates do not make clumps.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/effects/ParticleEnvironment.h"
#include "engine/effects/ParticlePose.h"
#include "engine/effects/ParticleSettings.h"
#include "engine/math/Color.h"
#include "engine/math/Random.h"

namespace engine {

enum class ParticleStopBehavior : uint8_t {
    StopEmitting,          // live particles play out their lives
    StopEmittingAndClear,  // and they vanish at once
};

// One particle as it looks now (colour and size include the over-lifetime modules). Positions and
// velocities are in the simulation space.
struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    Color color;
    float size = 0.0f;
    float rotation = 0.0f;  // degrees
    float age = 0.0f;       // seconds since emission
    float lifetime = 0.0f;  // seconds it lives in all
};

class ParticleSimulation {
public:
    // Longest step Advance takes; longer times are cut into equal steps no longer than this.
    static constexpr float kMaxStep = 1.0f / 30.0f;
    // Colour and size over lifetime are read from tables of this many steps through the life,
    // sampled again from the settings on every Advance and Emit; between two entries the table is
    // blended, so a fixed-mode gradient changes over 1/kLookSteps of the life.
    static constexpr int kLookSteps = 64;

    explicit ParticleSimulation(const ParticleSettings& settings = {}, uint64_t seed = Random::kDefaultSeed);

    ParticleSettings& Settings() { return _settings; }
    const ParticleSettings& Settings() const { return _settings; }
    // Restarts the random sequence behind shapes and start values.
    void SetSeed(uint64_t seed) { _random.SetSeed(seed); }

    // Where the emitter is now; set it before each Advance. Between two Advances the emitter is
    // taken to have moved steadily from the old pose to the new one (for rate over distance and
    // for where world-space particles appear). The first pose ever set is a teleport.
    void SetEmitterPose(const ParticlePose& pose);
    // Moves the emitter without sweeping (no emission along the way).
    void TeleportEmitter(const ParticlePose& pose);
    const ParticlePose& EmitterPose() const { return _pose; }

    // Starts the timeline from 0 (after the start delay), or resumes it when paused.
    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Freezes particles and timeline until Play.
    void Pause();
    // Removes every particle; emission carries on if playing.
    void Clear();
    // Simulates `seconds` at once in steps of at most kMaxStep (nothing while paused). Collision
    // events of the call replace those of the previous one; the query budget is per call.
    void Advance(float seconds, const ParticleEnvironment& environment);
    // Emits count particles now from the emitter's pose, whether playing or not (up to the cap).
    void Emit(int count);

    bool IsPlaying() const { return _playing && !_paused; }
    bool IsPaused() const { return _paused; }
    // Particles alive, or the timeline still running (looping, in its delay or before its end).
    bool IsAlive() const { return _count > 0 || _playing; }
    int ParticleCount() const { return _count; }
    int Capacity() const { return int(_positions.size()); }
    // Seconds into the current loop of the duration.
    float Time() const { return _time; }

    Particle GetParticle(int index) const;
    std::span<const Vector3> Positions() const { return {_positions.data(), size_t(_count)}; }
    std::span<const Vector3> Velocities() const { return {_velocities.data(), size_t(_count)}; }
    std::span<const Color> Colors() const { return {_colors.data(), size_t(_count)}; }
    std::span<const float> Sizes() const { return {_sizes.data(), size_t(_count)}; }
    std::span<const float> Rotations() const { return {_rotations.data(), size_t(_count)}; }
    // Hits of the last Advance, at most settings.collision.maxQueriesPerFrame of them.
    std::span<const ParticleCollisionEvent> CollisionEvents() const { return _events; }

private:
    // One step of dt seconds; the emitter moves along the fractions [poseFrom, poseTo] of its
    // path from the previous pose to the current one.
    void Step(float dt, float poseFrom, float poseTo, const ParticleEnvironment& environment);
    void EnsureCapacity();
    void Integrate(float dt, const ParticleEnvironment& environment);
    void Collide(ParticleCollisionQuery& query);
    // Emission in [t0, t1) of the timeline, which starts `offset` seconds into the step.
    void EmitSegment(float t0, float t1, float offset, float dt, float poseFrom, float poseTo, float distance,
                     const Vector3& gravity);
    // One new particle `preAge` seconds old, emitted when the emitter was at `poseFraction` of its path.
    void Spawn(float poseFraction, float preAge, float normalizedTime, const Vector3& gravity);
    void BakeLooks();
    void UpdateLooks(int i);
    void Kill(int i);
    // Removes the particles whose age has reached their lifetime (after collisions cut them short).
    void RemoveExpired();
    Vector3 GravityInSimulationSpace(const Vector3& worldGravity) const;
    Vector3 ToWorldPoint(const Vector3& p) const;
    Vector3 ToWorldVector(const Vector3& v) const;
    Vector3 ToSimulationPoint(const Vector3& world) const;
    Vector3 ToSimulationVector(const Vector3& world) const;

    ParticleSettings _settings;
    Random _random;
    ParticlePose _pose;
    ParticlePose _previousPose;
    bool _hasPose = false;

    bool _playing = false;
    bool _paused = false;
    bool _prewarmPending = false;
    float _time = 0.0f;          // into the current loop
    float _delayElapsed = 0.0f;  // of the start delay
    float _rateCarry = 0.0f;
    float _distanceCarry = 0.0f;
    float _emissionRandom = 0.0f;  // drawn at Play for random rates, fixed for the run
    int _queriesLeft = 0;
    int _collisionCursor = 0;

    int _count = 0;
    std::vector<Vector3> _positions;
    std::vector<Vector3> _velocities;
    std::vector<Vector3> _lastChecked;  // where the particle was when last tested for collision
    std::vector<Color> _startColors;
    std::vector<Color> _colors;
    std::vector<float> _startSizes;
    std::vector<float> _sizes;
    std::vector<float> _rotations;
    std::vector<float> _rotationSpeeds;
    std::vector<float> _ages;
    std::vector<float> _lifetimes;
    std::vector<float> _randoms;  // per particle, for random over-lifetime values
    std::vector<ParticleCollisionEvent> _events;
    std::array<Color, kLookSteps + 1> _colorTable{};
    std::array<float, kLookSteps + 1> _sizeTable{};
};

}  // namespace engine
