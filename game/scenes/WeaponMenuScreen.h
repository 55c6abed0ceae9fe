#pragma once

// The planet screen's tabbed weapon menu: a bar along the bottom edge with the weapon in hand
// (flashing when it fires), the weapon catalogue's tabs that hold a weapon of the list, and the
// customise button. Each tab opens its panel upward with one button per weapon, with the icon and
// label of its catalogue row; choosing a weapon folds the panel away again, so the planet takes the
// next touch.

#include "game/scenes/ScreenWidgets.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class WeaponController;

namespace planetscreen {

struct CustomisationControls;
struct Parts;

struct WeaponMenu {
    // The bar with everything on it, faded in the Hide layout.
    engine::CanvasGroup* group = nullptr;
    // The customise button; its windows highlight it while they are open.
    screens::IconButton customise;
};

// How far above the bottom edge an open tab panel reaches, for the controls that stand above the
// menu in portrait.
float WeaponMenuReach(const WeaponController& weapons);

// Builds the menu from the weapon list as it is now: every entry that a catalogue row names gets a
// button (any other is logged and left out).
WeaponMenu AddWeaponMenu(const Parts& parts, const CustomisationControls& controls);

}  // namespace planetscreen

}  // namespace game
