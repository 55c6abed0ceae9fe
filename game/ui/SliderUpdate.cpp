/*
 * Carries a slider's value to a global shader float and keeps its pop-up and button in step. Value
 * changes arrive through the subscription made in Start and go out in UpdateSliderVal, while
 * showing and hiding goes through ShowPopup, whichever ElementDisplay was called.
 */
#include "game/ui/SliderUpdate.h"

#include "engine/core/GameObject.h"
#include "engine/render/GlobalShaderProperties.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIImage.h"
#include "game/input/InputController.h"
#include "game/ui/HighlightTint.h"

namespace game {

using namespace engine;

void SliderUpdate::Start() {
    if (Slider* slider = _slider.Get()) {
        slider->onValueChanged.Subscribe(this, [this](float) { UpdateSliderVal(); });
        // _slider is public and may be pointed elsewhere later; this remembers which slider holds
        // the subscription, so OnDestroy leaves the right one.
        _listened = slider;
    }
    if (!_shaderValue.empty()) ResetToDefault();
}

void SliderUpdate::OnDestroy() {
    if (Slider* slider = _listened.Get()) slider->onValueChanged.Unsubscribe(this);
}

void SliderUpdate::SetSliderValue(float value) {
    if (Slider* slider = _slider.Get()) slider->SetValue(value);
}

void SliderUpdate::UpdateSliderVal() {
    const Slider* slider = _slider.Get();
    if (slider && !_shaderValue.empty()) GlobalShaderProperties::SetFloat(_shaderValue, slider->Value());
}

void SliderUpdate::OverUIElement(bool isOver) { InputController::_overUI = isOver; }

void SliderUpdate::ElementDisplay() {
    const GameObject* popup = _sliderObject.Get();
    ShowPopup(!(popup && popup->ActiveSelf()));
}

void SliderUpdate::ElementDisplay(bool forceClose, bool forceValue) {
    if (!forceClose) {
        ElementDisplay();
        return;
    }
    ShowPopup(false);
    if (forceValue && !_shaderValue.empty()) ResetToDefault();
}

void SliderUpdate::OnPointerEnter(PointerEventData&) { OverUIElement(true); }

void SliderUpdate::OnPointerExit(PointerEventData&) { OverUIElement(false); }

void SliderUpdate::ShowPopup(bool shown) {
    if (GameObject* popup = _sliderObject.Get()) popup->SetActive(shown);
    UIImage* button = _sliderButton.Get();
    // No check for an empty button is needed: IconOf returns null for null, and Apply skips null
    // images.
    HighlightTint::Apply(button, HighlightTint::IconOf(button), shown);
}

void SliderUpdate::ResetToDefault() {
    Slider* slider = _slider.Get();
    if (!slider) return;
    // Set without notifying, because the subscription would write the global once and the call
    // below a second time.
    slider->SetValueWithoutNotify(_defaultValue);
    // Written even when the value did not change: the global may hold another scene's value.
    UpdateSliderVal();
}

}  // namespace game
