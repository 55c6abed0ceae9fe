/*
 * Runs the particles of one system on the CPU. Each advance sizes the arrays, bakes the
 * over-lifetime looks into tables and cuts the time into steps; a step first ages, moves and
 * collides the living particles, then emits new ones with a head start for the part of the step
 * they already lived. Particle data lies in parallel arrays whose first _count entries are alive,
 * and a dead particle is replaced by the last one, so order and indices change. The emitter's pose
 * has to be set before an advance, as the path from the previous pose to the current one is where
 * new particles appear.
 */
#include "engine/effects/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Shortest duration the timeline accepts, so a zero duration cannot stall the step loop.
constexpr float kMinDuration = 1e-3f;

// Copies the last entry over the given slot and leaves the array's size alone; Kill has already
// lowered the live count.
template <class T>
void MoveLast(std::vector<T>& v, int to, int last) {
    v[size_t(to)] = v[size_t(last)];
}

}  // namespace

ParticleSimulation::ParticleSimulation(const ParticleSettings& settings, uint64_t seed)
    : _settings(settings), _random(seed) {}

void ParticleSimulation::SetEmitterPose(const ParticlePose& pose) {
    // The first pose has no predecessor, so it is taken as a teleport; otherwise the first advance
    // would spread particles along a path from the initial pose.
    if (!_hasPose) {
        TeleportEmitter(pose);
        return;
    }
    _pose = pose;
}

// With both poses equal the travelled distance is zero, so the jump emits nothing by distance and
// leaves no trail.
void ParticleSimulation::TeleportEmitter(const ParticlePose& pose) {
    _pose = pose;
    _previousPose = pose;
    _hasPose = true;
}

void ParticleSimulation::Play() {
    // Resuming a playing system keeps its time and carries. One that was paused while stopped
    // falls through and starts from the beginning.
    if (_paused) {
        _paused = false;
        if (_playing) return;
    }
    if (_playing) return;
    _playing = true;
    _time = 0.0f;
    _delayElapsed = 0.0f;
    _rateCarry = 0.0f;
    _distanceCarry = 0.0f;
    // Only noted here; the next Advance does the prewarm, when it has an environment to run in.
    _prewarmPending = true;
    // One draw per play, used for both emission rates, so a rate given as a range keeps its pick
    // instead of flickering from step to step.
    _emissionRandom = _random.Value01();
}

// Ends emission only: living particles keep moving in later advances, since Step integrates before
// it looks at _playing. Lifting the pause lets them finish.
void ParticleSimulation::Stop(ParticleStopBehavior behavior) {
    _playing = false;
    _paused = false;
    _prewarmPending = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSimulation::Pause() { _paused = true; }

void ParticleSimulation::Clear() { _count = 0; }

void ParticleSimulation::EnsureCapacity() {
    const size_t capacity = size_t(std::max(_settings.maxParticles, 0));
    // The arrays are resized only when the cap changes, so a normal frame does not allocate here.
    // Going from 1000 to 200 with 350 alive drops entries 200 to 349. A new per-particle array
    // must be added both here and in Kill.
    if (_positions.size() != capacity) {
        for (auto* v : {&_positions, &_velocities, &_lastChecked}) v->resize(capacity);
        for (auto* v : {&_startColors, &_colors}) v->resize(capacity);
        for (auto* v : {&_startSizes, &_sizes, &_rotations, &_rotationSpeeds, &_ages, &_lifetimes, &_randoms})
            v->resize(capacity);
        _count = std::min(_count, int(capacity));
    }
    const size_t events = size_t(std::max(_settings.collision.maxQueriesPerFrame, 0));
    // The reserved capacity is also the limit Collide checks before it records an event, so
    // recording does not reallocate.
    if (_events.capacity() < events) _events.reserve(events);
}

void ParticleSimulation::Advance(float seconds, const ParticleEnvironment& environment) {
    if (_paused) {
        // Where it went while paused is not swept when it resumes.
        _previousPose = _pose;
        return;
    }
    EnsureCapacity();
    BakeLooks();
    // Hits last until the next unpaused advance, so they must be read before then.
    _events.clear();
    // The ray budget is for the whole advance and is shared by its steps.
    _queriesLeft = _settings.collision.maxQueriesPerFrame;
    if (_prewarmPending) {
        // Cleared even when no prewarm runs, so switching prewarm on in the middle of a play has
        // no effect until a new start.
        _prewarmPending = false;
        if (_playing && _settings.looping && _settings.prewarm) {
            // As if it had run one loop where it stands: no sweep, and no collision queries spent.
            const ParticlePose from = _previousPose;
            // Equal poses make the travelled distance zero, so rateOverDistance emits nothing
            // during the prewarm.
            _previousPose = _pose;
            ParticleEnvironment still = environment;
            still.collisions = nullptr;
            const float duration = std::max(_settings.duration, kMinDuration);
            const int steps = std::max(1, int(std::ceil(duration / kMaxStep)));
            for (int k = 0; k < steps; ++k) Step(duration / float(steps), 0.0f, 0.0f, still);
            _previousPose = from;
        }
    }
    if (seconds > 0.0f) {
        // Rounds up, so no step is longer than kMaxStep: if that were 0.02, an advance of 0.05 s
        // would make 3 steps of about 0.0167 s. The two fractions give each step its share of the
        // emitter's path, here thirds.
        const int steps = std::max(1, int(std::ceil(seconds / kMaxStep)));
        const float h = seconds / float(steps);
        for (int k = 0; k < steps; ++k)
            Step(h, float(k) / float(steps), float(k + 1) / float(steps), environment);
    }
    // Must come after the steps, which still need the old pose; the next advance sweeps on from
    // here.
    _previousPose = _pose;
}

// Works whether or not the system is playing, so it prepares the arrays and tables itself.
// Particles appear at the current pose with no head start, which is why gravity can be passed as
// zero.
void ParticleSimulation::Emit(int count) {
    EnsureCapacity();
    BakeLooks();
    const float t = _time / std::max(_settings.duration, kMinDuration);
    for (int i = 0; i < count; ++i) Spawn(1.0f, 0.0f, t, Vector3(0.0f));
}

void ParticleSimulation::Step(float dt, float poseFrom, float poseTo,
                              const ParticleEnvironment& environment) {
    // Runs before emission because new particles receive their share of this step in Spawn;
    // integrating them here too would move them twice.
    Integrate(dt, environment);
    if (_settings.collision.enabled && environment.collisions) Collide(*environment.collisions);
    if (!_playing) return;

    float offset = 0.0f;
    const float delayLeft = _settings.startDelay - _delayElapsed;
    // A delay that ends inside the step uses up only part of it: with 0.02 s left and a step of
    // 0.05 s, emission begins 0.02 s in. The delay is not repeated on later loops.
    if (delayLeft > 0.0f) {
        const float wait = std::min(delayLeft, dt);
        _delayElapsed += wait;
        offset += wait;
    }
    const float duration = std::max(_settings.duration, kMinDuration);
    // Despite its name this is a speed: 2 m travelled over four steps of 0.01 s gives 2 * 0.25 /
    // 0.01 = 50 metres per second.
    const float distance =
        Distance(_previousPose.position, _pose.position) * (poseTo - poseFrom) / std::max(dt, 1e-9f);
    const Vector3 gravity = GravityInSimulationSpace(environment.gravity);
    // Splits the step wherever the duration ends. With a duration of 1, a time of 0.98 and a step
    // of 0.05, the first segment lasts 0.02 and the next 0.03, starting at time 0 of the new loop.
    while (offset < dt && _playing) {
        // A duration shortened below the current time ends the loop at once.
        const float seg = std::max(std::min(dt - offset, duration - _time), 0.0f);
        EmitSegment(_time, _time + seg, offset, dt, poseFrom, poseTo, distance, gravity);
        _time += seg;
        offset += seg;
        if (_time >= duration) {
            if (_settings.looping)
                _time = 0.0f;
            else
                _playing = false;
        }
    }
}

// Emits for the stretch from t0 to t1 of the loop, which begins offset seconds into the step.
// Rates and start values are read once, at t0, for the whole segment.
void ParticleSimulation::EmitSegment(float t0, float t1, float offset, float dt, float poseFrom, float poseTo,
                                     float distance, const Vector3& gravity) {
    const ParticleEmission& emission = _settings.emission;
    if (!emission.enabled) return;
    const float duration = std::max(_settings.duration, kMinDuration);
    const float normalized = t0 / duration;
    const float seg = t1 - t0;
    // Seconds into the step -> the emitter's place along its path and the particle's head start.
    auto spawnAt = [&](float stepTime) {
        // For a step of 0.02 s, a particle due at 0.005 s appears a quarter of the way along the
        // step's path and is already 0.015 s old when the step ends.
        const float f = dt > 0.0f ? stepTime / dt : 1.0f;
        Spawn(poseFrom + (poseTo - poseFrom) * f, std::max(dt - stepTime, 0.0f), normalized, gravity);
    };

    const float rate = emission.rateOverTime.Evaluate(normalized, _emissionRandom);
    if (rate > 0.0f) {
        // With a rate of 90, a segment of 0.02 s and a carry of 0.5 the total is 2.3: two
        // particles, due after about 0.0056 and 0.0167 s, and 0.3 is carried on.
        const float total = _rateCarry + rate * seg;
        const int n = int(std::floor(total));
        for (int k = 1; k <= n; ++k) spawnAt(offset + std::min((float(k) - _rateCarry) / rate, seg));
        _rateCarry = total - float(n);
    }

    const float perMetre = emission.rateOverDistance.Evaluate(normalized, _emissionRandom);
    if (perMetre > 0.0f && distance > 0.0f) {
        // distance is metres per second of this step; spread the particles evenly over the segment.
        const float perSecond = perMetre * distance;
        const float total = _distanceCarry + perSecond * seg;
        const int n = int(std::floor(total));
        for (int k = 1; k <= n; ++k) spawnAt(offset + std::min((float(k) - _distanceCarry) / perSecond, seg));
        // Kept apart from the time carry, so the two rates do not disturb each other.
        _distanceCarry = total - float(n);
    }

    for (const ParticleBurst& burst : emission.bursts) {
        auto fire = [&](float at) {
            // Each firing has its own chance, and at a probability of 1 no random number is spent
            // on it.
            if (burst.probability < 1.0f && _random.Value01() > burst.probability) return;
            const int count = _random.RangeInt(burst.minCount, burst.maxCount);
            for (int i = 0; i < count; ++i) spawnAt(offset + (at - t0));
        };
        // Without a positive interval the division below is impossible, so all cycles fire
        // together at the burst's time, and 0 cycles count as one.
        if (burst.interval <= 0.0f) {
            if (burst.time >= t0 && burst.time < t1)
                for (int c = 0; c < std::max(burst.cycles, 1); ++c) fire(burst.time);
            continue;
        }
        // One cycle early, so rounding in the division cannot skip a firing the test below keeps.
        const int first = std::max(0, int(std::ceil((t0 - burst.time) / burst.interval)) - 1);
        // The range includes t0 but not t1, so a firing on the border of two segments happens
        // once, and one at or past the duration does not happen. For time 0.1, interval 0.25 and
        // t0 0.6, counting starts at cycle 1 (0.35, skipped) and fires cycle 2 at 0.6. With 0
        // cycles only the break ends the loop.
        for (int c = first; burst.cycles == 0 || c < burst.cycles; ++c) {
            const float at = burst.time + float(c) * burst.interval;
            if (at >= t1) break;
            if (at >= t0) fire(at);
        }
    }
}

void ParticleSimulation::Spawn(float poseFraction, float preAge, float normalizedTime,
                               const Vector3& gravity) {
    // Every draw is made even when the particle is refused, so the sequence does not depend on
    // the cap or on how time was cut into steps.
    Vector3 shapePosition, direction;
    _settings.shape.Sample(_random, shapePosition, direction);
    const float lifetime = _settings.startLifetime.Evaluate(normalizedTime, _random.Value01());
    const float speed = _settings.startSpeed.Evaluate(normalizedTime, _random.Value01());
    const float size = _settings.startSize.Evaluate(normalizedTime, _random.Value01());
    const float rotation = _settings.startRotation.Evaluate(normalizedTime, _random.Value01());
    const float spin = _settings.rotationSpeed.Evaluate(normalizedTime, _random.Value01());
    const Color color = _settings.startColor.Evaluate(normalizedTime, _random.Value01());
    const float particleRandom = _random.Value01();
    // A particle that would be dead before the step ends is refused too. This also keeps out zero
    // lifetimes, by which UpdateLooks would divide.
    if (_count >= Capacity() || lifetime <= preAge) return;

    const int i = _count++;
    if (_settings.simulationSpace == ParticleSimulationSpace::World) {
        // Only the position is interpolated along the path; rotation and scale come from the
        // current pose.
        const Vector3 origin = Lerp(_previousPose.position, _pose.position, poseFraction);
        _positions[i] = origin + _pose.rotation * (shapePosition * _pose.scale);
        _velocities[i] = _pose.rotation * (direction * _pose.scale) * speed;
        _startSizes[i] = size * _pose.UniformScale();
    } else {
        // Local particles stay in the emitter's space, and the pose is applied only when a world
        // position is needed.
        _positions[i] = shapePosition;
        _velocities[i] = direction * speed;
        _startSizes[i] = size;
    }
    // Set before the head start is added, so the first collision ray covers that stretch as well.
    _lastChecked[i] = _positions[i];
    _startColors[i] = color;
    _rotations[i] = rotation + spin * preAge;
    _rotationSpeeds[i] = spin;
    _lifetimes[i] = lifetime;
    _randoms[i] = particleRandom;
    _ages[i] = preAge;
    if (preAge > 0.0f) {
        // Follows the same order as Integrate: move with the old velocity, add gravity, then drag.
        // Force fields and the extra velocity act from the next step on.
        _positions[i] += _velocities[i] * preAge + gravity * (0.5f * preAge * preAge);
        _velocities[i] += gravity * preAge;
        if (_settings.drag > 0.0f) _velocities[i] *= std::exp(-_settings.drag * preAge);
    }
    UpdateLooks(i);
}

void ParticleSimulation::Integrate(float dt, const ParticleEnvironment& environment) {
    const Vector3 gravity = GravityInSimulationSpace(environment.gravity);
    const bool world = _settings.simulationSpace == ParticleSimulationSpace::World;
    const std::span<const ParticleForceFieldData> fields = environment.forceFields;
    const ParticleVelocityOverLifetime& vol = _settings.velocityOverLifetime;
    const bool volToWorld = vol.space == ParticleSimulationSpace::Local && world;
    const bool volToLocal = vol.space == ParticleSimulationSpace::World && !world;
    const float drag = _settings.drag;
    const float dragFactor = std::exp(-drag * dt);
    const float halfDt2 = 0.5f * dt * dt;

    int i = 0;
    while (i < _count) {
        const float age = _ages[i] + dt;
        // Kill puts the last particle into this slot, so the index stays put and the newcomer is
        // handled next.
        if (age >= _lifetimes[i]) {
            Kill(i);
            continue;
        }
        _ages[i] = age;
        Vector3 a = gravity;
        float totalDrag = drag;
        if (!fields.empty()) {
            // Force fields are given in world space, so local particles are converted for the test
            // and the summed acceleration is converted back.
            const Vector3 p = world ? _positions[i] : ToWorldPoint(_positions[i]);
            Vector3 fieldAcceleration(0.0f);
            for (const ParticleForceFieldData& f : fields) {
                const Vector3 offset = p - f.centre;
                const float d2 = Dot(offset, offset);
                if (d2 > f.radius * f.radius) continue;
                fieldAcceleration += f.directional;
                totalDrag += f.drag;
                const float d = std::sqrt(d2);
                if (f.gravity != 0.0f && d > 1e-5f) {
                    // With a falloff of 1 and a radius of 4, a particle 2 m out feels half the
                    // pull; a falloff of 0 keeps it constant. Dividing by d makes the offset a
                    // unit vector, hence the check against tiny distances.
                    const float fade = 1.0f - f.gravityFalloff * d / std::max(f.radius, 1e-5f);
                    fieldAcceleration -= offset * (f.gravity * fade / d);
                }
                if (f.vortex != 0.0f) fieldAcceleration += Normalized(Cross(f.vortexAxis, offset)) * f.vortex;
            }
            a += world ? fieldAcceleration : ToSimulationVector(fieldAcceleration);
        }
        Vector3& v = _velocities[i];
        // Uses the velocity from before the update: at 10 m/s with an acceleration of -10 and a
        // step of 0.02 s it moves 0.2 - 0.002 = 0.198 m. Swapping this with the next line would
        // count the acceleration twice.
        _positions[i] += v * dt + a * halfDt2;
        v += a * dt;
        // The exponential is worked out again only for particles inside a field that adds drag;
        // the others share one factor per step.
        if (totalDrag != drag)
            v *= std::exp(-totalDrag * dt);
        else if (drag > 0.0f)
            v *= dragFactor;
        if (vol.enabled) {
            const float t = age / _lifetimes[i];
            // The particle's own fixed random number, so its pick within a range holds for its
            // whole life.
            const float r = _randoms[i];
            Vector3 extra(vol.x.Evaluate(t, r), vol.y.Evaluate(t, r), vol.z.Evaluate(t, r));
            if (volToWorld) extra = _pose.VectorToWorld(extra);
            if (volToLocal) extra = _pose.VectorToLocal(extra);
            // Goes into the position only, so it does not build up, is not dragged and is not part
            // of the velocity that Collide reflects.
            _positions[i] += extra * dt;
        }
        _rotations[i] += _rotationSpeeds[i] * dt;
        ++i;
    }
    // A pass of its own: a short loop the compiler keeps tight.
    for (int k = 0; k < _count; ++k) UpdateLooks(k);
}

void ParticleSimulation::Collide(ParticleCollisionQuery& query) {
    const ParticleCollisionSettings& c = _settings.collision;
    if (_count == 0 || _queriesLeft <= 0) return;
    const bool world = _settings.simulationSpace == ParticleSimulationSpace::World;
    // World particles had the emitter's scale worked into their size in Spawn; local ones still
    // need it here.
    const float sizeScale = world ? 1.0f : _pose.UniformScale();
    // Continues where the last call stopped. With 150 particles and 64 rays, successive calls
    // cover 0 to 63, then 64 to 127, then 128 to 149 and 0 to 41. Those not reached keep their old
    // _lastChecked, so their next ray is longer.
    const int start = _collisionCursor % _count;
    bool expired = false;
    int j = 0;
    for (; j < _count && _queriesLeft > 0; ++j) {
        const int i = (start + j) % _count;
        const Vector3 from = ToWorldPoint(_lastChecked[i]);
        const Vector3 to = ToWorldPoint(_positions[i]);
        const Vector3 path = to - from;
        const float length = Magnitude(path);
        _lastChecked[i] = _positions[i];
        // A particle that has hardly moved costs no ray, and its path has no usable direction.
        if (length < 1e-5f) continue;
        --_queriesLeft;
        const float radius = _sizes[i] * 0.5f * c.radiusScale * sizeScale;
        const Vector3 direction = path / length;
        ParticleRayHit hit;
        if (!query.Raycast(from, direction, length + radius, c.layerMask, hit)) continue;

        const Vector3 rest = hit.point + hit.normal * radius;
        const Vector3 before = world ? _velocities[i] : ToWorldVector(_velocities[i]);
        const float into = Dot(before, hit.normal);
        Vector3 after = before;
        // Only motion into the surface is reflected. Velocity (4, -10, 0) on a floor with bounce
        // 0.35 and dampen 0.3 becomes (2.8, 3.5, 0).
        if (into < 0.0f) {
            const Vector3 normalPart = hit.normal * into;
            after = (before - normalPart) * (1.0f - c.dampen) - normalPart * c.bounce;
        }
        _positions[i] = ToSimulationPoint(rest);
        // The next ray must start from the resting place, not from the point beyond the surface.
        _lastChecked[i] = _positions[i];
        _velocities[i] = world ? after : ToSimulationVector(after);
        if (c.lifetimeLoss > 0.0f) {
            // Shortening the lifetime also moves the particle ahead in its colour and size curves:
            // at age 0.5, going from 1.2 to 0.9 s takes it from 42 to 56 percent.
            _lifetimes[i] *= 1.0f - Mathf::Clamp01(c.lifetimeLoss);
            expired = expired || _ages[i] >= _lifetimes[i];
        }
        if (c.sendEvents && _events.size() < _events.capacity())
            _events.push_back({rest, hit.normal, before, hit.collider});
    }
    _collisionCursor = start + j;
    // Removal waits until the loop is over, because Kill reorders the arrays the loop is walking
    // through.
    if (expired) RemoveExpired();
}

void ParticleSimulation::RemoveExpired() {
    int i = 0;
    while (i < _count) {
        if (_ages[i] >= _lifetimes[i])
            Kill(i);
        else
            ++i;
    }
}

// Samples both curves at kLookSteps + 1 evenly spaced ages, so particles need only a table lookup.
// A disabled module is filled with white or 1, which leaves the start value unchanged when
// multiplied.
void ParticleSimulation::BakeLooks() {
    for (int k = 0; k <= kLookSteps; ++k) {
        const float t = float(k) / float(kLookSteps);
        _colorTable[k] =
            _settings.colorOverLifetimeEnabled ? _settings.colorOverLifetime.Evaluate(t) : Color::White();
        _sizeTable[k] = _settings.sizeOverLifetimeEnabled ? _settings.sizeOverLifetime.Evaluate(t) : 1.0f;
    }
}

void ParticleSimulation::UpdateLooks(int i) {
    const float x = Mathf::Clamp01(_ages[i] / _lifetimes[i]) * float(kLookSteps);
    // The cap keeps k + 1 inside the table at the very end of life. With 10 steps and a quarter of
    // the life gone, x is 2.5, so entries 2 and 3 are mixed half and half.
    const int k = std::min(int(x), kLookSteps - 1);
    const float f = x - float(k);
    const Color& c0 = _colorTable[k];
    const Color& c1 = _colorTable[k + 1];
    _colors[i] = _startColors[i] * Color(c0 + (c1 - c0) * f);
    _sizes[i] = _startSizes[i] * (_sizeTable[k] + (_sizeTable[k + 1] - _sizeTable[k]) * f);
}

// Takes constant time whatever the count, at the price of order. Every per-particle array has to
// be moved here, or the moved particle would take on values of the dead one.
void ParticleSimulation::Kill(int i) {
    const int last = --_count;
    if (i == last) return;
    MoveLast(_positions, i, last);
    MoveLast(_velocities, i, last);
    MoveLast(_lastChecked, i, last);
    MoveLast(_startColors, i, last);
    MoveLast(_colors, i, last);
    MoveLast(_startSizes, i, last);
    MoveLast(_sizes, i, last);
    MoveLast(_rotations, i, last);
    MoveLast(_rotationSpeeds, i, last);
    MoveLast(_ages, i, last);
    MoveLast(_lifetimes, i, last);
    MoveLast(_randoms, i, last);
}

// Returns a copy in simulation space, so a local particle's position and velocity are relative to
// the emitter. The index is not checked and must be below the live count; it does not identify a
// particle across advances.
Particle ParticleSimulation::GetParticle(int index) const {
    return {_positions[index], _velocities[index], _colors[index],   _sizes[index],
            _rotations[index], _ages[index],       _lifetimes[index]};
}

// For local particles gravity is turned into the emitter's space, so it still pulls towards the
// world's down when the emitter is tilted.
Vector3 ParticleSimulation::GravityInSimulationSpace(const Vector3& worldGravity) const {
    const Vector3 g = worldGravity * _settings.gravityModifier;
    return _settings.simulationSpace == ParticleSimulationSpace::World ? g : _pose.VectorToLocal(g);
}

// This and the three helpers below do nothing in world space. Positions must go through the point
// versions, and velocities and accelerations through the vector ones.
Vector3 ParticleSimulation::ToWorldPoint(const Vector3& p) const {
    return _settings.simulationSpace == ParticleSimulationSpace::World ? p : _pose.PointToWorld(p);
}

Vector3 ParticleSimulation::ToWorldVector(const Vector3& v) const {
    return _settings.simulationSpace == ParticleSimulationSpace::World ? v : _pose.VectorToWorld(v);
}

Vector3 ParticleSimulation::ToSimulationPoint(const Vector3& world) const {
    return _settings.simulationSpace == ParticleSimulationSpace::World ? world : _pose.PointToLocal(world);
}

Vector3 ParticleSimulation::ToSimulationVector(const Vector3& world) const {
    return _settings.simulationSpace == ParticleSimulationSpace::World ? world : _pose.VectorToLocal(world);
}

}  // namespace engine
