#pragma once

// What planet-mode input asks of the weapons: fire the selected weapon for a fire request, and
// know whether that weapon is held to fire and is firing now. The weapon controller of the scene
// implements it and registers itself as Instance while it is enabled; a test double does the same.
// Input reads Instance at every use, so an unregistered or freed target is never called.

#include "engine/core/SingleInstance.h"
#include "game/input/FireRequest.h"

namespace game {

class WeaponFireTarget {
public:
    WeaponFireTarget() = default;
    WeaponFireTarget(const WeaponFireTarget&) = delete;
    WeaponFireTarget& operator=(const WeaponFireTarget&) = delete;
    virtual ~WeaponFireTarget() = default;

    // The target input fires through, or null while none is registered. The last registration wins.
    static inline engine::SingleInstance<WeaponFireTarget> Instance;

    // Fires the selected weapon for request under the weapon's own rules (rate, clusters,
    // hold-to-fire), or does nothing. Called once on a tap's release, or every frame while a
    // hold-to-fire weapon is held on the planet; a request that is not held ends a held weapon's
    // firing after its shot.
    virtual void SpawnWeapon(const game::FireRequest& request) = 0;
    // A weapon is selected in the weapon list.
    virtual bool HasSelectedWeapon() const = 0;
    // The selected weapon fires continuously while the pointer is held (beams, emitters).
    virtual bool SelectedHoldsToFire() const = 0;
    // The selected weapon is firing now (a held beam is on).
    virtual bool SelectedFiring() const = 0;
    // Ends the selected weapon's firing (switches a held beam off).
    virtual void StopFiring() = 0;
};

}  // namespace game
