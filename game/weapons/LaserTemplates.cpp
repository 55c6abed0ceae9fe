/*
 * Builds the weapon and projectile prefabs in code. Each public function keeps its prefab in a
 * function-local static, made on the first call and returned by reference afterwards, with a
 * builder lambda that fills in the root object. The helpers above them make the recurring pieces:
 * glowing parts, lines, replayable effects and looping sounds. BuildBeam joins these into the
 * emitter that the laser and the freeze ray share. Sounds and most meshes are static as well, so
 * the lambdas can use them without capturing them and all copies share one instance.
 */
#include "game/weapons/LaserTemplates.h"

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
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/core/utilities/Poolable.h"
#include "game/weapons/FreezeRay.h"
#include "game/weapons/GaussGun.h"
#include "game/weapons/Laser.h"
#include "game/weapons/MeteorShower.h"
#include "game/weapons/MeteorShowerSpawner.h"
#include "game/weapons/Railgun.h"
#include "game/weapons/RailgunProjectile.h"

namespace game {

using namespace engine;

namespace {

using Clip = std::shared_ptr<const AudioClip>;

// Takes the clip by value and moves it into shared, read-only storage, so many sources can hold
// the same samples.
Clip MakeClip(AudioClip clip) { return std::make_shared<const AudioClip>(std::move(clip)); }

// A lit emitter part with a glow (HDR emission blooms).
std::shared_ptr<Material> GlowingMetal(const Color& body, const Color& glow) {
    std::shared_ptr<Material> material = Material::Create("Standard");
    material->SetColor("_Color", body);
    // Channels above 1 give the bloom; black, as on the beam's body and the gauss rail, leaves the
    // part without a glow.
    material->SetColor("_EmissionColor", glow);
    return material;
}

GameObject* Part(GameObject& parent, const char* name, const std::shared_ptr<Mesh>& mesh,
                 const std::shared_ptr<Material>& material, const Vector3& localPosition) {
    // Parenting makes the position relative to the given object, so a part moves and turns with
    // it.
    GameObject* part = GameObject::Create(name, &parent.GetTransform());
    part->GetTransform().SetLocalPosition(localPosition);
    auto* renderer = part->AddComponent<MeshRenderer>();
    renderer->SetMesh(mesh);
    renderer->SetSharedMaterial(material);
    return part;
}

// A world-space line of two points; its colours times the material's "_Color" give the look.
LineRenderer* Line(GameObject& parent, const char* name, const Color& colour) {
    GameObject* object = GameObject::Create(name, &parent.GetTransform());
    auto* line = object->AddComponent<LineRenderer>();
    line->SetUseWorldSpace(true);
    line->SetPositionCount(2);
    line->SetColors(colour, colour);
    // Zero width hides the line until its owner sets one; for the beams that is
    // Laser::ApplyBeamWidth.
    line->SetWidth(0.0f, 0.0f);
    std::shared_ptr<Material> material = Material::Create("Line");
    line->SetMaterial(material);
    return line;
}

// A one-shot effect that stays to be moved and replayed (the presets would destroy it when done).
ParticleSystem* ReplayedEffect(GameObject& parent, const char* name, void (*preset)(ParticleSystem&, float),
                               float scale) {
    GameObject* object = GameObject::Create(name, &parent.GetTransform());
    auto* system = object->AddComponent<ParticleSystem>();
    // The preset has to run first, because the lines after it override some of the settings it
    // writes.
    preset(*system, scale);
    system->Settings().looping = false;
    // The effect is moved about under an emitter that turns with the camera: its particles stay put.
    system->Settings().simulationSpace = ParticleSimulationSpace::World;
    // Nothing plays at spawn; the owner starts the effect, as Laser::Fire does on each tick.
    system->SetPlayOnAwake(false);
    // Needed for replay: the object must still exist after its particles have run out.
    system->SetStopAction(ParticleStopAction::None);
    return system;
}

AudioSource* LoopingSource(GameObject& object, const Clip& clip) {
    auto* source = object.AddComponent<AudioSource>();
    source->SetClip(clip);
    source->SetLoop(true);
    // Stays silent until the owner asks for it. For the beam's hum that is FireBeam.
    source->SetPlayOnAwake(false);
    return source;
}

void BuildBeam(GameObject& root, Laser& laser, const Color& core, const Color& glow, const Clip& hum) {
    // Static, so the laser and the freeze ray use the same two meshes; the materials are made anew
    // for each build.
    static const std::shared_ptr<Mesh> body = Primitives::Box({0.35f, 0.35f, 0.9f});
    static const std::shared_ptr<Mesh> lens = Primitives::Sphere(0.22f, 16);
    Part(root, "Body", body, GlowingMetal({0.3f, 0.32f, 0.36f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}), {0, 0, 0});
    // The lens shines at three times the glow colour: the freeze ray's 1.2, 2.4, 3.0 becomes an
    // emission of 3.6, 7.2, 9.0.
    Part(root, "Lens", lens, GlowingMetal(glow, 3.0f * glow), {0.0f, 0.0f, 0.5f});

    laser._holdToFire = true;
    laser._beam = Line(root, "Beam", core);
    laser._beamGlow = Line(root, "BeamGlow", glow);

    ParticleSystem* impact = ReplayedEffect(root, "Impact", ParticlePresets::ImpactSparks, 1.5f);
    // The same system is registered twice: as the effect object, where Awake looks up its
    // particles, and as a colour system, so that ApplyColour tints the sparks.
    laser._impactEffect = &impact->GetGameObject();
    laser._colourParticles.push_back(impact);

    GameObject* field = GameObject::Create("ForceField", &root.GetTransform());
    auto* forceField = field->AddComponent<ParticleForceField>();
    // Sparks near the beam are swept along it, towards the impact, and swirl round it.
    forceField->SetDirectional({0.0f, 0.0f, 20.0f});
    // Push and swirl are both given along the local forward axis, so turning this object towards
    // the aim point is enough to line them up with the beam.
    forceField->SetVortex(15.0f, Vectors::Forward);
    laser._forcefield = forceField;
    // Both fields refer to one object: Fire turns it through this one and moves and sizes it
    // through _forcefield. No radius is set here because each damage tick sets it.
    laser._forcefieldTransform = field;

    // Must sit on the root, since Laser::Awake looks for the hum on its own object.
    LoopingSource(root, hum);
}

}  // namespace

const Prefab& LaserTemplates::Laser() {
    static const Clip hum = MakeClip(Synth::Beam("LaserBeam", {.frequency = 140.0f, .brightness = 0.7f}));
    static const Prefab prefab("Laser", [](GameObject& root) {
        auto* laser = root.AddComponent<game::Laser>();
        // Equal red, green and blue keep both lines neutral, so the weapon colour multiplied in by
        // ApplyColour decides the hue. The core is twice as bright as the glow.
        BuildBeam(root, *laser, {6.0f, 6.0f, 6.0f, 1.0f}, {3.0f, 3.0f, 3.0f, 0.8f}, hum);
    });
    return prefab;
}

const Prefab& LaserTemplates::FreezeRay() {
    static const Clip hum = MakeClip(
        Synth::Beam("FreezeBeam", {.frequency = 220.0f, .squareMix = 0.1f, .noise = 0.35f, .gain = 0.6f}));
    static const Clip hiss = MakeClip(Synth::Beam(
        "FreezeHiss", {.frequency = 880.0f, .squareMix = 0.0f, .pulse = 0.1f, .noise = 0.9f, .gain = 0.4f}));
    static const Prefab prefab("FreezeRay", [](GameObject& root) {
        auto* ray = root.AddComponent<game::FreezeRay>();
        const Color ice{0.55f, 0.9f, 1.0f, 1.0f};
        // Has to come before the lines below, which read the _colourParticles and _impactEffect it
        // fills in.
        BuildBeam(root, *ray, {3.0f, 4.5f, 5.0f, 1.0f}, {1.2f, 2.4f, 3.0f, 0.6f}, hum);
        // Freezing instead of carving: the terrain's brush cools with a negative amplitude.
        ray->_amplitude = -1.0f;
        for (const Ref<ParticleSystem>& system : ray->_colourParticles)
            if (ParticleSystem* particles = system.Get()) particles->Settings().startColor = ice;
        // The hiss goes on the impact object, so it sounds from the place being hit, and the root
        // keeps the hum as its single source.
        ray->_impactSource = LoopingSource(*ray->_impactEffect, hiss);
    });
    return prefab;
}

const Prefab& LaserTemplates::GaussGun() {
    static const Clip shot = MakeClip(Synth::Zap("GaussShot", {.duration = 0.45f, .frequency = 320.0f}));
    static const Prefab prefab("GaussGun", [](GameObject& root) {
        static const std::shared_ptr<Mesh> barrelMesh = Primitives::Box({0.3f, 0.3f, 1.4f});
        static const std::shared_ptr<Mesh> coilMesh = Primitives::Box({0.55f, 0.55f, 0.12f});
        auto* gun = root.AddComponent<game::GaussGun>();
        gun->_gauss = true;
        gun->shieldMask = GameController::Bit(GameController::kShieldLayer);
        gun->fireSound = shot;

        GameObject* barrel = GameObject::Create("Barrel", &root.GetTransform());
        // Whatever must turn with the barrel hangs below this object: rail, coils, muzzle flash,
        // streak, force field and the shot's end point.
        gun->gaussRotate = barrel;
        Part(*barrel, "Rail", barrelMesh, GlowingMetal({0.25f, 0.27f, 0.3f, 1.0f}, {0, 0, 0, 1}), {0, 0, 0});
        const std::shared_ptr<Material> coil =
            GlowingMetal({0.2f, 0.5f, 0.9f, 1.0f}, {0.6f, 1.8f, 4.0f, 1.0f});
        // The coils sit at z = -0.4, 0 and 0.4. They share one material, so changing it would
        // change all of them.
        for (int i = 0; i < 3; ++i) Part(*barrel, "Coil", coilMesh, coil, {0.0f, 0.0f, -0.4f + 0.4f * i});

        ParticleSystem* flash = ReplayedEffect(*barrel, "Muzzle", ParticlePresets::ImpactSparks, 2.0f);
        flash->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.8f});
        gun->shootEffect = flash;
        // Given no offset of its own, so it marks the muzzle exactly.
        GameObject* point = GameObject::Create("GaussPoint", &flash->GetTransform());
        gun->gaussPoint = point;
        GameObject* end = GameObject::Create("GaussEnd", &barrel->GetTransform());
        // Measured from the barrel's centre, not from the muzzle. With the flash at 0.8, the
        // distance from GaussPoint to here is kShotLength - 0.8.
        end->GetTransform().SetLocalPosition({0.0f, 0.0f, game::GaussGun::kShotLength});
        gun->gaussEnd = end;

        // The shot: a straight streak of glowing particles along the muzzle's axis.
        ParticleSystem* streak =
            ReplayedEffect(flash->GetGameObject(), "Streak", ParticlePresets::BeamSparkle, 1.0f);
        ParticleSettings& s = streak->Settings();
        s.emission.rateOverTime = 0.0f;
        // Assigning the list, instead of adding to it, drops the preset's bursts. With the steady
        // rate at zero, particles come from this burst alone.
        s.emission.bursts = {ParticleBurst{}};
        s.shape.type = ParticleShapeType::Cone;
        // A zero angle turns the cone into a straight tube, 0.05 in radius, so the streak does not
        // fan out.
        s.shape.angle = 0.0f;
        s.shape.radius = 0.05f;
        s.shape.emitFrom = ParticleEmitFrom::Volume;
        s.startColor = Color{1.5f, 3.0f, 6.0f, 1.0f};
        // Slow on purpose for a streak that hangs in the air: over its 0.7 s life a particle's
        // start speed carries it just 0.21 units.
        s.startSpeed = 0.3f;
        s.startLifetime = 0.7f;
        s.startSize = 0.5f;
        s.maxParticles = 2000;
        gun->particlesLength.push_back(streak);
        // Pushed together with the streak above, so index 0 of both lists belongs to the same
        // system. Add to both when adding another.
        gun->particlesBurst.push_back(6.0f);

        GameObject* field = GameObject::Create("ForceField", &flash->GetTransform());
        // Half the shot length ahead of the muzzle, which centres the field on the shot's path.
        field->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.5f * game::GaussGun::kShotLength});
        auto* forceField = field->AddComponent<ParticleForceField>();
        // Starts with no reach; the field covers nothing until a radius is set on it.
        forceField->SetRadius(0.0f);
        forceField->SetVortex(40.0f, Vectors::Forward);
        gun->forceField = forceField;
    });
    return prefab;
}

const Prefab& LaserTemplates::Railgun() {
    static const Clip shot = MakeClip(Synth::Laser(
        "RailgunShot", {.duration = 0.09f, .startFrequency = 2600.0f, .endFrequency = 700.0f, .gain = 0.5f}));
    static const Prefab prefab("Railgun", [](GameObject& root) {
        static const std::shared_ptr<Mesh> railMesh = Primitives::Box({0.12f, 0.12f, 1.6f});
        auto* railgun = root.AddComponent<game::Railgun>();
        // The railgun is a held weapon like the beams, but it has no beam or looping hum, just a
        // short sound of 0.09 s.
        railgun->_holdToFire = true;
        railgun->_shootSound = shot;
        const std::shared_ptr<Material> rail =
            GlowingMetal({0.3f, 0.3f, 0.35f, 1.0f}, {1.5f, 0.6f, 3.0f, 1.0f});
        // The two rails mirror each other about the axis, 0.3 apart between centres, and share
        // mesh and material.
        Part(root, "RailLeft", railMesh, rail, {-0.15f, 0.0f, 0.0f});
        Part(root, "RailRight", railMesh, rail, {0.15f, 0.0f, 0.0f});
        GameObject* muzzle = GameObject::Create("Muzzle", &root.GetTransform());
        muzzle->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.9f});
        // An empty child marks the spawn point at z = 0.9, so it follows the gun's position and
        // rotation.
        railgun->_spawnPos = muzzle;
        ParticleSystem* impact = ReplayedEffect(root, "Impact", ParticlePresets::ImpactSparks, 2.0f);
        railgun->_impactEffect = &impact->GetGameObject();
    });
    return prefab;
}

const Prefab& LaserTemplates::RailgunSlug() {
    static const Clip blast = MakeClip(Synth::Impact("SlugImpact", {.duration = 0.25f, .frequency = 110.0f}));
    static const Prefab prefab("RailgunSlug", [](GameObject& root) {
        static const std::shared_ptr<Mesh> slugMesh = Primitives::Box({0.1f, 0.1f, 0.7f});
        static const std::shared_ptr<Material> glow =
            GlowingMetal({0.8f, 0.6f, 1.0f, 1.0f}, {3.0f, 1.5f, 6.0f, 1.0f});
        // Set on the root, which also holds the collider, so this layer governs the slug's
        // contacts.
        root.SetLayer(kProjectileLayer);
        root.AddComponent<Core::Utilities::Poolable>();
        auto* renderer = root.AddComponent<MeshRenderer>();
        renderer->SetMesh(slugMesh);
        renderer->SetSharedMaterial(glow);
        // The sphere covers only the middle of the long, thin slug; its tips reach past it and
        // make no contact of their own.
        root.AddComponent<SphereCollider>()->SetRadius(0.2f);
        auto* body = root.AddComponent<Rigidbody>();
        body->SetMass(1.0f);
        body->SetUseGravity(false);
        // A small, fast body could otherwise jump past a thin obstacle between two physics steps.
        body->SetContinuousCollision(true);
        auto* slug = root.AddComponent<RailgunProjectile>();
        // The script gets the very body configured above, so mass, gravity and collision mode
        // belong to the object it drives.
        slug->_rb = body;
        slug->_explosionSound = blast;
        // A rapid-fire stream: each slug bites a small crater (radius 4.5, shell damage 1 out to 9.2).
        slug->_damageIntensity = 2.0f;
        slug->_damageRange = 6.0f;
        slug->_weaponCustomisationType = WeaponBase::WeaponCustomisationType::Disabled;
    });
    return prefab;
}

const Prefab& LaserTemplates::MeteorShowerSpawner() {
    static const Prefab prefab("MeteorShowerSpawner", [](GameObject& root) {
        // The portal is a plain visual part without a collider, so it cannot block anything sent
        // out from its own position.
        static const std::shared_ptr<Mesh> portal = Primitives::Icosphere(0.5f, 2);
        auto* spawner = root.AddComponent<game::MeteorShowerSpawner>();
        spawner->_holdToFire = true;
        Part(root, "Portal", portal, GlowingMetal({0.3f, 0.15f, 0.1f, 1.0f}, {3.0f, 1.2f, 0.3f, 1.0f}),
             {0, 0, 0});
        // The root itself is the spawn point, so there is no offset: spawning happens at the
        // centre of the portal.
        spawner->_spawnPos = &root;
        // Hangs under the emitter but simulates in world space, so sparks already in flight do not
        // follow when the player aims elsewhere.
        ParticleSystem* impact = ReplayedEffect(root, "Impact", ParticlePresets::ExplosionSparks, 3.0f);
        spawner->_impactEffect = &impact->GetGameObject();
    });
    return prefab;
}

const Prefab& LaserTemplates::Meteor() {
    static const Clip blast =
        MakeClip(Synth::Explosion("MeteorImpact", {.duration = 0.9f, .brightness = 0.6f}));
    static const Prefab prefab("Meteor", [](GameObject& root) {
        static const std::shared_ptr<Mesh> rock = Primitives::Icosphere(0.5f, 1);
        static const std::shared_ptr<Material> hot =
            GlowingMetal({0.45f, 0.3f, 0.22f, 1.0f}, {2.5f, 0.8f, 0.15f, 1.0f});
        root.SetLayer(kProjectileLayer);
        root.AddComponent<Core::Utilities::Poolable>();
        auto* renderer = root.AddComponent<MeshRenderer>();
        renderer->SetMesh(rock);
        renderer->SetSharedMaterial(hot);
        // Matches the 0.5 used for the rock mesh; change both together, or contacts will no longer
        // fit what is seen.
        root.AddComponent<SphereCollider>()->SetRadius(0.5f);
        auto* body = root.AddComponent<Rigidbody>();
        body->SetMass(1.0f);
        body->SetUseGravity(false);
        // At 30 units per second a physics step of 0.02 s would cover 0.6 units, more than the
        // rock's radius, so checking end positions alone could miss a hit.
        body->SetContinuousCollision(true);
        auto* meteor = root.AddComponent<MeteorShower>();
        meteor->_rb = body;
        meteor->_explosionSound = blast;
        meteor->_speed = 30.0f;
        meteor->_weaponCustomisationType = WeaponBase::WeaponCustomisationType::Disabled;

        // The burning tail, left behind in world space.
        GameObject* tail = GameObject::Create("Tail", &root.GetTransform());
        auto* fire = tail->AddComponent<ParticleSystem>();
        ParticlePresets::Fireball(*fire, 0.6f);
        ParticleSettings& s = fire->Settings();
        s.looping = true;
        // Turns the preset's one-time flash into a steady trail: no bursts, and 25 particles a
        // second living 0.5 s, so about 12 are alive at once.
        s.emission.bursts.clear();
        s.emission.rateOverTime = 25.0f;
        s.startLifetime = 0.5f;
        fire->SetStopAction(ParticleStopAction::None);
        // Unlike the effects made by ReplayedEffect, nothing here triggers the tail, so it must
        // start by itself when the meteor appears.
        fire->SetPlayOnAwake(true);
    });
    return prefab;
}

}  // namespace game
