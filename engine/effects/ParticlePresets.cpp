/*
 * Fills in the settings for a handful of particle effects and hands each set to a particle system.
 * A preset builds a fresh settings value, from a one-shot base or, for the looping sparkle, from
 * the defaults, then passes it with a material and a stop action to one shared helper that
 * overwrites what the system had. Lengths, speeds and sizes are multiplied by the caller's scale,
 * while times, angles, drag and colours are not. The explosion builder puts three presets on a
 * small object tree so that they play as one effect.
 */
#include "engine/effects/ParticlePresets.h"

#include "engine/core/GameObject.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Material.h"

namespace engine::ParticlePresets {

namespace {

// Sets only the time and the count range, so the burst keeps the defaults of one cycle and a
// probability of 1: it fires once per pass through the duration.
ParticleBurst Burst(float time, int minCount, int maxCount) {
    ParticleBurst b;
    b.time = time;
    b.minCount = minCount;
    b.maxCount = maxCount;
    return b;
}

// Fresh settings for a one-shot effect that lasts `duration` and fires its bursts only.
ParticleSettings OneShot(float duration) {
    ParticleSettings s;
    s.duration = duration;
    s.looping = false;
    s.simulationSpace = ParticleSimulationSpace::World;
    // The default rate is 10 particles per second, which would let a 1.2 second effect dribble out
    // about 12 extra particles beside its bursts. A preset that wants a steady stream has to set
    // the rate again after this call, as Smoke does.
    s.emission.rateOverTime = 0.0f;
    return s;
}

Gradient Ramp(std::initializer_list<GradientColorKey> colors,
              std::initializer_list<GradientAlphaKey> alphas) {
    // The spans point into the arrays behind the braced lists, which live only until the end of
    // the caller's full expression.
    return Gradient(std::span(colors.begin(), colors.size()), std::span(alphas.begin(), alphas.size()));
}

void Apply(ParticleSystem& system, const ParticleSettings& settings, std::shared_ptr<Material> material,
           ParticleStopAction stop) {
    // Assigns the whole settings value, so nothing set earlier on the system survives. Adjustments
    // by game code therefore have to come after the preset call.
    system.Settings() = settings;
    system.SetMaterial(std::move(material));
    system.SetStopAction(stop);
}

}  // namespace

const std::shared_ptr<Material>& AlphaBlendedMaterial() {
    // The lambda runs once, on the first call, and later calls return the same pointer. Smoke and
    // dust share this one material, so changing it changes both.
    static const std::shared_ptr<Material> material = [] {
        auto m = Material::Create("Particle");
        m->SetBlendMode(BlendMode::AlphaBlend);
        return m;
    }();
    return material;
}

void Fireball(ParticleSystem& system, float scale) {
    ParticleSettings s = OneShot(1.2f);
    s.maxParticles = 64;
    // At most 32 + 12 = 44 particles, which fits under the cap of 64. The second burst comes 0.05
    // s later, so the puffs are not all the same age.
    s.emission.bursts = {Burst(0.0f, 24, 32), Burst(0.05f, 8, 12)};
    s.shape.type = ParticleShapeType::Sphere;
    s.shape.radius = 0.25f * scale;
    s.startLifetime = ParticleFloat::Between(0.5f, 1.0f);
    s.startSpeed = ParticleFloat::Between(1.5f * scale, 4.0f * scale);
    s.startSize = ParticleFloat::Between(0.6f * scale, 1.1f * scale);
    s.startRotation = ParticleFloat::Between(0.0f, 360.0f);
    s.rotationSpeed = ParticleFloat::Between(-90.0f, 90.0f);
    // Speed falls by exp(-4) per second, to about 2 percent, so a puff travels roughly speed /
    // drag: the fastest, at 4 * scale, stops after about 1 * scale metres.
    s.drag = 4.0f;
    s.colorOverLifetimeEnabled = true;
    s.colorOverLifetime = Ramp({{Color(8.0f, 6.0f, 3.0f), 0.0f},
                                {Color(5.0f, 1.8f, 0.4f), 0.25f},
                                {Color(1.2f, 0.25f, 0.05f), 0.7f},
                                {Color(0.3f, 0.05f, 0.02f), 1.0f}},
                               {{1.0f, 0.0f}, {0.9f, 0.4f}, {0.0f, 1.0f}});
    s.sizeOverLifetimeEnabled = true;
    // Each key is normalised age, then size factor: a puff starts at 0.4 of its start size, is
    // full size at 30 percent of its life and ends at 1.3.
    const CurveKey grow[] = {{0.0f, 0.4f}, {0.3f, 1.0f}, {1.0f, 1.3f}};
    s.sizeOverLifetime = AnimationCurve(grow, CurveInterpolation::Smooth);
    // No stop action here, because in SpawnExplosion this system sits on a child of the smoke's
    // object, and the smoke carries Destroy.
    Apply(system, s, nullptr, ParticleStopAction::None);
}

void ExplosionSparks(ParticleSystem& system, float scale) {
    ParticleSettings s = OneShot(1.0f);
    s.maxParticles = 160;
    s.emission.bursts = {Burst(0.0f, 70, 100), Burst(0.08f, 20, 40)};
    s.shape.type = ParticleShapeType::Sphere;
    s.shape.radius = 0.2f * scale;
    s.shape.emitFrom = ParticleEmitFrom::Surface;
    s.startLifetime = ParticleFloat::Between(0.4f, 1.4f);
    s.startSpeed = ParticleFloat::Between(6.0f * scale, 18.0f * scale);
    s.startSize = ParticleFloat::Between(0.04f * scale, 0.12f * scale);
    // These values are multiplied by the ramp below: a spark that starts at (10, 6, 2.5) ends at
    // (6, 0.9, 0.125), so it reddens while its red channel stays above 1.
    s.startColor = ParticleColor::Between(Color(10.0f, 6.0f, 2.5f), Color(6.0f, 2.5f, 0.6f));
    s.gravityModifier = 1.0f;
    s.drag = 1.2f;
    s.colorOverLifetimeEnabled = true;
    s.colorOverLifetime =
        Ramp({{Color::White(), 0.0f}, {Color(1.0f, 0.5f, 0.2f), 0.6f}, {Color(0.6f, 0.15f, 0.05f), 1.0f}},
             {{1.0f, 0.0f}, {1.0f, 0.6f}, {0.0f, 1.0f}});
    s.sizeOverLifetimeEnabled = true;
    s.sizeOverLifetime = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.3f);
    // Up to 140 sparks share the default budget of 64 rays per frame, so a spark may wait up to
    // three frames for its check.
    s.collision.enabled = true;
    s.collision.bounce = 0.35f;
    s.collision.dampen = 0.3f;
    // Each hit cuts the lifetime to three quarters, for example from 1.2 s to 0.9 s, so sparks
    // that keep bouncing die early.
    s.collision.lifetimeLoss = 0.25f;
    s.collision.sendEvents = false;
    Apply(system, s, nullptr, ParticleStopAction::None);
}

void Smoke(ParticleSystem& system, float scale) {
    ParticleSettings s = OneShot(0.6f);
    s.maxParticles = 64;
    s.emission.bursts = {Burst(0.0f, 14, 18)};
    // Adds about 20 * 0.6 = 12 particles to the opening burst of at most 18, well under the cap of
    // 64.
    s.emission.rateOverTime = 20.0f;
    s.shape.type = ParticleShapeType::Sphere;
    s.shape.radius = 0.5f * scale;
    s.startLifetime = ParticleFloat::Between(2.5f, 4.0f);
    s.startSpeed = ParticleFloat::Between(0.8f * scale, 2.5f * scale);
    s.startSize = ParticleFloat::Between(1.0f * scale, 1.6f * scale);
    s.startRotation = ParticleFloat::Between(0.0f, 360.0f);
    s.rotationSpeed = ParticleFloat::Between(-25.0f, 25.0f);
    s.startColor = ParticleColor::Between(Color(0.16f, 0.15f, 0.14f, 0.7f), Color(0.3f, 0.28f, 0.26f, 0.55f));
    // A negative factor turns gravity into a slight lift, and the drag below keeps the rise slow.
    s.gravityModifier = -0.04f;
    s.drag = 1.5f;
    s.colorOverLifetimeEnabled = true;
    // A warm underglow from the fire at first, then grey that thins away.
    s.colorOverLifetime =
        Ramp({{Color(2.5f, 1.2f, 0.6f), 0.0f}, {Color::White(), 0.2f}, {Color::White(), 1.0f}},
             {{0.0f, 0.0f}, {1.0f, 0.1f}, {0.6f, 0.5f}, {0.0f, 1.0f}});
    s.sizeOverLifetimeEnabled = true;
    s.sizeOverLifetime = AnimationCurve::EaseInOut(0.0f, 0.6f, 1.0f, 2.6f);
    // The last puffs can outlive the 0.6 s of emission by up to 4 s. Blending by alpha lets dark
    // smoke cover what is behind it, which adding light cannot do.
    Apply(system, s, AlphaBlendedMaterial(), ParticleStopAction::Destroy);
}

void ImpactSparks(ParticleSystem& system, float scale) {
    ParticleSettings s = OneShot(0.3f);
    s.maxParticles = 48;
    s.emission.bursts = {Burst(0.0f, 18, 30)};
    s.shape.type = ParticleShapeType::Cone;
    // A half angle, so the sparks spread up to 55 degrees from the emitter's forward axis.
    s.shape.angle = 55.0f;
    s.shape.radius = 0.05f * scale;
    s.startLifetime = ParticleFloat::Between(0.2f, 0.6f);
    s.startSpeed = ParticleFloat::Between(3.0f * scale, 10.0f * scale);
    s.startSize = ParticleFloat::Between(0.03f * scale, 0.08f * scale);
    s.startColor = ParticleColor::Between(Color(8.0f, 5.0f, 2.0f), Color(4.0f, 4.0f, 5.0f));
    s.gravityModifier = 0.8f;
    s.drag = 2.0f;
    s.colorOverLifetimeEnabled = true;
    s.colorOverLifetime =
        Ramp({{Color::White(), 0.0f}, {Color(1.0f, 0.4f, 0.1f), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    s.sizeOverLifetimeEnabled = true;
    s.sizeOverLifetime = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.2f);
    Apply(system, s, nullptr, ParticleStopAction::Destroy);
}

void DustPuff(ParticleSystem& system, float scale) {
    ParticleSettings s = OneShot(0.3f);
    s.maxParticles = 32;
    s.emission.bursts = {Burst(0.0f, 10, 16)};
    s.shape.type = ParticleShapeType::Hemisphere;
    s.shape.radius = 0.3f * scale;
    s.startLifetime = ParticleFloat::Between(1.0f, 2.0f);
    s.startSpeed = ParticleFloat::Between(0.5f * scale, 2.0f * scale);
    s.startSize = ParticleFloat::Between(0.4f * scale, 0.8f * scale);
    s.startRotation = ParticleFloat::Between(0.0f, 360.0f);
    s.rotationSpeed = ParticleFloat::Between(-40.0f, 40.0f);
    s.startColor = ParticleColor::Between(Color(0.45f, 0.38f, 0.3f, 0.6f), Color(0.6f, 0.52f, 0.42f, 0.45f));
    s.gravityModifier = 0.05f;
    s.drag = 2.5f;
    s.colorOverLifetimeEnabled = true;
    // One white key leaves the start colour alone and only alpha changes: a puff that lives 2 s
    // fades in over its first 0.3 s, then thins to nothing.
    s.colorOverLifetime = Ramp({{Color::White(), 0.0f}}, {{0.0f, 0.0f}, {1.0f, 0.15f}, {0.0f, 1.0f}});
    s.sizeOverLifetimeEnabled = true;
    s.sizeOverLifetime = AnimationCurve::EaseInOut(0.0f, 0.7f, 1.0f, 2.0f);
    Apply(system, s, AlphaBlendedMaterial(), ParticleStopAction::Destroy);
}

void BeamSparkle(ParticleSystem& system, float scale) {
    // Starts from the plain defaults instead of OneShot, as this effect loops and emits by rate,
    // with no bursts.
    ParticleSettings s;
    s.duration = 1.0f;
    s.looping = true;
    s.simulationSpace = ParticleSimulationSpace::World;
    s.maxParticles = 200;
    // With lifetimes of 0.2 to 0.5 s, at most about 90 * 0.5 = 45 sparkles are alive at once, far
    // below the cap of 200.
    s.emission.rateOverTime = 90.0f;
    s.shape.type = ParticleShapeType::Sphere;
    s.shape.radius = 0.3f * scale;
    s.shape.randomizeDirection = 0.5f;
    s.startLifetime = ParticleFloat::Between(0.2f, 0.5f);
    s.startSpeed = ParticleFloat::Between(0.5f * scale, 2.5f * scale);
    s.startSize = ParticleFloat::Between(0.03f * scale, 0.1f * scale);
    s.startColor = ParticleColor::Between(Color(3.0f, 6.0f, 9.0f), Color(8.0f, 8.0f, 10.0f));
    s.drag = 3.0f;
    s.colorOverLifetimeEnabled = true;
    s.colorOverLifetime = Ramp({{Color::White(), 0.0f}}, {{0.0f, 0.0f}, {1.0f, 0.1f}, {0.0f, 1.0f}});
    s.sizeOverLifetimeEnabled = true;
    s.sizeOverLifetime = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    Apply(system, s, nullptr, ParticleStopAction::None);
}

GameObject* SpawnExplosion(const Vector3& position, float radius) {
    GameObject* root = GameObject::Create("Explosion");
    root->GetTransform().SetPosition(position);
    Smoke(*root->AddComponent<ParticleSystem>(), radius);
    GameObject* fire = GameObject::Create("Fireball", &root->GetTransform());
    fire->GetTransform().SetLocalPosition(Vector3(0.0f));
    Fireball(*fire->AddComponent<ParticleSystem>(), radius);
    GameObject* sparks = GameObject::Create("Sparks", &root->GetTransform());
    sparks->GetTransform().SetLocalPosition(Vector3(0.0f));
    ExplosionSparks(*sparks->AddComponent<ParticleSystem>(), radius);
    return root;
}

}  // namespace engine::ParticlePresets
