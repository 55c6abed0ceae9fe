#pragma once

// A pop-up slider bound to a global shader float (the creator's temperature and cloud sliders):
// a button shows and hides the pop-up and is highlighted while it is shown, and every change of
// the slider's value is written to the global named _shaderValue. The pointer over it counts as
// over the interface for the planet input (InputController::_overUI).
//
// It lives on an object that stays active while the pop-up is hidden (the button, or the pop-up's
// parent): it starts with its object and hears pointer enter and exit from everything below it.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class GameObject;
class Slider;
class UIImage;
}  // namespace engine

namespace game {

class SliderUpdate : public engine::Component,
                     public engine::IPointerEnterHandler,
                     public engine::IPointerExitHandler {
public:
    // ---- Scene data ----------------------------------------------------------------------------
    // The button that pops the slider up; may be empty. Its first child image is its icon.
    engine::Ref<engine::UIImage> _sliderButton;
    // The global shader float the slider drives; empty for a slider that drives none.
    std::string _shaderValue;
    // The value at start and after a forced reset.
    float _defaultValue = 0.0f;
    engine::Ref<engine::Slider> _slider;
    // The pop-up shown and hidden.
    engine::Ref<engine::GameObject> _sliderObject;

    const std::string& ShaderValue() const { return _shaderValue; }

    // Moves the slider (clamped to its range), which writes the global.
    void SetSliderValue(float value);
    // Writes the slider's value to the global, if one is named. Called on every value change.
    void UpdateSliderVal();
    // The pointer entered (true) or left (false) the slider.
    void OverUIElement(bool isOver);
    // Shows a hidden pop-up or hides a shown one, highlighting the button while it is shown.
    void ElementDisplay();
    // Without forceClose the same toggle. With it the pop-up is hidden and the button shows the
    // default colours, and with forceValue too a slider bound to a global returns to _defaultValue.
    void ElementDisplay(bool forceClose, bool forceValue);

    // Follows the slider and, for a bound slider, sets it and its global to _defaultValue.
    void Start() override;
    void OnDestroy() override;
    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;

private:
    void ShowPopup(bool shown);
    void ResetToDefault();

    // The slider subscribed to in Start, left again at destruction.
    engine::Ref<engine::Slider> _listened;
};

}  // namespace game
