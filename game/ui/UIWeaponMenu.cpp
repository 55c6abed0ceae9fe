#include "game/ui/UIWeaponMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/ui/HighlightTint.h"
#include "game/ui/TweenBase.h"
#include "game/ui/WindowTween.h"
#include "game/weapons/WeaponBase.h"
#include "game/weapons/WeaponController.h"

namespace game {

using namespace engine;

namespace {

// A tab's button is the opening button of its window; other tweens have none to tint.
void TintTabButton(TweenBase& tab, bool selected) {
    if (auto* window = dynamic_cast<WindowTween*>(&tab))
        HighlightTint::Apply(window->_buttonImage.Get(), window->_iconImage.Get(), selected);
}

}  // namespace

void UIWeaponMenu::ShowWeaponMenu(TweenBase* tab) {
    if (!tab) return;
    TweenBase* current = _currentTween.Get();
    if (!current || current->CheckIdle()) {
        _nextTween.Reset();
        CarryOut(*tab);
    } else {
        _nextTween = Ref<TweenBase>(tab);
    }
}

void UIWeaponMenu::Update() {
    TweenBase* next = _nextTween.Get();
    if (!next) return;
    TweenBase* current = _currentTween.Get();
    if (current && !current->CheckIdle()) return;
    _nextTween.Reset();
    CarryOut(*next);
}

void UIWeaponMenu::CarryOut(TweenBase& tab) {
    TweenBase* current = _currentTween.Get();
    const bool currentOpen = current && current->CheckOpen();
    RectTransform* arrow = _arrow.Get();
    if (current != &tab || !currentOpen) {
        TintTabButton(tab, true);
        if (arrow) {
            const Vector2 position = arrow->AnchoredPosition();
            arrow->GetTransform().SetParent(&tab.GetTransform(), false);
            arrow->SetAnchoredPosition({position.x, 0.0f});
            arrow->GetGameObject().SetActive(true);
        }
    } else if (arrow) {
        arrow->GetGameObject().SetActive(false);
    }
    if (currentOpen) {
        TintTabButton(*current, false);
        current->TriggerTransition(true);
    }
    // The open tab pressed again is closing by now, so this request is ignored and it stays shut.
    tab.TriggerTransition(false);
    _currentTween = Ref<TweenBase>(&tab);
}

void UIWeaponMenu::SelectedWeaponIcon(UIImage* image) {
    UIImage* previous = _currentWeaponImage.Get();
    if (previous) HighlightTint::Apply(previous, HighlightTint::IconOf(previous), false);
    const WeaponBase* weapon = WeaponController::_selectedWeapon.Get();
    // No weapon in hand (a press that deselected a weapon chosen outside the menu, by a key or a
    // script) lights nothing, whatever the menu last showed.
    if (!image || image == previous || !weapon) {
        _currentWeaponImage.Reset();
        SetCustomiseShown(false);
        return;
    }
    HighlightTint::Apply(image, HighlightTint::IconOf(image), true);
    _currentWeaponImage = Ref<UIImage>(image);
    SetCustomiseShown(weapon->_weaponCustomisationType != WeaponBase::WeaponCustomisationType::Disabled);
}

void UIWeaponMenu::WeaponButtonPressed(WeaponBase* weapon, UIImage* image) {
    WeaponController* controller = WeaponController::Instance;
    if (!controller) return;
    controller->SetSelectedWeapon(weapon);
    // The lit button follows the controller even when a key or a script changed the selection
    // since this button was pressed: a press that ends with its weapon in hand lights it.
    if (WeaponController::_selectedWeapon && image == _currentWeaponImage.Get()) _currentWeaponImage.Reset();
    SelectedWeaponIcon(image);
}

void UIWeaponMenu::SetCustomiseShown(bool shown) {
    if (RectTransform* button = _weaponCustomisation.Get())
        button->GetTransform().SetLocalScale(Vector3(shown ? 1.0f : 0.0f));
}

}  // namespace game
