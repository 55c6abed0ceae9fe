// Particle hot paths: 10,000 live particles stepped per frame (alone, inside force fields, with
// collision queries against a physics box) and the whole component frame with its submission to
// the render frame, additive and depth-sorted.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/effects/ParticlePresets.h"
#include "engine/effects/ParticleSimulation.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderFrame.h"

namespace {

using namespace engine;

constexpr int kParticles = 10000;
constexpr float kFrame = 1.0f / 60.0f;

// A full looping cloud of kParticles: 2 s lives at 5,000 a second, with every per-particle module
// a big effect would use.
ParticleSettings Cloud() {
    ParticleSettings s;
    s.duration = 2.0f;
    s.looping = true;
    s.prewarm = true;
    s.maxParticles = kParticles;
    s.simulationSpace = ParticleSimulationSpace::World;
    s.emission.rateOverTime = float(kParticles) / 2.0f;
    s.startLifetime = 2.0f;
    s.startSpeed = ParticleFloat::Between(2.0f, 8.0f);
    s.startSize = ParticleFloat::Between(0.05f, 0.2f);
    s.startColor = ParticleColor::Between(Color(6, 3, 1), Color(3, 1, 0.3f));
    s.rotationSpeed = ParticleFloat::Between(-90.0f, 90.0f);
    s.shape.type = ParticleShapeType::Sphere;
    s.gravityModifier = 1.0f;
    s.drag = 0.5f;
    s.colorOverLifetimeEnabled = true;
    s.colorOverLifetime = Gradient::TwoColor(Color::White(), Color(1, 0.3f, 0.1f, 0));
    s.sizeOverLifetimeEnabled = true;
    s.sizeOverLifetime = AnimationCurve::EaseInOut(0, 1, 1, 0.2f);
    return s;
}

void BM_Simulate10k(benchmark::State& state) {
    ParticleSimulation sim(Cloud());
    sim.Play();
    ParticleEnvironment env;
    sim.Advance(kFrame, env);
    for (auto _ : state) {
        sim.Advance(kFrame, env);
        benchmark::DoNotOptimize(sim.Positions().data());
    }
    state.counters["particles"] = float(sim.ParticleCount());
    state.SetItemsProcessed(state.iterations() * sim.ParticleCount());
}
BENCHMARK(BM_Simulate10k)->Unit(benchmark::kMicrosecond);

void BM_Simulate10kInForceFields(benchmark::State& state) {
    ParticleSimulation sim(Cloud());
    sim.Play();
    ParticleForceFieldData fields[3];
    fields[0].radius = 20.0f;
    fields[0].gravity = 8.0f;
    fields[0].gravityFalloff = 1.0f;
    fields[1].radius = 10.0f;
    fields[1].vortex = 5.0f;
    fields[2].centre = {3, 0, 0};
    fields[2].radius = 4.0f;
    fields[2].drag = 2.0f;
    ParticleEnvironment env;
    env.forceFields = fields;
    sim.Advance(kFrame, env);
    for (auto _ : state) {
        sim.Advance(kFrame, env);
        benchmark::DoNotOptimize(sim.Positions().data());
    }
    state.counters["particles"] = float(sim.ParticleCount());
    state.SetItemsProcessed(state.iterations() * sim.ParticleCount());
}
BENCHMARK(BM_Simulate10kInForceFields)->Unit(benchmark::kMicrosecond);

// One runtime frame of a scene holding one 10k system (arg 1: with 64 collision rays a frame
// against a ground box), then the system's submission into a render frame, as the render system
// would ask for it. Arg 2 = 1 draws with the alpha-blended material, so the quads are sorted.
void BM_SystemFrameAndSubmit10k(benchmark::State& state) {
    Runtime runtime;
    runtime.AddSystem(std::make_unique<PhysicsSystem>());
    SceneManager::Register("Bench", [](Scene&) {});
    runtime.Start("Bench");
    GameObject* ground = GameObject::Create("ground");
    ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
    ground->GetTransform().SetPosition({0, -3, 0});
    GameObject* object = GameObject::Create("cloud");
    ParticleSystem* ps = object->AddComponent<ParticleSystem>();
    ps->Settings() = Cloud();
    ps->Settings().collision.enabled = state.range(0) != 0;
    if (state.range(1) != 0) ps->SetMaterial(ParticlePresets::AlphaBlendedMaterial());
    RenderFrame frame;
    frame.camera.SetPose({0, 2, -20}, Quaternions::Identity);
    for (int i = 0; i < 3; ++i) runtime.Frame(kFrame);
    for (auto _ : state) {
        runtime.Frame(kFrame);
        frame.Clear();
        ps->Submit(frame);
        benchmark::DoNotOptimize(frame.particles.data());
    }
    state.counters["particles"] = float(ps->ParticleCount());
    state.SetItemsProcessed(state.iterations() * ps->ParticleCount());
}
BENCHMARK(BM_SystemFrameAndSubmit10k)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"collide", "sorted"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
