/*
 * Passes each button press on to the static event's subscribers.
 */
#include "game/ui/UICustomisedWeapon.h"

namespace game {

void UICustomisedWeapon::OnButtonPress() { onWeaponCustomised.Invoke(); }

}  // namespace game
