/*
 * Ties a slider to one global shader float: the global seeds the slider, and from then on the
 * slider's change event drives the global. _listened remembers which slider holds the
 * subscription, so calling SetInitialValue again neither subscribes twice nor leaves a handler on
 * a replaced slider.
 */
#include "game/ui/UIIntensitySlider.h"

#include "engine/core/GameObject.h"
#include "engine/render/GlobalShaderProperties.h"
#include "engine/ui/Slider.h"

namespace game {

using namespace engine;

const char* UIIntensitySlider::GlobalName(IntensityType type) {
    return type == IntensityType::Nebula ? "NebulaIntensity" : "GalaxyIntensity";
}

void UIIntensitySlider::Awake() { SetInitialValue(); }

void UIIntensitySlider::OnDestroy() {
    // The handler captures this, so it must not outlive the component.
    if (Slider* slider = _listened.Get()) slider->onValueChanged.Unsubscribe(this);
}

void UIIntensitySlider::SetInitialValue() {
    if (!_slider) _slider = GetComponent<Slider>();
    Slider* slider = _slider.Get();
    if (!slider) return;
    if (_listened.Get() != slider) {
        if (Slider* old = _listened.Get()) old->onValueChanged.Unsubscribe(this);
        slider->onValueChanged.Subscribe(this, [this](float) { WriteGlobal(); });
        _listened = slider;
    }
    // Set silently, because the explicit write below follows in any case.
    slider->SetValueWithoutNotify(GlobalShaderProperties::GetFloat(GlobalName(intensityType)));
    WriteGlobal();
}

void UIIntensitySlider::WriteGlobal() {
    if (const Slider* slider = _slider.Get())
        GlobalShaderProperties::SetFloat(GlobalName(intensityType), slider->Value());
}

}  // namespace game
