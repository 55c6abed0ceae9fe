#pragma once

// The weapons of planet mode, one row each, in the order of the weapon list: everything the game
// knows of a weapon besides its class and its prefab. The planet scene's weapon list, the weapon
// menu's tabs, buttons, icons and labels, the customisation panel each weapon opens, the `weapon`
// script command's names and the weapon tests all read these rows. The rows are checked when they
// are compiled: one weapon icon per row and one tab icon per tab, no name or label key twice, every
// tab with a weapon, every colour in the palette.
//
// A new weapon is its class with its prefab, a row here, and its icon (a UiIcon at the end of the
// weapons' run and its drawing in the "UiIcon" shader); its label key must be in every language
// table.

#include <span>
#include <string_view>

#include "engine/math/Color.h"
#include "game/content/UiIcons.h"
#include "game/weapons/WeaponCustomisationController.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace game {

class WeaponBase;
class WeaponController;
class WeaponListBuilder;

// The weapon menu's tabs, in the order they stand on its bar.
enum class WeaponTab : int { Beams, Explosives, Rocks, Count };

struct WeaponTabRow {
    // The tab's button is "Tab_" and its panel "TabPanel_" followed by this.
    std::string_view name;
    // The tab's label, a key of the language tables.
    std::string_view labelKey;
    UiIcon icon;
};

struct WeaponRow {
    // The weapon list entry's starting values.
    struct Initial {
        // Index into the palette.
        int colourIndex = 0;
        float intensity = 1.0f;
        float speed = 1.0f;
        // Negative: the entry has no count setting.
        int cluster = -1;
    };
    // The row's class: its component on the object that build made, or null when there is none.
    using WeaponClass = WeaponBase* (*)(engine::GameObject& object);
    // Makes the weapon's object: a held weapon under the builder's spawn point, or a template of a
    // spawned one, with whatever else of the scene only it uses (its projectiles' pool).
    using Build = engine::GameObject* (*)(WeaponListBuilder& builder);

    // The entry's _name: what `weapon NAME` selects, and "Weapon_" followed by it names the menu's
    // button.
    std::string_view entryName;
    WeaponClass weaponClass;
    WeaponTab tab;
    UiIcon icon;
    // The label under the menu's button, a key of the language tables.
    std::string_view labelKey;
    // The customisation panel the screen opens while it is in hand (the weapon's
    // _weaponCustomisationType).
    WeaponCustomisationController::WeaponCustomisationType panel;
    Initial initial;
    Build build;
};

class WeaponCatalogue {
public:
    static std::span<const WeaponRow> Rows();
    // One per WeaponTab, in its order.
    static std::span<const WeaponTabRow> Tabs();
    static const WeaponTabRow& Tab(WeaponTab tab);
    // The row of an entry name; null when there is none.
    static const WeaponRow* Find(std::string_view entryName);
    // The palette the entries' colours index, in the order of the colour swatches.
    static std::span<const engine::Color> Palette();

    // Fills the list of builder's controller: the palette, then every row in order.
    static void Build(WeaponListBuilder& builder);
    // The planet scene's weapons: a WeaponController on host (the planet controller's object), its
    // spawn point riding with camera a little ahead and below it, the inactive holder of the
    // templates, the scene's PoolManager, the play-area border, and the list built into it.
    static WeaponController* AddToScene(engine::Scene& scene, engine::GameObject& host,
                                        engine::Transform& camera);
};

}  // namespace game
