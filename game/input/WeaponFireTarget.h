#pragma once

// What planet-mode input asks of the weapons: fire the selected weapon at a world point, and know
// whether that weapon is held to fire and is firing now. The weapon controller of the scene
// implements it and registers itself while it is enabled; a test double does the same. Input
// reads Current() at every use, so an unregistered or destroyed target is never called.

#include "engine/math/Vector.h"

class WeaponFireTarget {
public:
    WeaponFireTarget() = default;
    WeaponFireTarget(const WeaponFireTarget&) = delete;
    WeaponFireTarget& operator=(const WeaponFireTarget&) = delete;
    // A target that dies while registered unregisters itself.
    virtual ~WeaponFireTarget() { Unregister(this); }

    // The target input fires through, or null while none is registered.
    static WeaponFireTarget* Current() { return s_current; }
    // The last registration wins.
    static void Register(WeaponFireTarget* target) { s_current = target; }
    // Clears the registration only if target holds it.
    static void Unregister(const WeaponFireTarget* target) {
        if (s_current == target) s_current = nullptr;
    }

    // Fires the selected weapon at hitPos (world space) under the weapon's own rules (rate,
    // clusters, hold-to-fire), or does nothing. Called once on a tap's release, or every frame
    // while a hold-to-fire weapon is held on the planet.
    virtual void SpawnWeapon(const engine::Vector3& hitPos) = 0;
    // A weapon is selected in the weapon list.
    virtual bool HasSelectedWeapon() const = 0;
    // The selected weapon fires continuously while the pointer is held (beams, emitters).
    virtual bool SelectedHoldsToFire() const = 0;
    // The selected weapon is firing now (a held beam is on).
    virtual bool SelectedFiring() const = 0;
    // Ends the selected weapon's firing (switches a held beam off).
    virtual void StopFiring() = 0;

private:
    static inline WeaponFireTarget* s_current = nullptr;
};
