/*
 * Mirrors a toggle's state onto a canvas group and an outline tint; Start and later changes go
 * through the same handler, so both stay in step.
 */
#include "game/ui/UIToggleCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIImage.h"
#include "game/ui/HighlightTint.h"

namespace game {

using namespace engine;

void UIToggleCanvas::Awake() {
    if (!toggle) toggle = GetComponent<Toggle>();
}

void UIToggleCanvas::Start() {
    Toggle* followed = toggle.Get();
    if (!followed) {
        Log::Error("failed to listen to the toggle of " + Name() + ", reason: no toggle");
        return;
    }
    followed->onValueChanged.Subscribe(this, [this](bool isOn) { ToggleChanged(isOn); });
    _listened = followed;
    // Applies the present value at once, rather than leaving the group as the scene set it until
    // the toggle next changes.
    ToggleChanged(followed->IsOn());
}

void UIToggleCanvas::OnDestroy() {
    // Uses the toggle recorded in Start, because the public field may have been reassigned since.
    if (Toggle* followed = _listened.Get()) followed->onValueChanged.Unsubscribe(this);
}

void UIToggleCanvas::ToggleChanged(bool isOn) {
    HighlightTint::Apply(outline.Get(), nullptr, isOn);
    SetCanvas(isOn);
}

void UIToggleCanvas::SetCanvas(bool visible) {
    CanvasGroup* controls = group.Get();
    if (!controls) return;
    controls->SetAlpha(visible ? 1.0f : 0.0f);
    controls->SetInteractable(visible);
    controls->SetBlocksRaycasts(visible);
}

}  // namespace game
