/*
 * Drives ParticleSimulation directly, without a scene or component. A test adjusts the settings
 * from Quiet, optionally places the emitter, then uses Play for timed emission or Emit for
 * particles on demand. Advance moves time on under an environment that carries gravity, force
 * fields and a collision query, and the results are read back through counts, single particles and
 * collision events. Expected values are worked out by hand where the motion is exact and are given
 * as bounds where it is random.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/effects/ParticleSimulation.h"
#include "engine/math/Random.h"

using namespace engine;

namespace {

constexpr Vector3 kNoGravity{0.0f};

// Long-lived, still particles from one point, no emission unless a test asks for it.
ParticleSettings Quiet() {
    ParticleSettings s;
    s.duration = 10.0f;
    s.looping = true;
    s.simulationSpace = ParticleSimulationSpace::World;
    s.emission.rateOverTime = 0.0f;
    // No test here simulates anything near 100 s, so the count equals the number emitted unless a
    // test shortens the lifetime, caps the particles or lets collisions kill them.
    s.startLifetime = 100.0f;
    s.startSpeed = 0.0f;
    s.shape.type = ParticleShapeType::Point;
    return s;
}

ParticleEnvironment Env(const Vector3& gravity = kNoGravity) {
    // Force fields and collisions keep their defaults; a test that needs them sets them on its
    // returned copy.
    ParticleEnvironment e;
    e.gravity = gravity;
    return e;
}

// An infinite floor at y = 0 facing up; counts the rays it is asked.
class Floor : public ParticleCollisionQuery {
public:
    // The caller resets this when it wants a count for a single step.
    int queries = 0;
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t,
                 ParticleRayHit& hit) override {
        ++queries;
        // Level and rising rays miss, which also keeps the division below away from zero. An
        // origin under the floor misses too, so a particle that has already sunk through cannot be
        // found from where it is.
        if (direction.y >= 0.0f || origin.y < 0.0f) return false;
        // A distance only for a direction of unit length: from y = 1 straight down, 1 / 1 gives 1.
        const float t = origin.y / -direction.y;
        if (t > maxDistance) return false;
        hit = {origin + direction * t, Vectors::Up, t, nullptr};
        return true;
    }
};

}  // namespace

TEST(ParticleEmission, RateOverTimeCarriesFractionsBetweenSteps) {
    // 3 per second in quarter-second steps: 0.75 a step, so the carry decides every count.
    ParticleSettings s = Quiet();
    s.emission.rateOverTime = 3.0f;
    ParticleSimulation sim(s);
    sim.Play();
    // The running sums are 0.75, 1.5, 2.25, 3.0, 3.75, 4.5, 5.25 and 6.0, and each count is the
    // whole part. Dropping the fraction at each step would emit nothing at all.
    const int expected[] = {0, 1, 2, 3, 3, 4, 5, 6};
    for (int want : expected) {
        sim.Advance(0.25f, Env());
        EXPECT_EQ(sim.ParticleCount(), want) << "at " << sim.Time();
    }
}

TEST(ParticleEmission, BurstsFireAtTheirTimesAndRepeatEachLoop) {
    ParticleSettings s = Quiet();
    s.duration = 2.0f;
    ParticleBurst b;
    b.time = 0.5f;
    b.minCount = b.maxCount = 5;
    b.cycles = 3;
    b.interval = 0.25f;
    s.emission.bursts = {b};
    ParticleSimulation sim(s);
    sim.Play();
    // Eighth-second steps: the bursts fall at 0.5, 0.75 and 1.0.
    std::vector<int> counts;
    for (int i = 0; i < 10; ++i) {
        sim.Advance(0.125f, Env());
        counts.push_back(sim.ParticleCount());
    }
    // The fourth step ends exactly at 0.5 and still counts 0: a burst that falls on the end of a
    // step belongs to the next one. The same holds at 0.75 and 1.0, so the counts rise at 0.625,
    // 0.875 and 1.125.
    EXPECT_EQ(counts, (std::vector<int>{0, 0, 0, 0, 5, 5, 10, 10, 15, 15}));
    // Goes from 1.25 to 2.0, the end of the loop, with no burst left to fire.
    sim.Advance(0.75f, Env());
    EXPECT_EQ(sim.ParticleCount(), 15) << "the rest of the first loop";
    // Reaches 1.1 s into the second loop in one step, which has to fire all three bursts it
    // passes, 15 particles in total.
    sim.Advance(1.1f, Env());
    EXPECT_EQ(sim.ParticleCount(), 30) << "the second loop fires again";
}

TEST(ParticleEmission, RepeatingBurstsFireOncePerIntervalWhateverTheStep) {
    ParticleSettings s = Quiet();
    s.duration = 1.0f;
    ParticleBurst b;
    b.minCount = b.maxCount = 1;
    // Each loop fires at 0, 0.1 and so on up to 0.9, ten times, which makes 30 by 2.95 s. The
    // firing at a loop's end is the first of the next loop; counting it for both would give 32.
    b.cycles = 0;  // for the whole duration
    b.interval = 0.1f;
    s.emission.bursts = {b};
    // Some steps divide the interval and others do not, so firings fall both near the edges of
    // steps and inside them.
    for (float step : {1.0f / 60.0f, 1.0f / 30.0f, 0.05f, 0.07f, 0.013f}) {
        ParticleSimulation sim(s);
        sim.Play();
        // Each of these ends between the firings at 2.9 s and 3.0 s.
        const int steps = int(2.95f / step);
        for (int i = 0; i < steps; ++i) sim.Advance(step, Env());
        EXPECT_EQ(sim.ParticleCount(), 30) << "step " << step;
    }
}

TEST(ParticleEmission, MaxParticlesCapsRatesBurstsAndEmit) {
    ParticleSettings s = Quiet();
    s.maxParticles = 20;
    s.emission.rateOverTime = 1000.0f;
    ParticleSimulation sim(s);
    sim.Play();
    // The rate asks for 1000 particles in this second, far over the cap of 20.
    sim.Advance(1.0f, Env());
    EXPECT_EQ(sim.ParticleCount(), 20);
    sim.Emit(5);
    EXPECT_EQ(sim.ParticleCount(), 20);
    // Settings are edited in the live simulation, and the next Advance applies the smaller cap to
    // particles and capacity alike.
    sim.Settings().maxParticles = 8;
    sim.Advance(0.1f, Env());
    EXPECT_EQ(sim.ParticleCount(), 8) << "a smaller cap drops the particles that no longer fit";
    EXPECT_EQ(sim.Capacity(), 8);
}

TEST(ParticleEmission, RateOverDistanceSpreadsParticlesAlongTheEmittersPath) {
    ParticleSettings s = Quiet();
    s.emission.rateOverDistance = 2.0f;
    ParticleSimulation sim(s);
    // Gives the emitter its starting place, from which the later movement is measured.
    sim.SetEmitterPose({});
    sim.Play();
    sim.Advance(0.1f, Env());
    EXPECT_EQ(sim.ParticleCount(), 0) << "no movement, no particles";
    ParticlePose moved;
    // 5.25 units at 2 per unit make 10.5, so 10 particles come out and half of one is left over.
    moved.position = {5.25f, 0.0f, 0.0f};
    sim.SetEmitterPose(moved);
    sim.Advance(0.1f, Env());
    ASSERT_EQ(sim.ParticleCount(), 10);
    // Both start beyond the far end of the path, so the first particle replaces them.
    float lo = 10.0f, hi = -10.0f;
    for (const Vector3& p : sim.Positions()) {
        lo = std::min(lo, p.x);
        hi = std::max(hi, p.x);
    }
    // Particles near both ends show that emission follows the path; emitting them all at the new
    // position would leave the lowest x at 5.25.
    EXPECT_LT(lo, 1.0f);
    EXPECT_GT(hi, 4.0f);
    // Jumps the same 5.25 units back, which would add about ten more particles if it counted as
    // movement.
    sim.TeleportEmitter({});
    sim.Advance(0.1f, Env());
    EXPECT_EQ(sim.ParticleCount(), 10) << "a teleport sweeps nothing";
}

TEST(ParticleEmission, StartDelayHoldsTheTimelineBack) {
    ParticleSettings s = Quiet();
    s.startDelay = 0.5f;
    ParticleBurst b;
    b.minCount = b.maxCount = 4;
    s.emission.bursts = {b};
    ParticleSimulation sim(s);
    sim.Play();
    sim.Advance(0.4f, Env());
    EXPECT_EQ(sim.ParticleCount(), 0);
    EXPECT_TRUE(sim.IsAlive()) << "waiting counts as alive";
    // Now 0.6 s have passed, 0.5 of them delay, so the timeline stands at 0.1 and the burst at its
    // start has fired. Time leaves the delay out.
    sim.Advance(0.2f, Env());
    EXPECT_EQ(sim.ParticleCount(), 4);
    EXPECT_NEAR(sim.Time(), 0.1f, 1e-5f);
}

TEST(ParticleEmission, PrewarmStartsAsIfOneLoopHadRun) {
    ParticleSettings s = Quiet();
    s.duration = 2.0f;
    s.emission.rateOverTime = 10.0f;
    s.prewarm = true;
    ParticleSimulation sim(s);
    sim.Play();
    // A step of zero length emits nothing by itself, so what is counted comes from the prewarm.
    sim.Advance(0.0f, Env());
    // Two seconds at 10 per second make 20, but the last one falls right on the end of the loop
    // and may or may not be included.
    EXPECT_GE(sim.ParticleCount(), 19);
    EXPECT_LE(sim.ParticleCount(), 20);
}

TEST(ParticleLifetime, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSettings s = Quiet();
    s.startLifetime = 0.5f;
    ParticleSimulation sim(s);
    // Emit works without Play: the particles age although the timeline was never started.
    sim.Emit(3);
    EXPECT_TRUE(sim.IsAlive());
    sim.Advance(0.45f, Env());
    EXPECT_EQ(sim.ParticleCount(), 3);
    EXPECT_NEAR(sim.GetParticle(0).age, 0.45f, 1e-5f);
    sim.Advance(0.1f, Env());
    EXPECT_EQ(sim.ParticleCount(), 0);
    EXPECT_FALSE(sim.IsAlive()) << "never played, nothing left";
}

TEST(ParticleLifetime, RandomLifetimesStayBetweenTheirBounds) {
    ParticleSettings s = Quiet();
    s.startLifetime = ParticleFloat::Between(1.0f, 2.0f);
    ParticleSimulation sim(s);
    sim.Emit(200);
    float lo = 10.0f, hi = 0.0f;
    for (int i = 0; i < sim.ParticleCount(); ++i) {
        lo = std::min(lo, sim.GetParticle(i).lifetime);
        hi = std::max(hi, sim.GetParticle(i).lifetime);
    }
    EXPECT_GE(lo, 1.0f);
    EXPECT_LE(hi, 2.0f);
    // With 200 draws over a range of width 1, missing the lowest tenth has a chance of 0.9^200,
    // below one in a billion. These two checks catch a draw that stays inside the bounds but does
    // not spread over them.
    EXPECT_LT(lo, 1.1f);
    EXPECT_GT(hi, 1.9f);
    // Half of the range lies above 1.5 s, so about 100 particles should survive; the limits of 50
    // and 150 leave ample room for chance.
    sim.Advance(1.5f, Env());
    EXPECT_GT(sim.ParticleCount(), 50);
    EXPECT_LT(sim.ParticleCount(), 150);
}

TEST(ParticleLooks, ColourAndSizeOverLifetimeAreSampledAtTheAge) {
    ParticleSettings s = Quiet();
    s.startLifetime = 2.0f;
    s.startSize = 2.0f;
    s.startColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    s.colorOverLifetimeEnabled = true;
    s.colorOverLifetime = Gradient::TwoColor(Color::White(), Color(1.0f, 0.0f, 0.0f, 0.0f));
    s.sizeOverLifetimeEnabled = true;
    s.sizeOverLifetime = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 3.0f);
    ParticleSimulation sim(s);
    sim.Emit(1);
    struct Case {
        // Added to the age reached by the case before, since one particle serves both cases.
        float advance;
        Color color;
        float size;
    };
    // Gradient and curve are read at age / lifetime and multiply the start values. At 0.5 / 2 =
    // 0.25 green is 1 - 0.25 = 0.75 and size is 2 * 1.5 = 3; at 0.75 they are 0.25 and 2 * 2.5 =
    // 5.
    const Case cases[] = {
        {0.5f, Color(1.0f, 0.75f, 0.75f, 0.75f), 3.0f},  // age 0.5 of 2
        {1.0f, Color(1.0f, 0.25f, 0.25f, 0.25f), 5.0f},  // age 1.5 of 2
    };
    for (const Case& c : cases) {
        sim.Advance(c.advance, Env());
        const Particle p = sim.GetParticle(0);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(p.color[k], c.color[k], 1e-4f) << "channel " << k;
        EXPECT_NEAR(p.size, c.size, 1e-4f);
    }
}

TEST(ParticleMotion, GravityModifierAndStartVelocityIntegrateExactly) {
    ParticleSettings s = Quiet();
    s.gravityModifier = 0.5f;
    // A cone with no angle and no radius shrinks to a single ray along the emitter's +z, which
    // gives a known start velocity.
    s.shape.type = ParticleShapeType::Cone;
    s.shape.angle = 0.0f;
    s.shape.radius = 0.0f;
    s.startSpeed = 4.0f;
    ParticleSimulation sim(s);
    sim.Emit(1);
    for (int i = 0; i < 60; ++i) sim.Advance(1.0f / 60.0f, Env({0.0f, -10.0f, 0.0f}));
    const Particle p = sim.GetParticle(0);
    EXPECT_NEAR(p.position.z, 4.0f, 1e-3f);
    // Exact integration gives -0.5 * 5 * 1^2 = -2.5. Updating the velocity first and then moving
    // by it would end near -2.54 after 60 steps, outside the tolerance.
    EXPECT_NEAR(p.position.y, -2.5f, 1e-3f) << "half of 10 m/s^2 for one second";
    EXPECT_NEAR(p.velocity.y, -5.0f, 1e-3f);
    EXPECT_NEAR(p.velocity.z, 4.0f, 1e-4f);
}

TEST(ParticleMotion, DragAndVelocityOverLifetime) {
    ParticleSettings s = Quiet();
    s.shape.type = ParticleShapeType::Cone;
    s.shape.angle = 0.0f;
    s.shape.radius = 0.0f;
    s.startSpeed = 10.0f;
    s.drag = 1.0f;
    s.velocityOverLifetime.enabled = true;
    s.velocityOverLifetime.x = 2.0f;
    ParticleSimulation sim(s);
    sim.Emit(1);
    // One step of a full second is deliberate here: subtracting drag * dt from the speed would
    // stop the particle dead, whereas exponential decay leaves 10 / e, about 3.68.
    sim.Advance(1.0f, Env());
    const Particle p = sim.GetParticle(0);
    EXPECT_NEAR(p.velocity.z, 10.0f * std::exp(-1.0f), 1e-3f);
    EXPECT_NEAR(p.position.x, 2.0f, 1e-4f) << "the extra velocity moves it without being integrated";
    // The velocity over lifetime shifts the position only. It is not stored in the particle's own
    // velocity, so drag does not touch it either.
    EXPECT_NEAR(p.velocity.x, 0.0f, 1e-6f);
}

TEST(ParticleMotion, OneLongAdvanceMatchesManyShortOnes) {
    ParticleSettings s = Quiet();
    s.emission.rateOverTime = 23.0f;
    s.shape.type = ParticleShapeType::Sphere;
    s.startSpeed = ParticleFloat::Between(1.0f, 3.0f);
    s.startSize = ParticleFloat::Between(0.1f, 0.4f);
    s.gravityModifier = 1.0f;
    // The same seed gives both simulations the same random draws, so particle i can be compared
    // with particle i.
    ParticleSimulation once(s, 77), often(s, 77);
    once.Play();
    often.Play();
    once.Advance(0.99f, Env({0.0f, -9.81f, 0.0f}));
    for (int i = 0; i < 99; ++i) often.Advance(0.01f, Env({0.0f, -9.81f, 0.0f}));
    // 0.99 * 23 = 22.77, well away from a whole number, so the rounding in 99 added steps cannot
    // change the count.
    ASSERT_EQ(once.ParticleCount(), 22);
    ASSERT_EQ(often.ParticleCount(), 22);
    for (int i = 0; i < 22; ++i) {
        const Particle a = once.GetParticle(i), b = often.GetParticle(i);
        EXPECT_NEAR(Distance(a.position, b.position), 0.0f, 1e-3f) << i;
        EXPECT_NEAR(Distance(a.velocity, b.velocity), 0.0f, 1e-3f) << i;
        // Ages agree only if particles are born at their exact moment within a step. If all of
        // them started at the end of the long step, their ages would be 0 here.
        EXPECT_NEAR(a.age, b.age, 1e-4f) << i;
        EXPECT_FLOAT_EQ(a.size, b.size) << i;
    }
}

TEST(ParticleMotion, WorldSpaceEmissionTakesTheEmittersScale) {
    ParticleSettings s = Quiet();
    s.shape.type = ParticleShapeType::Sphere;
    s.shape.emitFrom = ParticleEmitFrom::Surface;
    s.shape.radius = 1.0f;
    s.startSpeed = 1.0f;
    s.startSize = 0.5f;
    ParticleSimulation sim(s);
    ParticlePose pose;
    pose.position = {10.0f, 0.0f, 0.0f};
    pose.scale = Vector3(2.0f);
    sim.SetEmitterPose(pose);
    // Uses the pose just set, with no Advance between, so position, speed and size are checked as
    // they are at birth.
    sim.Emit(20);
    for (int i = 0; i < sim.ParticleCount(); ++i) {
        const Particle p = sim.GetParticle(i);
        // Surface emission puts each particle at the full radius, 1 * 2 from the emitter; speed 1
        // and size 0.5 are doubled by the same scale.
        EXPECT_NEAR(Distance(p.position, pose.position), 2.0f, 1e-4f);
        EXPECT_NEAR(Magnitude(p.velocity), 2.0f, 1e-4f);
        EXPECT_FLOAT_EQ(p.size, 1.0f);
    }
}

TEST(ParticleControl, StopPauseClearAndIsAlive) {
    ParticleSettings s = Quiet();
    s.emission.rateOverTime = 10.0f;
    s.startLifetime = 1.0f;
    ParticleSimulation sim(s);
    EXPECT_FALSE(sim.IsAlive());
    sim.Play();
    // 5.5 particles are due, so 5 exist; stopping halfway between two births keeps rounding out of
    // the count.
    sim.Advance(0.55f, Env());
    const int count = sim.ParticleCount();
    EXPECT_EQ(count, 5);

    sim.Pause();
    // Five times the lifetime, so any ageing during the pause would empty the system.
    sim.Advance(5.0f, Env());
    EXPECT_EQ(sim.ParticleCount(), count) << "paused: nothing moves, nothing dies";
    EXPECT_FALSE(sim.IsPlaying());
    sim.Play();
    EXPECT_TRUE(sim.IsPlaying());
    EXPECT_NEAR(sim.Time(), 0.55f, 1e-5f) << "Play after Pause resumes";

    sim.Stop();
    EXPECT_TRUE(sim.IsAlive()) << "stopped emitting, particles live on";
    // The particles were born between 0.1 and 0.5 s. At 1.15 s the oldest has outlived its second,
    // and the next half second takes the youngest as well.
    sim.Advance(0.6f, Env());
    EXPECT_LT(sim.ParticleCount(), count);
    sim.Advance(0.5f, Env());
    EXPECT_EQ(sim.ParticleCount(), 0);
    EXPECT_FALSE(sim.IsAlive());

    // Play after a full stop begins emission anew, which gives the clearing stop below something
    // to remove.
    sim.Play();
    sim.Advance(0.5f, Env());
    EXPECT_GT(sim.ParticleCount(), 0);
    sim.Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(sim.ParticleCount(), 0);
    EXPECT_FALSE(sim.IsAlive());
}

TEST(ParticleControl, AOneShotEndsAfterItsDurationAndLastParticle) {
    ParticleSettings s = Quiet();
    s.looping = false;
    s.duration = 1.0f;
    s.emission.rateOverTime = 10.0f;
    s.startLifetime = 0.5f;
    ParticleSimulation sim(s);
    sim.Play();
    // Lands exactly on the duration: playing ends here, while the particles born last still keep
    // the effect alive.
    sim.Advance(1.0f, Env());
    EXPECT_FALSE(sim.IsPlaying());
    EXPECT_TRUE(sim.IsAlive());
    // A particle born as late as 1.0 s dies by 1.5 s, so at 1.6 s none can be left.
    sim.Advance(0.6f, Env());
    EXPECT_FALSE(sim.IsAlive());
}

TEST(ParticleShapes, SamplesLieInTheirShapeAndHeadTheirWay) {
    struct Case {
        ParticleShapeType type;
        ParticleEmitFrom from;
    };
    const Case cases[] = {
        {ParticleShapeType::Point, ParticleEmitFrom::Volume},
        {ParticleShapeType::Sphere, ParticleEmitFrom::Volume},
        {ParticleShapeType::Sphere, ParticleEmitFrom::Surface},
        {ParticleShapeType::Hemisphere, ParticleEmitFrom::Volume},
        {ParticleShapeType::Cone, ParticleEmitFrom::Volume},
        {ParticleShapeType::Cone, ParticleEmitFrom::Surface},
        {ParticleShapeType::Box, ParticleEmitFrom::Volume},
        {ParticleShapeType::Box, ParticleEmitFrom::Surface},
    };
    // One generator with a fixed seed runs through all the cases, so a failing sample turns up
    // again on the next run.
    Random random(5);
    for (const Case& c : cases) {
        ParticleShape shape;
        shape.type = c.type;
        shape.emitFrom = c.from;
        shape.radius = 2.0f;
        shape.angle = 30.0f;
        // These are full edge lengths; the checks below use the half extents 1, 2 and 3.
        shape.boxSize = {2.0f, 4.0f, 6.0f};
        // Names the failing case in the output, type in the tens and emission mode in the units.
        SCOPED_TRACE(int(c.type) * 10 + int(c.from));
        for (int i = 0; i < 300; ++i) {
            Vector3 p, d;
            shape.Sample(random, p, d);
            ASSERT_NEAR(Magnitude(d), 1.0f, 1e-4f);
            const float r = Magnitude(p);
            switch (c.type) {
                case ParticleShapeType::Point:
                    ASSERT_EQ(p, Vector3(0.0f));
                    break;
                case ParticleShapeType::Sphere:
                    if (c.from == ParticleEmitFrom::Surface) {
                        ASSERT_NEAR(r, 2.0f, 1e-4f);
                    }
                    ASSERT_LE(r, 2.0f + 1e-4f);
                    // Too close to the centre, dividing by r would magnify rounding errors or
                    // divide by zero.
                    if (r > 1e-3f) {
                        ASSERT_NEAR(Dot(d, p / r), 1.0f, 1e-4f) << "outwards";
                    }
                    break;
                case ParticleShapeType::Hemisphere:
                    ASSERT_LE(r, 2.0f + 1e-4f);
                    ASSERT_GE(p.z, 0.0f);
                    ASSERT_GE(d.z, 0.0f);
                    break;
                case ParticleShapeType::Cone: {
                    ASSERT_EQ(p.z, 0.0f);
                    // Cone samples start on a disc in the plane z = 0, so their distance from the
                    // axis is measured in x and y alone.
                    const float rim = Magnitude(Vector2(p.x, p.y));
                    // Rounding can push d.z slightly above 1, where acos returns NaN, hence the
                    // min.
                    const float angle = std::acos(std::min(d.z, 1.0f)) * Mathf::Rad2Deg;
                    ASSERT_LE(rim, 2.0f + 1e-4f);
                    ASSERT_LE(angle, 30.0f + 1e-2f);
                    // Surface samples start on the rim and lean by the full angle; volume samples
                    // may lie anywhere up to both limits.
                    if (c.from == ParticleEmitFrom::Surface) {
                        ASSERT_NEAR(rim, 2.0f, 1e-4f);
                        ASSERT_NEAR(angle, 30.0f, 1e-2f);
                    }
                    break;
                }
                case ParticleShapeType::Box: {
                    const Vector3 a = glm::abs(p);
                    ASSERT_TRUE(a.x <= 1.0f + 1e-5f && a.y <= 2.0f + 1e-5f && a.z <= 3.0f + 1e-5f);
                    if (c.from == ParticleEmitFrom::Surface) {
                        // A point is on the surface as soon as one coordinate reaches its half
                        // extent; the other two are free.
                        ASSERT_TRUE(std::abs(a.x - 1.0f) < 1e-5f || std::abs(a.y - 2.0f) < 1e-5f ||
                                    std::abs(a.z - 3.0f) < 1e-5f);
                    }
                    // A box sends particles along its +z wherever they start, unlike the sphere,
                    // whose directions point outwards.
                    ASSERT_EQ(d, Vectors::Forward);
                    break;
                }
            }
        }
    }
}

TEST(ParticleForces, FieldsPullPushAndSwirlOnlyInsideTheirSphere) {
    ParticleSettings s = Quiet();
    ParticleForceFieldData pull;
    pull.radius = 10.0f;
    pull.gravity = 4.0f;
    ParticleForceFieldData swirl;
    swirl.radius = 10.0f;
    swirl.vortex = 3.0f;
    ParticleForceFieldData wind;
    wind.radius = 10.0f;
    wind.directional = {0.0f, 2.0f, 0.0f};
    struct Case {
        ParticleForceFieldData field;
        Vector3 start;
        Vector3 velocity;  // after 0.25 s
    };
    // Each velocity is acceleration times 0.25 s: the pull gives 4 * 0.25 = 1 towards the centre,
    // the swirl 3 * 0.25 = 0.75 around y, which at +x points to -z, and the wind 2 * 0.25 = 0.5.
    // The second start lies 20 units out, beyond the radius of 10.
    const Case cases[] = {
        {pull, {5.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}},
        {pull, {20.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},  // outside
        {swirl, {5.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -0.75f}},
        {wind, {0.0f, 0.0f, 3.0f}, {0.0f, 0.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        ParticleSimulation sim(s);
        ParticlePose at;
        at.position = c.start;
        sim.SetEmitterPose(at);
        sim.Emit(1);
        ParticleEnvironment env = Env();
        // A view of one field given as pointer and count; it refers to the entry in the array,
        // which outlives the simulation.
        env.forceFields = {&c.field, 1};
        for (int i = 0; i < 25; ++i) sim.Advance(0.01f, env);
        // The tolerance allows for the small turn in the force's direction as the particle moves
        // during the quarter second.
        EXPECT_NEAR(Distance(sim.GetParticle(0).velocity, c.velocity), 0.0f, 0.02f) << c.start.x;
    }
}

TEST(ParticleForces, FieldDragSlowsParticles) {
    ParticleSettings s = Quiet();
    s.shape.type = ParticleShapeType::Cone;
    s.shape.angle = 0.0f;
    s.shape.radius = 0.0f;
    s.startSpeed = 1.0f;
    ParticleForceFieldData field;
    field.drag = 2.0f;
    ParticleSimulation sim(s);
    sim.Emit(1);
    ParticleEnvironment env = Env();
    env.forceFields = {&field, 1};
    sim.Advance(0.5f, env);
    // Drag 2 over 0.5 s decays the speed by e^-1, and this again has to come out right in a single
    // step.
    EXPECT_NEAR(sim.GetParticle(0).velocity.z, std::exp(-1.0f), 1e-3f);
}

TEST(ParticleCollisions, ParticlesBounceOffAndReportHits) {
    ParticleSettings s = Quiet();
    s.shape.type = ParticleShapeType::Cone;
    s.shape.angle = 0.0f;
    s.shape.radius = 0.0f;
    s.startSpeed = 5.0f;
    // The collision radius is half the size, 0.1, which is where the floor checks below get their
    // height.
    s.startSize = 0.2f;
    s.collision.enabled = true;
    s.collision.bounce = 0.5f;
    s.collision.dampen = 0.0f;
    ParticleSimulation sim(s);
    ParticlePose pose;
    pose.position = {0.0f, 1.0f, 0.0f};
    pose.rotation = glm::angleAxis(glm::radians(90.0f), Vector3(1.0f, 0.0f, 0.0f));  // +z turned to -y
    sim.SetEmitterPose(pose);
    sim.Emit(1);
    ASSERT_NEAR(sim.GetParticle(0).velocity.y, -5.0f, 1e-4f);
    Floor floor;
    ParticleEnvironment env = Env();
    env.collisions = &floor;
    int hits = 0;
    ParticleCollisionEvent hit;
    // The particle has 0.9 units to fall at 5 per second, 0.18 s, so it hits in the eleventh of
    // the 30 steps. Without gravity it then rises for good, and a second hit would be an error.
    for (int i = 0; i < 30; ++i) {
        sim.Advance(1.0f / 60.0f, env);
        // The events are those of the latest Advance, so they are gathered after each step.
        for (const ParticleCollisionEvent& e : sim.CollisionEvents()) {
            hit = e;
            ++hits;
        }
        ASSERT_GE(sim.GetParticle(0).position.y, 0.1f - 1e-4f) << "never inside the floor";
    }
    EXPECT_EQ(hits, 1);
    EXPECT_NEAR(hit.position.y, 0.1f, 1e-4f) << "resting one radius above the surface";
    EXPECT_EQ(hit.normal, Vectors::Up);
    // The event carries the velocity from before the bounce; the particle itself already has the
    // reflected one.
    EXPECT_NEAR(hit.velocity.y, -5.0f, 1e-4f);
    EXPECT_NEAR(sim.GetParticle(0).velocity.y, 2.5f, 1e-4f) << "half the speed sent back";
}

TEST(ParticleCollisions, LifetimeLossOnHitAndTheQueryBudget) {
    ParticleSettings s = Quiet();
    s.maxParticles = 100;
    s.shape.type = ParticleShapeType::Box;
    // A box without height: the particles spread over a 10 by 10 sheet and all fall from y = 0.5
    // together.
    s.shape.boxSize = {10.0f, 0.0f, 10.0f};
    s.startSpeed = 0.0f;
    s.startSize = 0.0f;
    s.gravityModifier = 1.0f;
    s.collision.enabled = true;
    // One hit costs the whole lifetime, so the falling count shows which particles have found the
    // floor.
    s.collision.lifetimeLoss = 1.0f;
    // With 100 particles, a full round of checks takes ten frames.
    s.collision.maxQueriesPerFrame = 10;
    ParticleSimulation sim(s);
    ParticlePose pose;
    pose.position = {0.0f, 0.5f, 0.0f};
    sim.SetEmitterPose(pose);
    sim.Emit(100);
    Floor floor;
    ParticleEnvironment env = Env({0.0f, -10.0f, 0.0f});
    env.collisions = &floor;
    // The fall takes about 0.32 s, 19 frames, and a particle may cross the floor while it waits
    // for its turn. Floor ignores rays that start below it, so such a particle is found only if
    // its ray starts from a place it held earlier, above the surface.
    for (int frame = 0; frame < 60 && sim.ParticleCount() > 0; ++frame) {
        floor.queries = 0;
        sim.Advance(1.0f / 60.0f, env);
        EXPECT_LE(floor.queries, 10);
        EXPECT_LE(int(sim.CollisionEvents().size()), 10);
    }
    EXPECT_EQ(sim.ParticleCount(), 0) << "checked in turn, every particle finds the floor and dies there";
}
