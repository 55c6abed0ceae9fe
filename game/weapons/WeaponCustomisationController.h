#pragma once

// Scopes the customisation panels a weapon may offer. The planet screen opens the Beam,
// Projectile, Cluster or NPC panel for the selected weapon's type and hides the customise button
// for Disabled. The component itself does nothing.

#include <cstdint>

#include "engine/core/Component.h"

namespace game {

class WeaponCustomisationController : public engine::Component {
public:
    enum class WeaponCustomisationType : int32_t {
        Beam = 0,
        Projectile = 1,
        Cluster = 2,
        NPC = 3,
        Disabled = 4
    };
};

}  // namespace game
