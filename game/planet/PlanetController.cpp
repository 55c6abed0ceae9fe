#include "game/planet/PlanetController.h"

#include <array>
#include <cassert>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/DataDirectory.h"
#include "engine/render/GlobalShaderProperties.h"
#include "engine/render/Material.h"
#include "game/core/GameController.h"
#include "game/core/Graphics.h"
#include "game/core/MasterController.h"
#include "game/core/PlanetMaterials.h"
#include "game/input/CameraController.h"
#include "game/planet/Earth.h"
#include "game/voxel/WorldGenerator.h"

namespace game {

using namespace engine;

namespace {

using Type = PlanetObject::PlanetType;
using Globals = GlobalShaderProperties;

constexpr std::string_view kDamageAmount = "_DamageAmount";
constexpr std::string_view kAtmosphereDamage = "_AtmosphereDamage";
constexpr std::string_view kApocalypseEvent = "_ApocalypseEvent";
constexpr std::string_view kAtmosphereColour = "_AtmosphereColour";
constexpr std::string_view kTimeReference = "_TimeReference";

bool IsGas(const PlanetObject* p) {
    return p && (p->planetType == Type::Gas || p->planetType == Type::GasRing);
}
bool IsType(const PlanetObject* p, Type type) { return p && p->planetType == type; }

// Colliders (triggers ignored) of mask touching the axis-aligned box.
size_t CountInBox(const Vector3& centre, const Vector3& halfExtents, uint32_t mask) {
    return Physics::OverlapBox(centre, halfExtents, Quaternions::Identity, mask, false).size();
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* go = object.Get()) go->SetActive(active);
}

}  // namespace

// ---- Lifetime ---------------------------------------------------------------------------------

void PlanetController::Awake() {
    Instance.Set(this);
    if (WorldGenerator* generator = _worldGenerator.Get()) generator->_planetState = &_state;
    if (Earth* shell = _planetShellStart.Get()) {
        shell->_planetState = &_state;
        shell->onPopulationCounted.Subscribe(this, [this] { PopulationCount(); });
    }
    // Seam: the machine-world shield (shields), the gas giant and its nebula template (gas giant)
    // are taken up here once they exist.
}

void PlanetController::Start() {
    Log::Info("persistent data path: " + DataDirectory::Path().string());
    SetPlanet(_currentPlanet);
}

void PlanetController::OnEnable() {
    GameController::onSlowMoClick.Subscribe(this, [this](float pitch) { ChangeAudioPitch(pitch); });
}

void PlanetController::OnDisable() { GameController::onSlowMoClick.Unsubscribe(this); }

void PlanetController::OnDestroy() {
    if (WorldGenerator* generator = _worldGenerator.Get(); generator && generator->_planetState == &_state)
        generator->_planetState = nullptr;
    if (Earth* shell = _planetShellStart.Get()) {
        if (shell->_planetState == &_state) shell->_planetState = nullptr;
        shell->onPopulationCounted.Unsubscribe(this);
    }
    _apocalypseEffect.Reset();
    Instance.Release(this);
}

Earth* PlanetController::PlanetShell() const { return _planetShellStart.Get(); }

GameObject* PlanetController::VoxelParent() const {
    WorldGenerator* generator = _worldGenerator.Get();
    return generator ? &generator->GetGameObject() : nullptr;
}

void PlanetController::ChangeAudioPitch(float pitch) {
    if (AudioSource* source = _apocalypseAudioSource.Get()) source->SetPitch(pitch);
}

// ---- Building a planet --------------------------------------------------------------------------

void PlanetController::SetPlanet(const PlanetObject* planet) {
    assert(planet && "SetPlanet needs a catalogue entry");
    const PlanetObject* current = _currentPlanet;
    Earth* shell = _planetShellStart.Get();
    WorldGenerator* generator = _worldGenerator.Get();

    // 1.
    WorldGenerator::WorldGeneratorUpdate = true;
    if (GameObject* effect = _apocalypseEffect.Get()) Destroy(effect);
    _apocalypseEffect.Reset();
    CameraController::ZoomValue = 1.0f;

    // 2. A damaged Earth reset over itself may have been carved into a secret shape; the missile
    // platforms then keep their state.
    if (IsType(planet, Type::Earth)) {
        const PlanetObject* secret = nullptr;
        if (IsType(current, Type::Earth)) {
            const uint32_t bodyMask = GameController::Control ? GameController::Control->_bodyMask : 0;
            if (DonutCheck(bodyMask)) {
                secret = _donutEarth;
                ReportProgress("EarthDonut");
                ReportProgress("achievement_dohhhhhhnut");
            } else if (FlatCheck(bodyMask)) {
                secret = _flatEarth;
                ReportProgress("EarthFlat");
                ReportProgress("achievement_flat_earth");
            } else if (CubeCheck(_planetMask)) {
                secret = _cubeEarth;
                ReportProgress("EarthCube");
                ReportProgress("achievement_cube_earth");
            }
        }
        if (secret) {
            planet = secret;
        } else {
            SetActive(_missilePlatforms, true);
        }
    } else {
        SetActive(_missilePlatforms, false);
    }

    // 3.
    _state._planetMass = 0.0f;
    _state._fullMass = 0.0f;
    _state._planetTemp = 0.0f;

    // 4. Seam: the advertising service is asked for an interstitial here.
    MasterController::_weaponFired = false;
    // 5. Seam: WeaponController::_celestialOnly is set here (weapons).

    // 6.
    const bool customOverCustom = IsType(current, Type::Custom) && IsType(planet, Type::Custom);
    int population = 0;
    if (IsGas(planet)) {
        if (shell) shell->GetGameObject().SetActive(false);
        SetActive(VoxelParent(), false);
        SetIndexedActive(_atmospheres, planet->atmosphereIndex, false);
        const std::string core = std::string(PlanetMaterials::kCorePath) + planet->planetName +
                                 (Graphics::_GLES3 ? "" : std::string(PlanetMaterials::kFallbackSuffix));
        const std::shared_ptr<Material> material = PlanetMaterials::Load(core);
        // Seam: the gas giant object (with its ring object for GasRing) is activated here and
        // GasGiant::Spawn(30, material) builds it (gas giant).
        (void)material;
    } else {
        if (shell) {
            shell->GetGameObject().SetActive(!IsType(planet, Type::NoShell));
            if (customOverCustom) {
                shell->SetChunkCustomReset();
            } else {
                const std::string surface = std::string(PlanetMaterials::kSurfacePath) + planet->planetName;
                std::shared_ptr<Material> material =
                    PlanetMaterials::Exists(surface) ? PlanetMaterials::Load(surface) : nullptr;
                shell->SetChunk(planet->planetMesh.get(), std::move(material), planet);
            }
            population = shell->GetPopCount();
        }
        SetActive(VoxelParent(), true);
        if (generator) generator->CreatePlanet(planet);
        // Seam: the gas giant object is deactivated here (gas giant).
    }
    _state._popCount = population;

    // 7. Seam: the nebula a gas giant's explosion left is destroyed here (gas giant).

    // 8.
    if (!customOverCustom) Globals::SetColor(kAtmosphereColour, planet->atmosphereColour);

    // 9.
    Globals::SetFloat(kApocalypseEvent, 0.0f);
    Globals::SetFloat(kDamageAmount, 0.0f);
    Globals::SetFloat(kAtmosphereDamage, 0.0f);
    _state._apocalypse = false;
    if (AudioSource* source = _apocalypseAudioSource.Get(); source && source->IsPlaying()) source->Stop();

    // 10.
    onPlanetReset.Invoke();

    // 11. A gas giant shows no atmosphere: hide it again after the swap, which shows the new
    // entry's.
    if (planet != current) {
        if (current) {
            SetIndexedActive(_atmospheres, current->atmosphereIndex, false);
            SetIndexedActive(_starIndex, current->starIndex, false);
        }
        SetIndexedActive(_atmospheres, planet->atmosphereIndex, true);
        SetIndexedActive(_starIndex, planet->starIndex, true);
    }
    if (IsGas(planet)) SetIndexedActive(_atmospheres, planet->atmosphereIndex, false);

    // 12.
    onResetStar.Invoke();

    // 13.
    _state._planetDead = false;
    _iceReported = false;
    _currentPlanet = planet;
    _state._currentPlanetStatic = planet;

    // 14.
    SetType(*planet);

    // 15.
    PlanetMaterials::UnloadUnused();

    // 16.
    PopulationCount();
    _state._killedPopCount = 0;
    if (shell) {
        shell->ResetKilledPopCount();
        shell->SetClouds(planet->clouds);
    }
}

void PlanetController::SetType(const PlanetObject& entry) {
    // Seam: for Shielded the machine-world shield's object is activated and ActivateShield()
    // called; otherwise an active shield is deactivated with DeactivateShield() (shields).
    // Seam: except for Custom, the planet creator's ResetPlanet() runs and the creator UI is
    // hidden with ForceSetCreateUIState(true); Custom shows it (Parts 7.1, 10.2).
    // Seam: Belt (or a creator planet with its ring on) calls RingSpawner::PopulateRing(),
    // everything else RemoveRing() (rings and scenery).
    (void)entry;
}

void PlanetController::ResetPlanet() {
    // Seam: ValidateAchievement(_popCount, PopulationSaved) (achievements).
    if (const std::string_view unlock = PopulationSavedUnlock(_state._popCount); !unlock.empty())
        ReportProgress(unlock);
    // An apocalypse that has started on the Earth but not yet exploded leaves a pumpkin.
    if (Globals::GetFloat(kApocalypseEvent) >= 1.0f && !_state._planetDead &&
        IsType(_currentPlanet, Type::Earth)) {
        _currentPlanet = _pumpkin;
        ReportProgress("achievement_trick_or_treat");
        ReportProgress("PumpkinPlanet");
    }
    SetPlanet(_currentPlanet);
    // Seam: for Custom, the planet creator's ResetPlanet() runs here (planet creator).
}

std::string_view PlanetController::PopulationSavedUnlock(int popCount) {
    if (popCount == 666) return "achievement_number_of_the_beast";
    if (popCount == 1337) return "achievement_member_of_the_elite";
    return {};
}

void PlanetController::LoadPlanet() {
    onPlanetReset.Invoke();
    onResetStar.Invoke();
}

void PlanetController::SetIndexedActive(const std::vector<Ref<GameObject>>& list, int index, bool active) {
    if (index < 0 || size_t(index) >= list.size()) {
        Log::Error("planet entry index " + std::to_string(index) + " has no scene object");
        return;
    }
    SetActive(list[size_t(index)], active);
}

// ---- Population ------------------------------------------------------------------------------------

void PlanetController::PopulationCount() {
    const int before = _state._popCount;
    const PlanetObject* p = _state._currentPlanetStatic;
    const bool shellPeople = !p || !(IsGas(p) || IsType(p, Type::NoShell));
    const Earth* shell = PlanetShell();
    if (shellPeople && shell) {
        _state._popCount = shell->GetPopCount();
        _state._killedPopCount = shell->GetKilledPopCount();
    } else {
        _state._popCount = 0;
        _state._killedPopCount = 0;
    }
    // Seam: (before - _popCount) is added to Achievements.PopulationDestroyed and to
    // StatisticsController.PopulationKilled here (statistics).
    (void)before;
}

int PlanetController::GetClosestPop(const Vector3& pos) const {
    const Earth* shell = PlanetShell();
    return shell ? shell->GetClosestPop(pos) : -1;
}

float PlanetController::GetPopCountIndex(int index) const {
    const Earth* shell = PlanetShell();
    return shell ? shell->GetPopValue(index) : 0.0f;
}

// ---- Every frame -----------------------------------------------------------------------------------

void PlanetController::Update() {
    Globals::SetFloat(kTimeReference, float(Time::GameTime() / 20.0));
    PlanetDestroy();
    ApocalypseEvent(_apocalypseAudioSource.Get(), _apocalypseCharge, _apocalypseBlast);
    CheckIcePlanet();
}

void PlanetController::PlanetDestroy() {
    if (_state._planetDead) return;
    const float dt = Time::DeltaTime();

    // Everyone is dead: the world scorches towards black.
    if (_state._killedPopCount > 0 && _state._popCount <= 0 &&
        !IsType(_state._currentPlanetStatic, Type::Custom)) {
        const float d = Mathf::Lerp(Globals::GetFloat(kDamageAmount), 1.0f, dt * 0.5f);
        if (Earth* shell = PlanetShell()) shell->WipePopulation();
        const float level = d >= 0.95f ? 1.0f : d;
        Globals::SetFloat(kAtmosphereDamage, level);
        Globals::SetFloat(kDamageAmount, level);
    }

    // Mass loss: past 20 % the planet burns, past 37.5 % it dies once its atmosphere is gone.
    const bool dying = _state._planetMass < _state._fullMass / 1.6f;
    if (dying || _state._planetMass < _state._fullMass / 1.25f) {
        Globals::SetFloat(kDamageAmount,
                          Mathf::Lerp(Globals::GetFloat(kDamageAmount), dying ? 1.0f : 0.4f, dt * 0.5f));
        const float burn = Mathf::Clamp01(Globals::GetFloat(kAtmosphereDamage) + dt / 10.0f);
        Globals::SetFloat(kAtmosphereDamage, burn);
        _state._popCount = 0;
        if (dying && burn >= 1.0f) {
            _state._planetDead = true;
            // Seam: if WeaponController::_celestialOnly is still set, ValidateAchievement(1,
            // EarthGhost) and achievement_celestial_smite (Parts 4.1, 8.1, 8.3).
            PlanetDestroyedProgress();
        }
    }
}

void PlanetController::ApocalypseEvent(AudioSource* audioSource,
                                       const std::shared_ptr<const AudioClip>& apocalypseSound,
                                       const std::shared_ptr<const AudioClip>& apocalypseBlast) {
    // Seam: the gas giant counts as shown too (gas giant).
    const GameObject* voxelParent = VoxelParent();
    if (!_state._apocalypse || !voxelParent || !voxelParent->ActiveInHierarchy()) return;
    const float dt = Time::DeltaTime();

    if (audioSource && !audioSource->IsPlaying() && apocalypseSound) {
        audioSource->SetClip(apocalypseSound);
        audioSource->Play();
    }
    if (Earth* shell = PlanetShell(); _state._popCount > 0 && shell) {
        shell->ApolcaypseEvent();
        PopulationCount();
    }
    const float damage = Mathf::Clamp01(Globals::GetFloat(kDamageAmount) + dt / 10.0f);
    Globals::SetFloat(kDamageAmount, damage);
    Globals::SetFloat(kAtmosphereDamage, Mathf::Clamp01(Globals::GetFloat(kAtmosphereDamage) + dt / 10.0f));
    float event = Globals::GetFloat(kApocalypseEvent);
    if (damage > 0.3f) {
        event += dt / 10.0f;
        Globals::SetFloat(kApocalypseEvent, event);
    }
    if (event < 1.5f) return;

    // The planet explodes.
    if (!_state._planetDead) {
        _state._planetDead = true;
        PlanetDestroyedProgress();
    }
    // Seam: the machine-world shield is disabled (DisableShield()) and its object deactivated
    // (shields).
    Globals::SetFloat(kAtmosphereDamage, 1.0f);
    Globals::SetFloat(kDamageAmount, 1.0f);
    if (_state._planetMass > 10.0f && _planetExplodeEffectStart) {
        _apocalypseEffect = Instantiate(*_planetExplodeEffectStart, Vectors::Zero);
        if (audioSource && apocalypseBlast) audioSource->PlayOneShot(apocalypseBlast);
    }
    onPlanetReset.Invoke();
    if (IsGas(_state._currentPlanetStatic)) {
        // Seam: the explosion takes the gas giant's scale, "mass " + _planetMass is logged, the gas
        // giant throws debris when _planetMass - 19000 > 800 and leaves a nebula (gas giant).
    } else if (WorldGenerator* generator = _worldGenerator.Get()) {
        generator->VoxelApocalypse();
    }
    _state._apocalypse = false;
    SetActive(VoxelParent(), false);
    // Seam: the gas giant is deactivated and every ball projectile destroyed (Parts 2.6, 4.5).
}

void PlanetController::CheckIcePlanet() {
    if (_iceReported || !IsType(_state._currentPlanetStatic, Type::Earth)) return;
    if (_state._planetMass == _state._fullMass && _state._planetTemp < -11000.0f) {
        _iceReported = true;
        ReportProgress("EarthFrozen");
        ReportProgress("achievement_ice_age");
    }
}

void PlanetController::PlanetDestroyedProgress() {
    // Seam: Achievements.PlanetsDestroyed grows by 1 and is saved (statistics), on both roads to a
    // dead planet; the sign-in bridge's Score grows by 1 and goes to leaderboard_plumora (online services).
    ReportProgress("achievement_planet_smasher");
    ReportProgress("PlanetDestroyed");
}

void PlanetController::ReportProgress(std::string_view what) {
    Log::Info("planet progress: " + std::string(what));
}

// ---- Secret shapes -------------------------------------------------------------------------------

bool PlanetController::DonutCheck(uint32_t bodyMask) {
    return CountInBox({0.0f, 14.0f, 0.0f}, {15.0f, 3.0f, 15.0f}, bodyMask) == 0 &&
           CountInBox({0.0f, -14.0f, 0.0f}, {15.0f, 3.0f, 15.0f}, bodyMask) == 0 &&
           CountInBox(Vectors::Zero, {2.0f, 30.0f, 2.0f}, bodyMask) == 0 &&
           CountInBox(Vectors::Zero, {15.0f, 5.0f, 15.0f}, bodyMask) >= 8;
}

bool PlanetController::FlatCheck(uint32_t bodyMask) {
    return CountInBox({0.0f, 12.0f, 0.0f}, {15.0f, 3.0f, 15.0f}, bodyMask) == 0 &&
           CountInBox({0.0f, -12.0f, 0.0f}, {15.0f, 3.0f, 15.0f}, bodyMask) == 0 &&
           CountInBox(Vectors::Zero, {15.0f, 3.0f, 15.0f}, bodyMask) >= 9;
}

bool PlanetController::CubeCheck(uint32_t planetMask) const {
    const std::array<std::pair<Vector3, Vector3>, 6> faces{{
        {{0.0f, 12.0f, 0.0f}, {15.0f, 2.5f, 15.0f}},
        {{0.0f, -12.0f, 0.0f}, {15.0f, 2.5f, 15.0f}},
        {{12.0f, 0.0f, 0.0f}, {2.5f, 15.0f, 15.0f}},
        {{-12.0f, 0.0f, 0.0f}, {2.5f, 15.0f, 15.0f}},
        {{0.0f, 0.0f, 12.0f}, {15.0f, 15.0f, 2.5f}},
        {{0.0f, 0.0f, -12.0f}, {15.0f, 15.0f, 2.5f}},
    }};
    for (const auto& [centre, half] : faces)
        if (CountInBox(centre, half, planetMask) != 0) return false;
    return CountInBox(Vectors::Zero, {15.0f, 15.0f, 15.0f}, planetMask) == 26 &&
           _state._planetMass > 4500.0f && _state._planetMass < 11000.0f;
}

}  // namespace game
