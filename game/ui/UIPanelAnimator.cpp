/*
 * Brings a row of window tweens into line with one stored panel number. SetInteger applies the
 * number at once and Update applies it again each frame, which is how a request skipped during a
 * movement is made later.
 */
#include "game/ui/UIPanelAnimator.h"

#include "engine/core/Log.h"
#include "game/ui/WindowTween.h"

namespace game {

using namespace engine;

void UIPanelAnimator::SetInteger(std::string_view name, int value) {
    if (name != kPanelParameter) {
        Log::Error("UIPanelAnimator: unknown parameter");
        return;
    }
    _panel = value;
    Apply();
}

int UIPanelAnimator::GetInteger(std::string_view name) const { return name == kPanelParameter ? _panel : 0; }

void UIPanelAnimator::Update() { Apply(); }

void UIPanelAnimator::Apply() {
    for (size_t i = 0; i < _panels.size(); ++i) {
        WindowTween* panel = _panels[i].Get();
        // A moving panel ignores requests; it is asked again once it rests.
        if (!panel || !panel->CheckIdle()) continue;
        const bool wanted = static_cast<int>(i) + 1 == _panel;
        // With _panel at 2 only index 1 is wanted. A panel already in its wanted state is not
        // triggered again, so the repeated calls do no harm.
        if (panel->_scaleIn != wanted) panel->TriggerTransition(!wanted);
    }
}

}  // namespace game
