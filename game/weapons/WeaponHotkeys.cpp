/*
 * Turns number-key presses into weapon selections and keeps a label in step with the result.
 * AddToScene builds the label first and hands it to the component. From then on Update passes a
 * pressed key's entry to the controller and rereads the selection, so a change made elsewhere
 * shows as well.
 */
#include "game/weapons/WeaponHotkeys.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/weapons/WeaponController.h"

using namespace engine;

void WeaponHotkeys::Update() {
    WeaponController* weapons = WeaponController::Control;
    if (!weapons) return;
    for (int i = 0; i < 9; ++i) {
        // Relies on the digit key codes being consecutive: i = 2 gives the key 3 and list entry 2.
        const auto key = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + i);
        if (!Input::GetKeyDown(key) || size_t(i) >= weapons->_weapons.size()) continue;
        weapons->SetSelectedWeaponByName(weapons->_weapons[size_t(i)]._name);
    }
    ShowSelection();
}

// Needs a controller in the scene, which Update checks first; without a label it does nothing.
void WeaponHotkeys::ShowSelection() {
    UIText* label = _label.Get();
    if (!label) return;
    const WeaponController::WeaponList* entry = WeaponController::Control->CurrentEntry();
    label->SetText(entry ? entry->_name : "1-9: choose a weapon");
}

void WeaponHotkeys::AddToScene(Scene&) {
    Canvas* canvas = Canvas::Create("WeaponKeysCanvas");
    RectTransform* rect = RectTransform::Create("WeaponKeysLabel", canvas->GetComponent<RectTransform>());
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->SetPivot({0.0f, 0.0f});
    rect->SetAnchoredPosition({40.0f, 30.0f});
    rect->SetSizeDelta({900.0f, 80.0f});
    auto* label = rect->GetGameObject().AddComponent<UIText>();
    label->SetFontSize(44.0f);
    label->SetWeight(FontWeight::Bold);
    label->SetColor(Color(0.92f, 0.95f, 1.0f, 0.85f));
    label->SetAlignment(HorizontalAlign::Left, VerticalAlign::Bottom);
    label->SetRaycastTarget(false);
    GameObject* keys = GameObject::Create("WeaponHotkeys");
    keys->AddComponent<WeaponHotkeys>()->_label = label;
}
