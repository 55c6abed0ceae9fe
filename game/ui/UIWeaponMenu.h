#pragma once

// The planet screen's tabbed weapon menu (beams, explosives, rocks...): one WindowTween per tab
// panel, a marker arrow beside the open tab, and the customise button that appears while a weapon
// that can be customised is selected.
//
// Wiring:
// - each tab button's onClick calls ShowWeaponMenu(that tab's WindowTween). Pressing the open tab
//   closes it; pressing another closes the open one and opens the other. A press made while the
//   open tab still moves is queued (one deep; a newer press replaces it) and carried out as soon as
//   that tab comes to rest.
// - each weapon button's onClick calls WeaponButtonPressed(its weapon, its background image):
//   WeaponController::SetSelectedWeapon (pressing the selected weapon again deselects it) and then
//   SelectedWeaponIcon for the highlight and the customise button.
// - the customise button (_weaponCustomisation) calls UIPlanet::SelectWeaponCustomisationWindow and
//   UICustomisedWeapon::OnButtonPress.
//
// The arrow is re-parented to the tab being opened: it keeps its anchored x and is centred on the
// tab's height (anchored y 0), so the scene places it with an x that suits every tab.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
class UIImage;
}  // namespace engine

namespace game {

class TweenBase;
class UIPlanet;
class WeaponBase;

class UIWeaponMenu : public engine::Component {
public:
    // ---- Scene data ----------------------------------------------------------------------------
    // The tab marker; may be empty.
    engine::Ref<engine::RectTransform> _arrow;
    // The customise button, shown at scale 1 and hidden at scale 0; may be empty.
    engine::Ref<engine::RectTransform> _weaponCustomisation;
    engine::Ref<UIPlanet> _uiPlanet;

    // ---- State ---------------------------------------------------------------------------------
    // The tab last carried out (open, opening, or closed by its second press) and the queued one.
    engine::Ref<TweenBase> _currentTween;
    engine::Ref<TweenBase> _nextTween;
    // The selected weapon button's background; empty when none is selected.
    engine::Ref<engine::UIImage> _currentWeaponImage;

    // Opens or closes the tab, or queues the request while the current tab moves. A null tab is
    // ignored.
    void ShowWeaponMenu(TweenBase* tab);
    // The weapon button highlight: deselects the previous button; the same button again, or no
    // weapon selected (WeaponController::_selectedWeapon), selects nothing and hides the customise
    // button; another is selected and shows the customise button unless the weapon is Disabled for
    // customisation. Call it after the selection changed.
    void SelectedWeaponIcon(engine::UIImage* image);
    // A weapon button press: the selection through WeaponController::Instance (nothing without a
    // controller), then SelectedWeaponIcon(image); the button is lit exactly when its weapon ends
    // up in hand.
    void WeaponButtonPressed(WeaponBase* weapon, engine::UIImage* image);

    // Carries out the queued tab once the current one rests.
    void Update() override;

private:
    void CarryOut(TweenBase& tab);
    void SetCustomiseShown(bool shown);
};

}  // namespace game
