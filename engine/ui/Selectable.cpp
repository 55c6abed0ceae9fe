/*
 * Keeps counts of the pointers inside and pressing, derives a state from them, and fades the
 * target graphic's tint towards that state's colour. The handlers only change the counts; Update
 * reads them each time, so changes to a CanvasGroup above are picked up without any notification.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!_interactable || !IsActiveAndEnabled()) return false;
    // The walk starts at the control's own object, so a group beside it counts too.
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        const CanvasGroup* group = t->GetGameObject().GetComponent<CanvasGroup>();
        if (group && group->Enabled() && !group->Interactable()) return false;
    }
    return true;
}

Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    // A press dragged off the control stops showing as pressed, and shows again when the pointer
    // returns.
    if (_pointersDown > 0 && _pointersInside > 0) return State::Pressed;
    if (_pointersInside > 0) return State::Highlighted;
    return State::Normal;
}

Color Selectable::TintFor(State state) const {
    switch (state) {
        case State::Normal:
            return _colors.normal;
        case State::Highlighted:
            return _colors.highlighted;
        case State::Pressed:
            return _colors.pressed;
        case State::Disabled:
            return _colors.disabled;
    }
    return _colors.normal;
}

void Selectable::OnEnable() { ApplyTint(true); }

void Selectable::OnDisable() {
    // A control switched off loses its pointers: it must not come back pressed.
    _pointersInside = 0;
    _pointersDown = 0;
    _shownState = State::Normal;
    _tint = _colors.normal;
    // Update no longer runs while disabled, so the graphic gets its normal tint here.
    if (Graphic* g = _targetGraphic.Get()) g->SetStateTint(_tint);
}

void Selectable::Update() { ApplyTint(false); }

void Selectable::ApplyTint(bool instant) {
    const State state = CurrentState();
    if (state != _shownState) {
        _shownState = state;
        // Starting from the tint now shown avoids a jump when the state changes in mid-fade.
        _fadeFrom = _tint;
        _fadeElapsed = 0.0f;
    }
    const Color target = TintFor(state);
    if (instant || _colors.fadeDuration <= 0.0f) {
        _tint = target;
    } else {
        _fadeElapsed += Time::UnscaledDeltaTime();
        _tint = Lerp(_fadeFrom, target, _fadeElapsed / _colors.fadeDuration);
    }
    if (Graphic* g = _targetGraphic.Get()) g->SetStateTint(_tint);
}

void Selectable::OnPointerEnter(PointerEventData&) { ++_pointersInside; }

// The floor at zero covers an exit that arrives after OnDisable has cleared the count.
void Selectable::OnPointerExit(PointerEventData&) { _pointersInside = std::max(0, _pointersInside - 1); }

void Selectable::OnPointerDown(PointerEventData&) { ++_pointersDown; }

void Selectable::OnPointerUp(PointerEventData&) { _pointersDown = std::max(0, _pointersDown - 1); }

}  // namespace engine
