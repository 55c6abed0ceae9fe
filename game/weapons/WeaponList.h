#pragma once

// One selectable weapon of the planet scene with its customisation: an entry of the weapon
// controller's list (WeaponController::WeaponList), which owns it. The scene fills the list from
// the weapon catalogue, one entry per row, with the row's initial values.

#include <string>

#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace game {

class WeaponBase;

struct WeaponList {
    // The catalogue row's entry name, which the script command `weapon NAME` selects by.
    std::string _name;
    // A held weapon living at the spawn point, or a template copied on every shot.
    engine::Ref<WeaponBase> _weaponObject;
    engine::Color WeaponColour = engine::Color::White();
    int WeaponColourIndex = 0;
    // 0.5 to 5 through the controls.
    float WeaponIntensity = 1.0f;
    // 1 to 10 through the controls.
    float WeaponSpeed = 1.0f;
    // Objects one shot releases, 1 to 100 through the controls; negative: no count setting
    // (the controls never change it). 66 marks the fighter in fighter mode and a special
    // missile salvo.
    int WeaponCluster = -1;
    // Shots released while the game was (almost) paused; see the pause limit.
    int PausedWeapons = 0;
    // Game time (s) before which no new copy of this entry is spawned.
    float NextSpawn = 0.0f;
};

}  // namespace game
