#pragma once

namespace game {

// The weapons' figures for the headless run's report, read at the end of the run.

class WeaponReport {
public:
    // Weapons fired in this program run (every fire request that counted, clusters included).
    int weaponsFired = 0;
    // Debris pieces alive now.
    int liveDebris = 0;

    static WeaponReport Current();
};

}  // namespace game
