#pragma once

// The one weapon controller of a planet scene: the weapon list with each entry's customisation
// (colour, intensity, speed, cluster), the current selection, and the road from a fire request of
// the input to a held weapon's Fire or a fresh copy of a weapon template at the spawn point, with
// the fire delay, the pause limit and the fired-weapon count. It is the input's WeaponFireTarget
// while enabled; whether anything may fire at all (an open screen panel) the input decides.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/SingleInstance.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "game/input/WeaponFireTarget.h"
#include "game/weapons/WeaponList.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
class UIImage;
class UIText;
}  // namespace engine

namespace game {

class PlanetController;
class UIPlanet;
class WeaponBase;

class WeaponController : public engine::Component, public WeaponFireTarget {
public:
    // One selectable weapon with its customisation, owned by _weapons.
    using WeaponList = game::WeaponList;

    // Below this time scale the game counts as paused for the pause limit.
    static constexpr float kPauseScale = 0.1f;
    // Single shots (or held releases) an entry may make while paused.
    static constexpr int kPauseLimit = 10;
    // Real seconds between single shots.
    static constexpr float kFireDelay = 0.25f;
    // Radius of the spawn-point check.
    static constexpr float kSpawnCheckRadius = 1.0f;

    // The current weapon; null when none is selected.
    static inline engine::Ref<WeaponBase> _selectedWeapon;
    // Index of the current entry in _weapons; -1 after deselection. Kept between scenes.
    static inline int _weaponIndex = -1;
    // True while every weapon fired since the planet was set was the celestial entry. The planet
    // controller sets it back to true with each new planet.
    static inline bool _celestialOnly = true;
    // Total fired weapons (the legacy achievement counter), reported by the headless run.
    static inline int _weaponsFired = 0;
    // Raised for every counted shot with the number of weapons it fired; the screen flashes the
    // weapon in hand.
    static inline engine::Event<int> onWeaponsFired;
    // The controller of the running scene, or null.
    static inline engine::SingleInstance<WeaponController> Instance;

    // Copies of weapons appear here (near the camera).
    engine::Ref<engine::GameObject> _weaponSpawn;
    // The player craft of fighter mode: templates, and the dragon weapon whose selection summons
    // the dragon craft.
    engine::Ref<engine::GameObject> _playerFighter;
    engine::Ref<engine::GameObject> _playerDragon;
    engine::Ref<WeaponBase> _dragonBase;
    std::vector<WeaponList> _weapons;
    // The colour palette; the swatches of the screen follow its order.
    std::vector<engine::Color> _weaponColours;
    // The planet screen and its customisation controls, refreshed by the Change* operations; any
    // may be empty (a scene without the screen).
    engine::Ref<UIPlanet> _ui;
    engine::Ref<engine::UIText> _UIclusterText;
    engine::Ref<engine::UIText> _UIspeedText;
    // Every label that shows the current entry's intensity.
    std::vector<engine::Ref<engine::UIText>> _UIintensityText;
    // The colour swatches, one per palette colour and in its order: the chosen one takes
    // MasterController's selected colour, the others its default colour.
    std::vector<engine::Ref<engine::UIImage>> _UIcolours;
    int _celestialIndex = -1;
    engine::Ref<PlanetController> _planetController;
    // Game time before which no single shot is released.
    double _fireDelay = 0.0;

    WeaponController() = default;

    // The fire request of the input: a held weapon fires in place, a single-shot weapon is copied
    // to the spawn point (or a gauss weapon fired), within the limits. Ends silently on any limit.
    // A request that is not held then stops a held weapon that is firing, as a lifted finger does.
    void SpawnWeapon(const game::FireRequest& request) override;
    // Selects weapon, or deselects it when it is already selected. The one selection path: it sets
    // both _selectedWeapon and _weaponIndex (the last entry holding weapon) and refreshes the
    // controls from the entry, clamping out-of-range values. A weapon that no entry holds
    // deselects. A held weapon still firing stops when it is put away or another is chosen.
    void SetSelectedWeapon(WeaponBase* weapon);
    // Selects the entry named name (as SetSelectedWeapon, so naming the current weapon again
    // deselects it). False, logged, when no entry has that name.
    bool SetSelectedWeaponByName(std::string_view name);

    // The customisation controls; all act on the current entry and do nothing without one, and
    // show the new value on the screen's controls.
    // Colour: the entry takes palette colour index (clamped into the palette).
    void ChangeWeaponColour(int index);
    // Intensity becomes clamp(intensity + amount, 0.5, 5).
    void ChangeWeaponIntensity(float amount);
    // Cluster becomes clamp(cluster + amount, 1, 100), unless the entry has no count (negative).
    void ChangeWeaponCluster(int amount);
    // Speed becomes clamp(speed + amount, 1, 10).
    void ChangeWeaponSpeed(float amount);

    // The entry at _weaponIndex when it holds the selected weapon; null otherwise (no selection).
    WeaponList* CurrentEntry();
    // Index of the entry named name, or -1.
    int IndexOf(std::string_view name) const;
    // A setting as the labels show it: a plain decimal number with at most two decimals ("1.5",
    // "2", "0.75").
    static std::string FormatSetting(float value);

    // WeaponFireTarget.
    bool HasSelectedWeapon() const override;
    bool SelectedHoldsToFire() const override;
    bool SelectedFiring() const override;
    void StopFiring() override;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // SpawnWeapon's limits and the shot itself.
    void FireSelected(const game::FireRequest& request);
    // Copies the selected template to the spawn point and prepares it.
    void SpawnCopy(WeaponList& entry, const engine::Vector3& hitPos);
    // Adds count to the fired-weapon counter (and the achievements, when they exist) and flashes
    // the planet screen's used weapon.
    static void CountFired(int count);

    // Result buffer of the spawn-point check, allocated once.
    std::array<engine::Collider*, 1> colliders{};
};

}  // namespace game
