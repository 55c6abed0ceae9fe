/*
 * Assembles the planet and solar scenes from code. BuildPlanetStage lays down the game controller,
 * camera, rig, input and planet; BuildPlanetScene calls it, then looks up the camera and the
 * planet controller to attach weapons and the screen. AddPlanet creates the parts first and
 * connects them through the controller's fields, with atmospheres and stars stored in slots
 * numbered by PlanetCatalogue. The explosion prefab and the two sounds are function statics, so
 * they are made on first use and shared by later builds of the scene.
 */
#include "game/scenes/ModeScenes.h"

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/Prefab.h"
#include "engine/effects/ParticlePresets.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/content/DebrisTemplates.h"
#include "game/content/PlanetCatalogue.h"
#include "game/content/WeaponCatalogue.h"
#include "game/planet/Earth.h"
#include "game/planet/PlanetController.h"
#include "game/scenes/MenuButtons.h"
#include "game/scenes/PlanetModeRig.h"
#include "game/scenes/PlanetScreen.h"
#include "game/scenes/SceneParts.h"
#include "game/voxel/WorldGenerator.h"

namespace game {

using namespace engine;

namespace {

// The planet's star lights it from the camera's side, a little from the left and above: the
// Earth's day side faces the player at start.
constexpr float kStarPitch = 15.0f;
constexpr float kStarYaw = 35.0f;

// The explosion left at the origin when the planet blows apart.
const Prefab& PlanetExplosion() {
    // Static because the controller keeps a pointer to it, which must stay valid after this
    // function returns. The lambda puts the smoke on the root and the fireball and sparks on
    // children, so the three effects form one object tree.
    static const Prefab prefab("PlanetExplosion", [](GameObject& root) {
        constexpr float radius = 40.0f;
        ParticlePresets::Smoke(*root.AddComponent<ParticleSystem>(), radius);
        GameObject* fire = GameObject::Create("Fireball", &root.GetTransform());
        ParticlePresets::Fireball(*fire->AddComponent<ParticleSystem>(), radius);
        GameObject* sparks = GameObject::Create("Sparks", &root.GetTransform());
        ParticlePresets::ExplosionSparks(*sparks->AddComponent<ParticleSystem>(), radius);
    });
    return prefab;
}

// A glowing rim of the given radius round the planet (inactive until its entry is shown).
GameObject* AddAtmosphere(Scene& scene, const char* name, float radius, float planetRadius, float intensity,
                          float haze) {
    GameObject* go = scene.CreateGameObject(name);
    // A radius of 0 gives an object with nothing to draw. It fills the slot for planets without an
    // atmosphere, so switching by index needs no special case there.
    if (radius > 0.0f) {
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->SetMesh(Primitives::Sphere(radius, 96));
        auto material = Material::Create("AtmosphereRim");
        material->SetFloat("_Intensity", intensity);
        material->SetFloat("_PlanetRadius", planetRadius);
        material->SetFloat("_Haze", haze);
        // A quarter of the shell's thickness: (17 - 15) / 4 = 0.5 for the normal atmosphere and
        // (27 - 23) / 4 = 1 for the wide one. The outer radius must be larger than the planet's
        // for this to be positive.
        material->SetFloat("_Height", (radius - planetRadius) / 4.0f);
        renderer->SetSharedMaterial(material);
    }
    go->SetActive(false);
    return go;
}

// A star: the directional light the planet is lit by (inactive until its entry is shown).
GameObject* AddStar(Scene& scene, const char* name, const Color& colour, float intensity) {
    GameObject* go = scene.CreateGameObject(name);
    go->SetTag("Star");
    auto* light = go->AddComponent<Light>();
    light->SetColor(colour);
    light->SetIntensity(intensity);
    go->GetTransform().SetRotation(Euler(kStarPitch, kStarYaw, 0.0f));
    go->SetActive(false);
    return go;
}

std::shared_ptr<const AudioClip> ApocalypseCharge() {
    HumParams hum;
    hum.loopDuration = 4.0f;
    hum.frequency = 41.0f;
    hum.brightness = 0.45f;
    hum.wobble = 0.5f;
    hum.noise = 0.15f;
    hum.gain = 0.7f;
    // Synthesised on the first call only. Later calls fill in the settings again but return the
    // same clip, so the values above cannot vary from call to call.
    static const auto clip = std::make_shared<const AudioClip>(Synth::Hum("ApocalypseCharge", hum));
    return clip;
}

std::shared_ptr<const AudioClip> ApocalypseBlast() {
    ExplosionParams blast;
    blast.duration = 6.0f;
    blast.rumbleFrequency = 32.0f;
    blast.brightness = 0.7f;
    blast.crackle = 0.6f;
    blast.gain = 1.0f;
    blast.seed = 5;
    static const auto clip = std::make_shared<const AudioClip>(Synth::Explosion("ApocalypseBlast", blast));
    return clip;
}

// The planet at the origin: voxel world, shell, atmospheres, stars and the controller that
// builds the Earth at start.
void AddPlanet(Scene& scene) {
    // The generator comes first because both the shell and the controller are given a pointer to
    // it.
    GameObject* world = scene.CreateGameObject("WorldGenerator");
    auto* generator = world->AddComponent<WorldGenerator>();
    generator->_debris = &DebrisTemplates::Rock();
    generator->_machineDebris = &DebrisTemplates::Machine();
    generator->_ghostDebris = &DebrisTemplates::Ghost();

    GameObject* shellObject = scene.CreateGameObject("PlanetShell");
    shellObject->AddComponent<MeshRenderer>();
    auto* shell = shellObject->AddComponent<Earth>();
    shell->worldGenerator = generator;

    GameObject* platforms = scene.CreateGameObject("MissilePlatforms");

    GameObject* controllerObject = scene.CreateGameObject("PlanetController");
    auto* audio = controllerObject->AddComponent<AudioSource>();
    audio->SetLoop(false);
    auto* controller = controllerObject->AddComponent<PlanetController>();
    controller->_planetMask = GameController::Bit(GameController::kPlanetBodyLayer);
    // Chooses the planet shown at start. The end of this function reads it again to pick the
    // matching atmosphere and star, so it must be set before then.
    controller->_currentPlanet = &PlanetCatalogue::Earth();
    controller->_flatEarth = &PlanetCatalogue::FlatEarth();
    controller->_donutEarth = &PlanetCatalogue::DonutEarth();
    controller->_cubeEarth = &PlanetCatalogue::CubeEarth();
    controller->_pumpkin = &PlanetCatalogue::Pumpkin();
    controller->_missilePlatforms = platforms;
    controller->_apocalypseAudioSource = audio;
    controller->_apocalypseCharge = ApocalypseCharge();
    controller->_apocalypseBlast = ApocalypseBlast();
    controller->_planetShellStart = shell;
    controller->_worldGenerator = generator;
    controller->_planetExplodeEffectStart = &PlanetExplosion();

    // Sized from the catalogue's count and filled by its named indices, so the order of the lines
    // below does not matter. A new index needs its own object here, or its slot stays empty.
    controller->_atmospheres.resize(PlanetCatalogue::kAtmosphereCount);
    controller->_atmospheres[PlanetCatalogue::kAtmosphereSphere] =
        AddAtmosphere(scene, "Atmosphere", 17.0f, 15.0f, 1.4f, 0.35f);
    controller->_atmospheres[PlanetCatalogue::kAtmosphereWide] =
        AddAtmosphere(scene, "WideAtmosphere", 27.0f, 23.0f, 0.9f, 0.08f);
    controller->_atmospheres[PlanetCatalogue::kAtmosphereNone] =
        AddAtmosphere(scene, "NoAtmosphere", 0.0f, 0.0f, 0.0f, 0.0f);
    controller->_starIndex.resize(PlanetCatalogue::kStarCount);
    controller->_starIndex[PlanetCatalogue::kStarSun] = AddStar(scene, "Sun", {1.0f, 0.96f, 0.9f}, 1.3f);
    controller->_starIndex[PlanetCatalogue::kStarRed] = AddStar(scene, "RedDwarf", {1.0f, 0.55f, 0.4f}, 1.2f);
    controller->_starIndex[PlanetCatalogue::kStarBlue] =
        AddStar(scene, "BlueStar", {0.75f, 0.85f, 1.0f}, 1.4f);

    // The entry shown at start finds its own atmosphere and star on.
    const PlanetObject& first = *controller->_currentPlanet;
    // Neither the index nor the slot is tested: the entry's indices must lie within the two lists
    // and name filled slots.
    controller->_atmospheres[size_t(first.atmosphereIndex)]->SetActive(true);
    controller->_starIndex[size_t(first.starIndex)]->SetActive(true);
}

}  // namespace

// The planet scene without weapons or screen, for callers that need only the stage. The camera has
// to be added before the rig that takes it over.
void BuildPlanetStage(Scene& scene) {
    scenes::AddGameController(scene, GameController::GameType::Planet);
    // The rig takes this camera over and orbits it.
    scenes::AddSpaceCamera(scene, {0.0f, 18.0f, -57.0f}, {0.0f, 0.0f, 0.0f});
    AddPlanetCameraRig(scene);
    AddPlanetInput(scene);
    AddPlanet(scene);
}

void BuildPlanetScene(Scene& scene) {
    BuildPlanetStage(scene);
    // The weapons ride with the main camera (their spawn point) and live on the planet controller.
    GameObject* host = nullptr;
    GameObject* camera = nullptr;
    // The controller is found by name among the root objects, so renaming it in AddPlanet would
    // break this lookup. The camera is searched by tag through the whole scene, as it need not be
    // a root.
    for (GameObject* root : scene.RootObjects()) {
        if (root->Name() == "PlanetController") host = root;
    }
    scene.ForEachObject([&](GameObject& go) {
        if (go.CompareTag("MainCamera")) camera = &go;
    });
    // Without either object the scene stays a bare stage: no weapons and no screen are added.
    if (!host || !camera) return;
    WeaponController* weapons = game::WeaponCatalogue::AddToScene(scene, *host, camera->GetTransform());
    // The screen works on the weapons, so they are created first. The host must carry a
    // PlanetController, which AddPlanet puts on the object of that name.
    AddPlanetScreen(scene, *weapons, *host->GetComponent<PlanetController>());
}

// Sets up the game controller, a camera looking at the origin from above, a sun and the Home
// button as the way back.
void BuildSolarScene(Scene& scene) {
    scenes::AddGameController(scene, GameController::GameType::Solar);
    scenes::AddSpaceCamera(scene, {0.0f, 80.0f, -120.0f}, {0.0f, 0.0f, 0.0f});
    scenes::AddSun(scene, {30.0f, 20.0f, 0.0f});
    AddBackToMenuButton(scene);
}

}  // namespace game
