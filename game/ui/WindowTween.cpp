/*
 * Sequences a panel's frame and contents so that they move in turn: TriggerTransition sets the
 * direction, and Update advances the frame and starts the contents once an opening ends.
 */
#include "game/ui/WindowTween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/input/InputController.h"
#include "game/ui/HighlightTint.h"
#include "game/ui/ScaleTween.h"

namespace game {

using namespace engine;

void WindowTween::Awake() {
    if (!_rect) _rect = GetComponent<RectTransform>();
    if (!_scaleTween) _scaleTween = GetComponent<ScaleTween>();
    if (RectTransform* rect = _rect.Get()) {
        _frame._startScale = rect->SizeDelta();
        _frame._currentScale = rect->SizeDelta();
    }
}

bool WindowTween::CheckIdle() const {
    const ScaleTween* contents = _scaleTween.Get();
    return _frame.Idle() && (!contents || contents->CheckIdle());
}

void WindowTween::TriggerTransition(bool close) {
    // A real change needs close to equal _scaleIn: closing a closed panel compares true with false
    // and returns, so _openUIs changes once per accepted request and stays balanced.
    if (!CheckIdle() || close != _scaleIn) return;
    _scaleIn = !close;
    if (close) {
        if (ScaleTween* contents = _scaleTween.Get()) contents->TriggerTransition(true);
        _frame.BeginShrink();
        --InputController::_openUIs;
    } else {
        _frame.BeginExpand();
        ++InputController::_openUIs;
    }
    HighlightTint::Apply(_buttonImage.Get(), _iconImage.Get(), _scaleIn);
}

void WindowTween::Update() {
    if (_frame.Idle()) return;
    // The frame waits for the contents: they vanish before it shrinks.
    ScaleTween* contents = _scaleTween.Get();
    if (contents && !contents->CheckIdle()) return;
    // At the default 7500 units per second, a 0.02 s frame moves the active axis by 150 units.
    const bool finished = _frame.Step(Time::UnscaledDeltaTime() * _tweenSpeed);
    if (RectTransform* rect = _rect.Get()) rect->SetSizeDelta(_frame._currentScale);
    // A finished shrink also gets here, but with _scaleIn false, so the contents stay closed.
    if (finished && _scaleIn && contents) contents->TriggerTransition(false);
}

}  // namespace game
