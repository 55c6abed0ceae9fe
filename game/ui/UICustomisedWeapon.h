#pragma once

// The "customise" button of the weapon menu also reports that the player customised a weapon:
// its onClick calls OnButtonPress (besides the WindowTween toggle UIPlanet's
// SelectWeaponCustomisationWindow makes). The report is the static onWeaponCustomised event; the
// achievements subscribe to it to count the customisation and unlock "achievement_the_artist".

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class UICustomisedWeapon : public engine::Component {
public:
    // Raised once per press, on the main thread. Subscribers unsubscribe themselves before they go.
    static inline engine::Event<> onWeaponCustomised;

    void OnButtonPress();
};

}  // namespace game
