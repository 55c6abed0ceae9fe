/*
 * Builds the objects behind the missile, interceptor, antimatter, laser bolt and drill weapons in
 * code, from primitive meshes, synthesised sounds and particle presets. Each public function keeps
 * its prefab in a function-local static, made on the first call and returned by reference ever
 * after. The builder lambdas combine shared helpers for bodies, visible parts, trails and
 * explosions, then wire the resulting components into the weapon's fields. Meshes and clips are
 * statics outside the lambdas, so repeated builds share them, and prefabs reach each other through
 * these functions.
 */
#include "game/weapons/NukeTemplates.h"

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/effects/ParticleForceField.h"
#include "engine/effects/ParticlePresets.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/TrailRenderer.h"
#include "game/core/utilities/Poolable.h"
#include "game/weapons/Antimatter.h"
#include "game/weapons/Drill.h"
#include "game/weapons/ForcefieldBlast.h"
#include "game/weapons/LaserBlast.h"
#include "game/weapons/LaserTemplates.h"
#include "game/weapons/Nuke.h"
#include "game/weapons/NukeFlash.h"
#include "game/weapons/NukeSecret.h"
#include "game/weapons/NukeSpawner.h"

namespace game {

using namespace engine;

namespace {

using Clip = std::shared_ptr<const AudioClip>;
using Customisation = WeaponBase::WeaponCustomisationType;

// Moves the synthesised clip into shared, read-only storage, so weapons hold a pointer to the one
// clip.
Clip MakeClip(AudioClip clip) { return std::make_shared<const AudioClip>(std::move(clip)); }

// Synthesised on the first call and kept; missiles and interceptors use the same clip.
const Clip& MissileExplosionSound() {
    static const Clip clip = MakeClip(Synth::Explosion(
        "MissileExplosion",
        {.duration = 1.6f, .rumbleFrequency = 55.0f, .brightness = 0.55f, .crackle = 0.35f, .seed = 7}));
    return clip;
}

// Makes a new material per call, so parts share one only where the caller passes them the same
// pointer. Emission values may exceed 1, as the exhaust's 4.0 does.
std::shared_ptr<Material> Lit(const Color& body, const Color& glow) {
    std::shared_ptr<Material> material = Material::Create("Standard");
    material->SetColor("_Color", body);
    material->SetColor("_EmissionColor", glow);
    return material;
}

// Adds a visible child without a collider: contacts come from the collider on the root alone. The
// returned object can itself be a parent, as the drill's bit is for its blades. Position and scale
// are relative to the parent, whose own scale multiplies them.
GameObject* Part(GameObject& parent, const char* name, const std::shared_ptr<Mesh>& mesh,
                 const std::shared_ptr<Material>& material, const Vector3& localPosition,
                 const Vector3& localScale = Vector3(1.0f)) {
    GameObject* part = GameObject::Create(name, &parent.GetTransform());
    part->GetTransform().SetLocalPosition(localPosition);
    part->GetTransform().SetLocalScale(localScale);
    auto* renderer = part->AddComponent<MeshRenderer>();
    renderer->SetMesh(mesh);
    renderer->SetSharedMaterial(material);
    return part;
}

// The width tapers to 0 at the tail, and the callers' tail colours have alpha 0, so the end of a
// trail fades out as well as narrowing.
TrailRenderer* Trail(GameObject& root, float seconds, float width, const Color& head, const Color& tail) {
    auto* trail = root.AddComponent<TrailRenderer>();
    trail->SetTime(seconds);
    trail->SetWidth(width, 0.0f);
    trail->SetColors(head, tail);
    trail->SetMinVertexDistance(0.2f);
    return trail;
}

// A body that flies where its weapon steers it: no gravity, swept collision for its speed.
Rigidbody* FlyingBody(GameObject& root, float radius) {
    root.SetLayer(LaserTemplates::kProjectileLayer);
    root.AddComponent<SphereCollider>()->SetRadius(radius);
    auto* body = root.AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetContinuousCollision(true);
    body->SetAngularDrag(0.0f);
    return body;
}

// The flash and push every explosion shares: a fading point light and a short outward shove of
// the particles round it.
void FlashAndPush(GameObject& root, ParticleSystem& system, float radius, const Color& flash) {
    // The light sits on its own child, while the fade component stays on the root beside the
    // system it watches.
    GameObject* lightObject = GameObject::Create("Flash", &root.GetTransform());
    auto* light = lightObject->AddComponent<Light>();
    light->SetType(LightType::Point);
    light->SetColor(flash);
    light->SetRange(radius * 5.0f);
    auto* fade = root.AddComponent<NukeFlash>();
    fade->_light = light;
    fade->_system = &system;
    // Everything scales with radius: 2 gives a light range of 10, an intensity of 6 and a push
    // reaching 4 units.
    fade->_intensity = 4.0f + radius;

    auto* field = root.AddComponent<ParticleForceField>();
    field->SetRadius(radius * 2.0f);
    field->SetGravity(-40.0f, 1.0f);
    root.AddComponent<ForcefieldBlast>()->forceField = field;
}

// A one-shot explosion of about radius: smoke that removes the effect when it has cleared, with
// the fireball and the sparks.
void BuildExplosion(GameObject& root, float radius, const Color& flash) {
    // The smoke sits on the root, so removing its object takes the fireball, sparks and flash
    // children with it.
    auto* smoke = root.AddComponent<ParticleSystem>();
    ParticlePresets::Smoke(*smoke, radius);
    GameObject* fire = GameObject::Create("Fireball", &root.GetTransform());
    ParticlePresets::Fireball(*fire->AddComponent<ParticleSystem>(), radius);
    GameObject* sparks = GameObject::Create("Sparks", &root.GetTransform());
    ParticlePresets::ExplosionSparks(*sparks->AddComponent<ParticleSystem>(), radius);
    // The flash follows the smoke's clock, so a replay of the smoke restarts the light.
    FlashAndPush(root, *smoke, radius, flash);
}

// A particle system that loops from its creation, for glows that travel with their object.
ParticleSystem* Glow(GameObject& parent, const char* name, float size, const Color& colour, float rate) {
    GameObject* object = GameObject::Create(name, &parent.GetTransform());
    auto* system = object->AddComponent<ParticleSystem>();
    // The preset has to come first, or it could overwrite the colour and rate set below.
    ParticlePresets::BeamSparkle(*system, size);
    ParticleSettings& s = system->Settings();
    s.startColor = colour;
    s.emission.rateOverTime = rate;
    system->SetPlayOnAwake(true);
    return system;
}

}  // namespace

const Prefab& NukeTemplates::MissileLauncher() {
    // The reference stays valid until the program ends, which lets weapons keep plain pointers
    // such as _selfDestruct to prefabs from these functions.
    static const Prefab prefab("MissileLauncher", [](GameObject& root) {
        auto* spawner = root.AddComponent<NukeSpawner>();
        // Each missile's blast: half this intensity, three times this range, times the entry's
        // intensity (a radius-3.6 blast carving 1.8 at intensity 1).
        spawner->_damageIntensity = 1.0f;
        spawner->_damageRange = 1.2f;
    });
    return prefab;
}

const Prefab& NukeTemplates::Missile() {
    // The statics need no capture in the builder below, because a lambda may use variables of
    // static storage directly. Any number of missiles then draw the same two meshes.
    static const std::shared_ptr<Mesh> hull = Primitives::Sphere(0.5f, 16);
    static const std::shared_ptr<Mesh> fin = Primitives::Box({1.0f, 1.0f, 1.0f});
    static const Prefab prefab("Missile", [](GameObject& root) {
        Rigidbody* body = FlyingBody(root, 0.3f);
        const auto white = Lit({0.85f, 0.86f, 0.9f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
        const auto red = Lit({0.8f, 0.1f, 0.08f, 1.0f}, {0.6f, 0.05f, 0.0f, 1.0f});
        const auto flame = Lit({1.0f, 0.6f, 0.2f, 1.0f}, {4.0f, 1.8f, 0.4f, 1.0f});
        Part(root, "Hull", hull, white, {0.0f, 0.0f, 0.0f}, {0.28f, 0.28f, 1.2f});
        Part(root, "Nose", hull, red, {0.0f, 0.0f, 0.5f}, {0.2f, 0.2f, 0.3f});
        Part(root, "FinH", fin, red, {0.0f, 0.0f, -0.45f}, {0.6f, 0.04f, 0.25f});
        Part(root, "FinV", fin, red, {0.0f, 0.0f, -0.45f}, {0.04f, 0.6f, 0.25f});
        Part(root, "Exhaust", hull, flame, {0.0f, 0.0f, -0.65f}, {0.16f, 0.16f, 0.2f});
        // The launcher asks the pool for a Poolable and then looks for the Nuke on the same
        // object, so both belong on the root.
        root.AddComponent<Core::Utilities::Poolable>();
        auto* missile = root.AddComponent<Nuke>();
        missile->_weaponCustomisationType = Customisation::Disabled;
        missile->_rb = body;
        missile->_moveSpeed = 10.0f;
        missile->_explosionSound = MissileExplosionSound();
        // Calls the function while building, so the self-destruct prefab exists before a missile
        // can need it.
        missile->_selfDestruct = &SelfDestruct();
        missile->_trail = Trail(root, 1.2f, 0.3f, {3.0f, 1.4f, 0.4f, 1.0f}, {0.6f, 0.6f, 0.65f, 0.0f});
    });
    return prefab;
}

const Prefab& NukeTemplates::MissileBlast() {
    static const Prefab prefab("MissileBlast", [](GameObject& root) {
        auto* fire = root.AddComponent<ParticleSystem>();
        ParticlePresets::Fireball(*fire, 2.0f);
        fire->Settings().looping = false;
        // The particle pooler keeps the clone and replays it.
        fire->SetStopAction(ParticleStopAction::None);
        // The fireball itself is the root system here, so NukeFlash watches its clock and restarts
        // the light on each replay.
        FlashAndPush(root, *fire, 2.0f, {4.0f, 2.2f, 0.8f, 1.0f});
    });
    return prefab;
}

const Prefab& NukeTemplates::SelfDestruct() {
    static const Prefab prefab("MissileSelfDestruct", [](GameObject& root) {
        // Shared by missiles and interceptors. The missile uses it at its built size; the
        // interceptor rescales it by half its damage intensity, which is 1 for the 2.0 set in its
        // template.
        BuildExplosion(root, 2.5f, {4.0f, 2.0f, 0.6f, 1.0f});
    });
    return prefab;
}

const Prefab& NukeTemplates::Interceptor() {
    static const std::shared_ptr<Mesh> hull = Primitives::Sphere(0.5f, 12);
    static const Prefab prefab("Interceptor", [](GameObject& root) {
        Rigidbody* body = FlyingBody(root, 0.25f);
        Part(root, "Hull", hull, Lit({0.3f, 0.34f, 0.4f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}), {0.0f, 0.0f, 0.0f},
             {0.2f, 0.2f, 0.9f});
        Part(root, "Seeker", hull, Lit({0.3f, 0.8f, 1.0f, 1.0f}, {0.6f, 2.0f, 3.0f, 1.0f}),
             {0.0f, 0.0f, 0.42f}, {0.14f, 0.14f, 0.14f});
        auto* interceptor = root.AddComponent<NukeSecret>();
        interceptor->_weaponCustomisationType = Customisation::Disabled;
        interceptor->_rb = body;
        interceptor->_moveSpeed = 14.0f;
        // These stay in force for the whole flight, because OnSpawn does not set them: DamageArea
        // gets 0.5 * 2 = 1 and 3 * 1 = 3.
        interceptor->_damageIntensity = 2.0f;
        interceptor->_damageRange = 1.0f;
        interceptor->_explosionSound = MissileExplosionSound();
        interceptor->_selfDestruct = &SelfDestruct();
        interceptor->_trail = Trail(root, 0.8f, 0.2f, {1.5f, 2.5f, 3.0f, 1.0f}, {0.6f, 0.7f, 0.8f, 0.0f});
    });
    return prefab;
}

const Prefab& NukeTemplates::AntimatterCharge() {
    static const std::shared_ptr<Mesh> core = Primitives::Icosphere(0.5f, 1);
    static const Clip landing =
        MakeClip(Synth::Impact("AntimatterLanding", {.duration = 0.6f, .frequency = 60.0f}));
    static const Clip detonation =
        MakeClip(Synth::Explosion("AntimatterDetonation", {.duration = 4.0f,
                                                           .rumbleFrequency = 30.0f,
                                                           .brightness = 0.8f,
                                                           .crackle = 0.6f,
                                                           .gain = 1.0f,
                                                           .seed = 11}));
    static const Prefab prefab("AntimatterCharge", [](GameObject& root) {
        Rigidbody* body = FlyingBody(root, 0.4f);
        Part(root, "Core", core, Lit({0.5f, 0.2f, 0.9f, 1.0f}, {2.0f, 0.8f, 4.0f, 1.0f}), {0.0f, 0.0f, 0.0f},
             Vector3(0.7f));
        auto* charge = root.AddComponent<Antimatter>();
        charge->_rb = body;
        charge->_moveSpeed = 8.0f;
        // The landing blast: a shockwave of a third of this range.
        charge->_damageIntensity = 3.0f;
        charge->_damageRange = 15.0f;
        charge->_explosionSound = landing;
        charge->_explosionSound2 = detonation;
        charge->_trail = Trail(root, 1.0f, 0.5f, {2.0f, 0.8f, 4.0f, 1.0f}, {0.4f, 0.2f, 1.0f, 0.0f});
        ParticleSystem* burning = Glow(root, "Burning", 2.0f, Color(2.5f, 1.0f, 4.0f, 1.0f), 60.0f);
        // Glow switches play-on-awake on; turning it off again keeps the charge from burning as
        // soon as it appears.
        burning->SetPlayOnAwake(false);
        charge->_antimatterParticles = burning;
        // The effect field refers to a GameObject rather than a prefab, so the blast is turned
        // into a template object first. Parenting it to the root ties it to the charge's own
        // hierarchy.
        GameObject* blastTemplate = AntimatterBlast().CreateTemplate(&root.GetTransform());
        charge->_impactEffect = blastTemplate;
    });
    return prefab;
}

const Prefab& NukeTemplates::AntimatterBlast() {
    static const Prefab prefab("AntimatterBlast", [](GameObject& root) {
        BuildExplosion(root, 7.0f, {3.0f, 1.5f, 5.0f, 1.0f});
    });
    return prefab;
}

const Prefab& NukeTemplates::LaserBolt() {
    static const std::shared_ptr<Mesh> bolt = Primitives::Sphere(0.5f, 12);
    static const Clip fire = MakeClip(
        Synth::Laser("BoltFire", {.duration = 0.3f, .startFrequency = 2200.0f, .endFrequency = 300.0f}));
    // _fireSound and _fighterSound are both stored in every bolt, so a single prefab covers the
    // two; the second is half as long, 0.15 s against 0.3 s.
    static const Clip fighter = MakeClip(Synth::Laser(
        "FighterBolt", {.duration = 0.15f, .startFrequency = 3000.0f, .endFrequency = 900.0f, .gain = 0.5f}));
    static const Clip blast = MakeClip(Synth::Explosion(
        "BoltBlast", {.duration = 0.9f, .rumbleFrequency = 70.0f, .brightness = 0.8f, .seed = 5}));
    static const Prefab prefab("LaserBolt", [](GameObject& root) {
        Rigidbody* body = FlyingBody(root, 0.3f);
        Part(root, "Core", bolt, Lit({1.0f, 1.0f, 1.0f, 1.0f}, {4.0f, 4.0f, 4.0f, 1.0f}), {0.0f, 0.0f, 0.0f},
             {0.25f, 0.25f, 1.4f});
        auto* laserBlast = root.AddComponent<LaserBlast>();
        laserBlast->_rb = body;
        laserBlast->_fireSound = fire;
        laserBlast->_fighterSound = fighter;
        laserBlast->_explosionSound = blast;
        laserBlast->_particles.emplace_back(Glow(root, "Glow", 0.8f, Color(3.0f, 0.6f, 0.4f, 1.0f), 80.0f));
        laserBlast->_impactEffect = LaserBoltImpact().CreateTemplate(&root.GetTransform());
    });
    return prefab;
}

const Prefab& NukeTemplates::LaserBoltImpact() {
    static const Prefab prefab("LaserBoltImpact", [](GameObject& root) {
        // Radius 1.5 gives a flash of intensity 5.5, a light range of 7.5 and a push radius of 3.
        BuildExplosion(root, 1.5f, {3.0f, 2.0f, 2.0f, 1.0f});
    });
    return prefab;
}

const Prefab& NukeTemplates::DrillBit() {
    static const std::shared_ptr<Mesh> cone = Primitives::Icosphere(0.5f, 1);
    static const std::shared_ptr<Mesh> box = Primitives::Box({1.0f, 1.0f, 1.0f});
    static const Clip grinding = MakeClip(Synth::Beam("DrillGrind", {.loopDuration = 1.0f,
                                                                     .frequency = 70.0f,
                                                                     .squareMix = 0.6f,
                                                                     .pulse = 0.6f,
                                                                     .pulseRate = 24.0f,
                                                                     .noise = 0.5f,
                                                                     .gain = 0.6f}));
    static const Clip hits = MakeClip(Synth::Hum("DrillHits", {.loopDuration = 1.0f,
                                                               .frequency = 45.0f,
                                                               .brightness = 0.7f,
                                                               .wobble = 0.8f,
                                                               .noise = 0.6f,
                                                               .gain = 0.7f}));
    static const Prefab prefab("DrillBit", [](GameObject& root) {
        // Set up here instead of through FlyingBody, because the collider has to sit off centre
        // and the angular drag is left as it is.
        root.SetLayer(LaserTemplates::kProjectileLayer);
        auto* collider = root.AddComponent<SphereCollider>();
        collider->SetRadius(0.6f);
        // Radius 0.6 centred 0.6 ahead makes the sphere reach from z = 0 to z = 1.2, round the bit
        // and clear of the housing's centre at -0.4.
        collider->SetCenter({0.0f, 0.0f, 0.6f});
        auto* body = root.AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetContinuousCollision(true);
        Part(root, "Housing", box, Lit({0.35f, 0.33f, 0.3f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}),
             {0.0f, 0.0f, -0.4f}, {0.9f, 0.9f, 0.9f});
        const auto steel = Lit({0.7f, 0.7f, 0.72f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
        // The pointer is kept for _rotateDrill; the blades are children of this object and turn
        // with it.
        GameObject* bit = Part(root, "Bit", cone, steel, {0.0f, 0.0f, 0.4f}, {0.7f, 0.7f, 1.4f});
        // Cutting blades, so that the spin shows.
        Part(*bit, "BladeA", box, steel, {0.0f, 0.0f, 0.0f}, {1.15f, 0.12f, 0.6f});
        // The blades inherit the bit's scale: 1.15 * 0.7 makes about 0.8 across, and 0.6 * 1.4
        // makes 0.84 along z.
        Part(*bit, "BladeB", box, steel, {0.0f, 0.0f, 0.0f}, {0.12f, 1.15f, 0.6f});
        // It hangs from the root rather than the bit, so the bit's spin does not move it.
        GameObject* probe = GameObject::Create("RayPoint", &root.GetTransform());
        probe->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.2f});

        auto* drilling = root.AddComponent<AudioSource>();
        drilling->SetClip(grinding);
        drilling->SetLoop(true);
        drilling->SetPlayOnAwake(false);
        // A second source on the same object lets the two loops play at once with separate
        // volumes. A component lookup by type could not tell them apart, hence the direct
        // assignments to the drill below.
        auto* hitSource = root.AddComponent<AudioSource>();
        hitSource->SetClip(hits);
        hitSource->SetLoop(true);
        // This loop runs from the start but silently; raising the volume is enough to make it
        // heard.
        hitSource->SetVolume(0.0f);
        hitSource->SetPlayOnAwake(true);

        GameObject* dust = GameObject::Create("Impact", &root.GetTransform());
        auto* impact = dust->AddComponent<ParticleSystem>();
        ParticlePresets::DustPuff(*impact, 1.0f);
        impact->Settings().looping = false;
        impact->SetPlayOnAwake(false);
        // Playing once and then staying in place, the puff can be triggered again and again.
        impact->SetStopAction(ParticleStopAction::None);

        auto* drill = root.AddComponent<Drill>();
        drill->_damageIntensity = 2.0f;
        drill->_damageRange = 4.0f;
        drill->_rb = body;
        drill->_rotateDrill = bit;
        drill->_rayPoint = probe;
        drill->_material = bit->GetComponent<MeshRenderer>()->GetMaterial();
        drill->_audioSource = drilling;
        drill->impactSource = hitSource;
        drill->_impact = impact;
    });
    return prefab;
}

}  // namespace game
