#pragma once

// The planet screen's weapon in hand: shows the icon of the weapon-list entry the weapon
// controller has selected, and nothing while no weapon is selected, whichever way the selection
// was made (the weapon menu, a script).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class UIImage;
}

namespace game {

class WeaponBase;

class PlanetScreenWeaponInHand : public engine::Component {
public:
    // The icon image; its object is shown only while a weapon is in hand.
    engine::Ref<engine::UIImage> _icon;

    void Update() override;

private:
    engine::Ref<WeaponBase> _shown;
    bool _drawn = false;
};

}  // namespace game
