#include "game/ui/UICustomisedWeapon.h"

void UICustomisedWeapon::OnButtonPress() { onWeaponCustomised.Invoke(); }
