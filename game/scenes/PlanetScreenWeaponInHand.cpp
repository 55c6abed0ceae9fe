/*
 * Polls the controller's current entry each frame and touches the icon only when the held weapon
 * differs from the one last drawn.
 */
#include "game/scenes/PlanetScreenWeaponInHand.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIImage.h"
#include "game/content/UiIcons.h"
#include "game/content/WeaponCatalogue.h"
#include "game/weapons/WeaponController.h"

namespace game {

using namespace engine;

void PlanetScreenWeaponInHand::Update() {
    UIImage* icon = _icon.Get();
    WeaponController* weapons = WeaponController::Instance;
    if (!icon || !weapons) return;
    const WeaponController::WeaponList* entry = weapons->CurrentEntry();
    const Ref<WeaponBase> held = entry ? entry->_weaponObject : Ref<WeaponBase>();
    // Without _drawn, a first frame with no weapon would equal the empty _shown and the icon's
    // object would never be switched off.
    if (_drawn && held == _shown) return;
    _drawn = true;
    _shown = held;
    if (entry) {
        const game::WeaponRow* row = game::WeaponCatalogue::Find(entry->_name);
        // An entry without a catalogue row still gets an icon, the check mark.
        icon->SetMaterial(UiIcons::Get(row ? row->icon : UiIcon::Check));
    }
    icon->GetGameObject().SetActive(entry != nullptr);
}

}  // namespace game
