/*
 * Runs the ParticleSystem component inside a started runtime with physics, where the simulation
 * meets transforms, force field components, colliders, stop actions and the render frame. The
 * fixture adds physics before Start, Still builds a quiet system at a given place, and Frames
 * steps the whole engine by sixtieths of a second. Submit is called directly where the render
 * output is checked. After each test TearDown requires that no error was logged since the end of
 * SetUp.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/effects/ParticleCollisionListener.h"
#include "engine/effects/ParticleForceField.h"
#include "engine/effects/ParticlePresets.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFrame.h"

using namespace engine;

namespace {

// Records the particle hits its object's system reports.
class HitLog : public Component, public ParticleCollisionListener {
public:
    std::vector<ParticleCollision> hits;
    std::vector<GameObject*> others;
    // The collision is copied, because the tests read it after the frame that reported it.
    void OnParticleCollision(ParticleSystem&, const ParticleCollision& c) override {
        hits.push_back(c);
        others.push_back(c.gameObject);
    }
};

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.AddSystem(std::make_unique<PhysicsSystem>());
        // Equal to the length of a frame in Frames, so physics and frames advance at the same
        // pace.
        runtime.TimeState().fixedDeltaTime = 1.0f / 60.0f;
        SceneManager::Register("S", [](Scene&) {});
        runtime.Start("S");
        // Taken last, so that messages logged during start-up are not held against the test.
        errors = Log::ErrorCount();
    }
    void TearDown() override { EXPECT_EQ(Log::ErrorCount(), errors) << "nothing logged an error"; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Frame(1.0f / 60.0f);
    }
    // A system of still, long-lived particles that emits only when asked.
    ParticleSystem* Still(const Vector3& at, ParticleSimulationSpace space = ParticleSimulationSpace::World) {
        GameObject* object = GameObject::Create("fx");
        object->GetTransform().SetPosition(at);
        ParticleSystem* ps = object->AddComponent<ParticleSystem>();
        ParticleSettings& s = ps->Settings();
        s.simulationSpace = space;
        s.emission.rateOverTime = 0.0f;
        s.startLifetime = 100.0f;
        s.startSpeed = 0.0f;
        s.shape.type = ParticleShapeType::Point;
        return ps;
    }
    Runtime runtime;
    int errors = 0;
};

}  // namespace

TEST_F(ParticleSystemTest, AForceFieldPullsParticlesInsideItsRange) {
    GameObject* fieldObject = GameObject::Create("field");
    ParticleForceField* field = fieldObject->AddComponent<ParticleForceField>();
    field->SetRadius(10.0f);
    field->SetGravity(5.0f);
    ParticleSystem* inside = Still({5, 0, 0});
    ParticleSystem* outside = Still({15, 0, 0});
    inside->Emit(1);
    outside->Emit(1);
    Frames(30);
    // A pull of 5 over half a second moves the particle 0.5 * 5 * 0.25, about 0.63, to roughly
    // 4.4. The other particle starts 15 units away, beyond the radius of 10, and must not move at
    // all.
    EXPECT_LT(inside->Simulation().GetParticle(0).position.x, 4.5f);
    EXPECT_FLOAT_EQ(outside->Simulation().GetParticle(0).position.x, 15.0f);
    field->SetEnabled(false);
    const Vector3 v = inside->Simulation().GetParticle(0).velocity;
    Frames(1);
    // Compared exactly: with the field off nothing else acts on the particle, so not even a small
    // change is allowed.
    EXPECT_EQ(inside->Simulation().GetParticle(0).velocity, v) << "a disabled field no longer acts";
}

TEST_F(ParticleSystemTest, ParticlesBounceOffAPhysicsBoxAndTellTheirObject) {
    GameObject* ground = GameObject::Create("ground");
    ground->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    // The box is 1 high and centred at -0.5, so its top lies at y = 0 and a particle of radius 0.1
    // comes to touch at 0.1.
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ParticleSystem* ps = Still({0, 1, 0});
    ParticleSettings& s = ps->Settings();
    s.gravityModifier = 1.0f;
    s.startSize = 0.2f;
    s.collision.enabled = true;
    s.collision.bounce = 0.6f;
    // Sits on the same object as the system, which is where the system reports its hits.
    HitLog* log = ps->GetGameObject().AddComponent<HitLog>();
    ps->Emit(1);
    // Both start outside the range the particle can reach, so the first reading replaces them.
    float lowest = 10.0f, highestAfterHit = -10.0f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        const float y = ps->Simulation().GetParticle(0).position.y;
        lowest = std::min(lowest, y);
        if (!log->hits.empty()) highestAfterHit = std::max(highestAfterHit, y);
    }
    // An ASSERT, because front() on an empty vector is undefined.
    ASSERT_FALSE(log->hits.empty());
    EXPECT_EQ(log->others.front(), ground);
    EXPECT_EQ(log->hits.front().collider, ground->GetComponent<BoxCollider>());
    EXPECT_NEAR(log->hits.front().normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(log->hits.front().position.y, 0.1f, 1e-3f);
    EXPECT_LT(log->hits.front().velocity.y, -3.0f);
    EXPECT_GE(lowest, 0.1f - 1e-3f) << "never sank into the box";
    EXPECT_GT(highestAfterHit, 0.2f) << "it bounced back up";
}

TEST_F(ParticleSystemTest, TheDestroyStopActionRemovesTheObjectAtTheEndOfThatFrame) {
    ParticleSystem* ps = Still({0, 0, 0});
    ParticleSettings& s = ps->Settings();
    s.looping = false;
    s.duration = 0.1f;
    s.startLifetime = 0.2f;
    ParticleBurst burst;
    burst.minCount = burst.maxCount = 3;
    s.emission.bursts = {burst};
    ps->SetStopAction(ParticleStopAction::Destroy);
    // Reads as empty once the object is destroyed. The loop below goes through it, as the raw ps
    // pointer dangles from then on.
    Ref<GameObject> object(&ps->GetGameObject());
    const int live = runtime.LiveObjectCount();
    Frames(1);
    EXPECT_EQ(ps->ParticleCount(), 3) << "played by itself at Start";
    int frames = 1;
    // The limit of 60 frames keeps the test from hanging if the effect never ends.
    while (object && frames < 60) {
        EXPECT_TRUE(object->GetComponent<ParticleSystem>()->IsAlive()) << "only a finished effect goes";
        Frames(1);
        ++frames;
    }
    EXPECT_FALSE(object);
    // The burst comes in the first frame and 0.2 s last 12 frames, which makes 13, with one frame
    // of slack for rounding.
    EXPECT_NEAR(frames, 13, 1) << "0.2 s of particles at 60 frames a second";
    EXPECT_EQ(runtime.LiveObjectCount(), live - 1);
}

TEST_F(ParticleSystemTest, DisableAndCallbackStopActionsRunOnce) {
    ParticleSystem* disabled = Still({0, 0, 0});
    ParticleSystem* called = Still({0, 0, 0});
    int calls = 0;
    for (ParticleSystem* ps : {disabled, called}) {
        ps->Settings().looping = false;
        ps->Settings().duration = 0.05f;
        ps->Settings().startLifetime = 0.1f;
        ps->Settings().emission.rateOverTime = 100.0f;
    }
    disabled->SetStopAction(ParticleStopAction::Disable);
    called->SetStopAction(ParticleStopAction::Callback);
    called->SetStopCallback([&](ParticleSystem& ps) {
        EXPECT_EQ(&ps, called);
        ++calls;
    });
    // Emission lasts 0.05 s and the last particle 0.1 s more, so both effects end by about 0.15 s.
    // The rest of the half second would show an action that repeats every frame.
    Frames(30);
    EXPECT_FALSE(disabled->GetGameObject().ActiveSelf());
    EXPECT_EQ(calls, 1);
    called->Play();
    Frames(30);
    EXPECT_EQ(calls, 2) << "a replayed effect reports its end again";
}

TEST_F(ParticleSystemTest, StopAndClearEndsTheEffectAtOnce) {
    ParticleSystem* ps = Still({0, 0, 0});
    ps->Settings().emission.rateOverTime = 60.0f;
    Frames(10);
    EXPECT_GT(ps->ParticleCount(), 5);
    EXPECT_TRUE(ps->IsAlive());
    ps->Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(ps->IsAlive());
    // Further frames show that emission has stopped as well, since a system that was only cleared
    // would fill up again at 60 per second.
    Frames(5);
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, SubmitFollowsTheTransformAndItsScaleInLocalSpace) {
    ParticleSystem* ps = Still({0, 0, 0}, ParticleSimulationSpace::Local);
    // Keeps the timeline from starting by itself, so the eight emitted particles are the only
    // ones.
    ps->SetPlayOnAwake(false);
    ParticleSettings& s = ps->Settings();
    s.shape.type = ParticleShapeType::Sphere;
    s.shape.emitFrom = ParticleEmitFrom::Surface;
    s.shape.radius = 1.0f;
    s.startSize = 0.5f;
    Transform& t = ps->GetTransform();
    t.SetLocalScale(Vector3(3.0f));
    ps->Emit(8);
    // Moved after the emission: particles in local space have to follow, while those in world
    // space would stay around the origin.
    t.SetPosition({10, 0, 0});
    Frames(1);
    RenderFrame frame;
    ps->Submit(frame);
    ASSERT_EQ(frame.particleBatches.size(), 1u);
    EXPECT_EQ(frame.particleBatches[0].material, nullptr) << "the engine's additive particle material";
    ASSERT_EQ(frame.particles.size(), 8u);
    for (const ParticleInstance& p : frame.particles) {
        // The radius of 1 and the size of 0.5 are both scaled by 3, giving a distance of 3 and a
        // size of 1.5.
        EXPECT_NEAR(Distance(p.position, Vector3(10, 0, 0)), 3.0f, 1e-4f) << "shape scaled, carried along";
        EXPECT_FLOAT_EQ(p.size, 1.5f);
    }
    // Without particles the system adds no batch at all, rather than an empty one.
    ps->Clear();
    RenderFrame empty;
    ps->Submit(empty);
    EXPECT_TRUE(empty.particleBatches.empty());
}

TEST_F(ParticleSystemTest, AlphaBlendedParticlesAreSubmittedFarthestFirst) {
    ParticleSystem* ps = Still({0, 0, 0});
    ps->SetMaterial(ParticlePresets::AlphaBlendedMaterial());
    // Emits in world space from shuffled depths, so the order of emission cannot pass for the
    // sorted one.
    for (float z : {2.0f, 8.0f, 4.0f, 6.0f}) {
        ps->GetTransform().SetPosition({0, 0, z});
        ps->Emit(1);
    }
    RenderFrame frame;
    frame.camera.SetPose({0, 0, -10}, Quaternions::Identity);
    ps->Submit(frame);
    ASSERT_EQ(frame.particles.size(), 4u);
    // The camera looks along +z from -10, so a larger z is farther away and the expected order is
    // 8, 6, 4, 2.
    for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(frame.particles[i].position.z, 8.0f - 2.0f * float(i));
    // Matches only if the preset hands out the same shared material on each call.
    EXPECT_EQ(frame.particleBatches[0].material, ParticlePresets::AlphaBlendedMaterial().get());
}

TEST_F(ParticleSystemTest, UnscaledSystemsRunWhileGameTimeIsStopped) {
    ParticleSystem* scaled = Still({0, 0, 0});
    ParticleSystem* unscaled = Still({0, 0, 0});
    unscaled->SetUseUnscaledTime(true);
    scaled->Emit(1);
    unscaled->Emit(1);
    Time::SetTimeScale(0.0f);
    Frames(30);
    // The scale is global state, so it is put back before the checks and cannot reach later tests.
    Time::SetTimeScale(1.0f);
    EXPECT_FLOAT_EQ(scaled->Simulation().GetParticle(0).age, 0.0f);
    EXPECT_NEAR(unscaled->Simulation().GetParticle(0).age, 0.5f, 1e-3f);
}

TEST_F(ParticleSystemTest, TheExplosionPresetPlaysOutAndRemovesItself) {
    const int live = runtime.LiveObjectCount();
    Ref<GameObject> root(ParticlePresets::SpawnExplosion({0, 5, 0}, 2.0f));
    // The explosion adds three objects, and the count at the end shows that all of them go when
    // the root does.
    EXPECT_EQ(runtime.LiveObjectCount(), live + 3);
    Frames(2);
    int particles = 0;
    for (ParticleSystem* ps : root->GetComponentsInChildren<ParticleSystem>()) {
        EXPECT_GT(ps->ParticleCount(), 0) << ps->Name();
        particles += ps->ParticleCount();
    }
    EXPECT_GT(particles, 100);
    // Six seconds, enough for the slowest part of the effect to die out.
    Frames(60 * 6);
    EXPECT_FALSE(root);
    EXPECT_EQ(runtime.LiveObjectCount(), live);
}

TEST_F(ParticleSystemTest, EveryPresetEmitsAndOneShotsEnd) {
    using Preset = void (*)(ParticleSystem&, float);
    struct Case {
        Preset preset;
        bool oneShot;
    };
    const Case cases[] = {
        {ParticlePresets::Fireball, true}, {ParticlePresets::ExplosionSparks, true},
        {ParticlePresets::Smoke, true},    {ParticlePresets::ImpactSparks, true},
        {ParticlePresets::DustPuff, true}, {ParticlePresets::BeamSparkle, false},
    };
    for (const Case& c : cases) {
        GameObject* object = GameObject::Create("preset");
        ParticleSystem* ps = object->AddComponent<ParticleSystem>();
        c.preset(*ps, 1.0f);
        // Overrides whatever action the preset chose, so the object is still there when ps is read
        // after the effect has ended.
        ps->SetStopAction(ParticleStopAction::None);
        Frames(6);
        EXPECT_GT(ps->ParticleCount(), 0);
        Frames(60 * 6);
        // After six seconds the one-shots must have finished, while the looping preset must still
        // be running.
        EXPECT_EQ(ps->IsAlive(), !c.oneShot);
        Destroy(object);
    }
}
