/*
 * Keeps the player's weapon selection, edits the selected entry's settings with their labels, and
 * turns fire requests into shots. SpawnWeapon passes a request to FireSelected, which either
 * leaves it to a fighter craft, fires a scene weapon in place, or has SpawnCopy clone a template
 * at the spawn point. The selection is held twice, as _selectedWeapon and _weaponIndex, and
 * CurrentEntry yields an entry only when the two agree. The setting changers and the firing code
 * go through it, so they do nothing without a valid selection.
 */
#include "game/weapons/WeaponController.h"

#include <charconv>
#include <cmath>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/core/GameController.h"
#include "game/core/MasterController.h"
#include "game/input/FighterShootTarget.h"
#include "game/planet/PlanetController.h"
#include "game/weapons/WeaponBase.h"

namespace game {

using namespace engine;
using game::FireRequest;

void WeaponController::Awake() { Instance.Set(this); }

// Registered as the fire target only while enabled, whereas Instance is held from Awake to
// OnDestroy.
void WeaponController::OnEnable() { WeaponFireTarget::Instance.Set(this); }

void WeaponController::OnDisable() { WeaponFireTarget::Instance.Release(this); }

void WeaponController::OnDestroy() { Instance.Release(this); }

void WeaponController::Start() {
    if (!_planetController) _planetController = GetComponent<PlanetController>();
    _selectedWeapon.Reset();
}

// The pointer leads into _weapons, so it must not be kept across a change to that list.
WeaponController::WeaponList* WeaponController::CurrentEntry() {
    if (_weaponIndex < 0 || _weaponIndex >= static_cast<int>(_weapons.size())) return nullptr;
    WeaponList& entry = _weapons[static_cast<size_t>(_weaponIndex)];
    // An entry that does not hold the selected weapon (a stale index from another scene or a
    // selection made behind the controller's back) is no selection.
    if (!_selectedWeapon || entry._weaponObject != _selectedWeapon) return nullptr;
    return &entry;
}

int WeaponController::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < _weapons.size(); ++i)
        if (_weapons[i]._name == name) return static_cast<int>(i);
    return -1;
}

// Works as a toggle: choosing the weapon that is already selected deselects it, as null does. A
// weapon absent from the list also ends with no selection.
void WeaponController::SetSelectedWeapon(WeaponBase* weapon) {
    const Ref<WeaponBase> chosen(weapon);
    // A held weapon put away while a finger still holds it would otherwise fire on for good: the
    // release stops only the weapon selected by then.
    if (WeaponBase* previous = _selectedWeapon.Get(); previous && previous->_firing) previous->StopFiring();
    if (!weapon || chosen == _selectedWeapon) {
        _selectedWeapon.Reset();
        _weaponIndex = -1;
        return;
    }
    int index = -1;
    // The loop runs to the end, so if a weapon is listed twice the last entry wins, while IndexOf
    // takes the first of equal names.
    for (size_t i = 0; i < _weapons.size(); ++i)
        if (_weapons[i]._weaponObject == chosen) index = static_cast<int>(i);
    if (index < 0) {
        Log::Error("WeaponController: the weapon to select is not in the weapon list");
        _selectedWeapon.Reset();
        _weaponIndex = -1;
        return;
    }
    _selectedWeapon = chosen;
    // Both halves of the selection must be set before the calls below, since each of them asks
    // CurrentEntry for the entry.
    _weaponIndex = index;
    WeaponList& entry = _weapons[static_cast<size_t>(index)];
    ChangeWeaponColour(entry.WeaponColourIndex);
    // Zero amounts change nothing that is in range; they pull stored values into their limits and
    // refresh the labels for the new weapon.
    ChangeWeaponIntensity(0.0f);
    ChangeWeaponCluster(0);
    ChangeWeaponSpeed(0.0f);
}

// True means that the name was found, not that the weapon is now selected: naming the current one
// toggles it off.
bool WeaponController::SetSelectedWeaponByName(std::string_view name) {
    const int index = IndexOf(name);
    if (index < 0) {
        Log::Error("WeaponController: no weapon of that name in the weapon list");
        return false;
    }
    SetSelectedWeapon(_weapons[static_cast<size_t>(index)]._weaponObject.Get());
    return true;
}

void WeaponController::ChangeWeaponColour(int index) {
    WeaponList* entry = CurrentEntry();
    if (!entry || _weaponColours.empty()) return;
    // With three colours, index 7 becomes 2 and -1 becomes 0. The clamped index is what the entry
    // stores and what the swatches compare with.
    index = Mathf::Clamp(index, 0, static_cast<int>(_weaponColours.size()) - 1);
    entry->WeaponColour = _weaponColours[static_cast<size_t>(index)];
    entry->WeaponColourIndex = index;
    const MasterController* master = MasterController::Control;
    if (!master) return;
    for (size_t i = 0; i < _UIcolours.size(); ++i)
        if (UIImage* swatch = _UIcolours[i].Get())
            swatch->SetColor(static_cast<int>(i) == index ? master->_selectedColour : master->_defaultColour);
}

void WeaponController::ChangeWeaponIntensity(float amount) {
    WeaponList* entry = CurrentEntry();
    if (!entry) return;
    // The sum is clamped, not the step: 4.8 plus 0.5 gives 5, and 0.6 minus 0.5 gives 0.5.
    entry->WeaponIntensity = Mathf::Clamp(entry->WeaponIntensity + amount, 0.5f, 5.0f);
    if (_UIintensityText.empty()) return;
    const std::string text = FormatSetting(entry->WeaponIntensity);
    for (const Ref<UIText>& label : _UIintensityText)
        if (UIText* shown = label.Get()) shown->SetText(text);
}

void WeaponController::ChangeWeaponCluster(int amount) {
    WeaponList* entry = CurrentEntry();
    // A negative cluster marks an entry without this setting and stays untouched. Zero is not
    // exempt: the clamp raises it to 1, even for an amount of 0.
    if (!entry || entry->WeaponCluster < 0) return;
    entry->WeaponCluster = Mathf::Clamp(entry->WeaponCluster + amount, 1, 100);
    if (UIText* label = _UIclusterText.Get()) label->SetText(std::to_string(entry->WeaponCluster));
}

void WeaponController::ChangeWeaponSpeed(float amount) {
    WeaponList* entry = CurrentEntry();
    if (!entry) return;
    entry->WeaponSpeed = Mathf::Clamp(entry->WeaponSpeed + amount, 1.0f, 10.0f);
    if (UIText* label = _UIspeedText.Get()) label->SetText(FormatSetting(entry->WeaponSpeed));
}

std::string WeaponController::FormatSetting(float value) {
    // Steps of a tenth add up to values like 1.5000001; the labels show what the player meant.
    const double rounded = std::round(static_cast<double>(value) * 100.0) / 100.0;
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, rounded, std::chars_format::fixed, 2);
    // Two decimals are always written, then trimmed: 1.5000001 gives "1.50" and then "1.5", and 10
    // gives "10.00", "10." and "10". The point stops the zero trimming, so the zero of the 10
    // survives; it must be removed last.
    std::string_view shown(text, static_cast<size_t>(result.ptr - text));
    while (shown.ends_with('0')) shown.remove_suffix(1);
    if (shown.ends_with('.')) shown.remove_suffix(1);
    // A tiny negative such as -0.001 rounds to negative zero and would otherwise show its sign.
    return std::string(shown == "-0" ? "0" : shown);
}

bool WeaponController::HasSelectedWeapon() const { return _selectedWeapon.IsAlive(); }

bool WeaponController::SelectedHoldsToFire() const {
    const WeaponBase* weapon = _selectedWeapon.Get();
    return weapon && weapon->_holdToFire;
}

bool WeaponController::SelectedFiring() const {
    const WeaponBase* weapon = _selectedWeapon.Get();
    return weapon && weapon->_firing;
}

void WeaponController::StopFiring() {
    if (WeaponBase* weapon = _selectedWeapon.Get()) weapon->StopFiring();
}

void WeaponController::CountFired(int count) {
    _weaponsFired += count;
    // The achievements' ValidateAchievement(count, WeaponsFired) and the statistics' counters join
    // here once they exist.
    onWeaponsFired.Invoke(count);
}

void WeaponController::SpawnWeapon(const FireRequest& request) {
    FireSelected(request);
    // Checked after firing, because the shot itself may have set _firing. A request that is not
    // held has no later release to end continuous fire.
    if (!request.held && SelectedFiring()) StopFiring();
}

void WeaponController::FireSelected(const FireRequest& request) {
    MasterController::_weaponFired = true;
    // Firing any weapon other than the one at _celestialIndex ends the celestial-only state.
    if (_celestialOnly && _weaponIndex != _celestialIndex) _celestialOnly = false;

    if (GameController::Control && GameController::Control->_gameType == GameController::GameType::Shoot) {
        // In fighter mode the player's craft fires for itself; the first request summons it.
        if (!FighterShootTarget::Instance) {
            WeaponList* entry = CurrentEntry();
            const GameObject* craft = nullptr;
            if (entry && entry->WeaponCluster == 66)
                craft = _playerFighter.Get();
            else if (entry && _dragonBase && entry->_weaponObject == _dragonBase)
                craft = _playerDragon.Get();
            if (craft && _weaponSpawn) {
                const Transform& spawn = _weaponSpawn->GetTransform();
                Instantiate(*craft, spawn.Position(), spawn.Rotation());
            }
        }
        // Tested a second time because the craft created above may have registered itself by now.
        // Without a craft the request goes on to ordinary firing.
        if (FighterShootTarget::Instance) return;
    }

    WeaponList* entry = CurrentEntry();
    WeaponBase* weapon = _selectedWeapon.Get();
    if (!entry || !weapon) return;

    const float timeScale = Time::TimeScale();
    const bool paused = timeScale < kPauseScale;
    // Only weapons that are not held wait for _fireDelay; held ones limit their own rate inside
    // Fire.
    if (!weapon->_holdToFire && Time::GameTime() > _fireDelay) {
        if (paused) {
            // While paused, each entry gets kPauseLimit shots; the first request handled at normal
            // speed resets the count.
            if (entry->PausedWeapons > kPauseLimit - 1) return;
            ++entry->PausedWeapons;
        } else {
            entry->PausedWeapons = 0;
        }
        if (_weaponSpawn) {
            const Vector3 spawnPos = _weaponSpawn->GetTransform().Position();
            // Something still sits at the spawn point, so a new copy would overlap it. Leaving
            // before _fireDelay is set lets the next request try again at once.
            if (Physics::OverlapSphere(spawnPos, kSpawnCheckRadius, std::span<Collider*>(colliders)) > 0)
                return;
        }
        if (weapon->_gauss)
            weapon->Fire(request, *entry);
        else if (entry->NextSpawn < Time::GameTime())
            SpawnCopy(*entry, request.point);
        // Scaling by the time scale keeps the wait steady in real time: at half speed the
        // game-time delay is halved, but it passes half as fast.
        _fireDelay = Time::GameTime() + kFireDelay * timeScale;
        // Creatures count as monsters, not fired weapons (the creatures add their own check here).
        CountFired(entry->WeaponCluster >= 1 ? entry->WeaponCluster : 1);
        return;
    }
    // A single-shot weapon still inside its delay also gets here and must stop.
    if (!weapon->_holdToFire) return;
    if (paused) {
        if (entry->PausedWeapons > kPauseLimit - 1) return;
        // Held weapons without a cluster setting do not use up the paused allowance.
        if (entry->WeaponCluster >= 1) ++entry->PausedWeapons;
    } else {
        entry->PausedWeapons = 0;
    }
    // Held weapons are asked on each request but counted only when Fire reports a result; the
    // railgun, for one, returns false between slugs.
    if (weapon->Fire(request, *entry)) CountFired(1);
}

void WeaponController::SpawnCopy(WeaponList& entry, const Vector3& hitPos) {
    const WeaponBase* weapon = entry._weaponObject.Get();
    if (!weapon || !_weaponSpawn) return;
    // No rotation is needed here: the base OnSpawn turns the copy towards the world origin from
    // the position given now.
    GameObject* copy =
        Instantiate(weapon->GetGameObject(), _weaponSpawn->GetTransform().Position(), Quaternions::Identity);
    if (!copy) return;
    // The copy starts active even though its template is kept inactive.
    copy->SetActive(true);
    // Called last, with the copy placed and active, and given the live entry so that an override
    // can read the player's current settings.
    if (WeaponBase* spawned = copy->GetComponent<WeaponBase>()) spawned->OnSpawn(hitPos, entry);
}

}  // namespace game
