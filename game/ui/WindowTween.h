#pragma once

// A panel's frame opening and closing. Opening grows the panel's rectangle from its size at
// creation (the button-sized collapsed frame) to _frame._rectSize, height first and then width,
// at _tweenSpeed layout units per real second, and then opens the contents (_scaleTween) once the
// frame is full. Closing first closes the contents and, once they have vanished, shrinks the frame
// width first and then height. The opening button's background and icon are highlighted while the
// panel is open, and InputController::_openUIs counts the panel as open from the opening request
// to the closing request, which keeps touches off the planet beneath it.
//
// Close means close and open means open: a request for the state the panel is already in does
// nothing (nor does any request while the frame or its contents move); Toggle() serves buttons
// that do both. Runs on real time, whatever the time scale.

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/ui/TweenBase.h"
#include "game/ui/WindowFrame.h"

namespace engine {
class RectTransform;
class UIImage;
}  // namespace engine

namespace game {

class ScaleTween;

class WindowTween : public TweenBase {
public:
    using CurrentState = TweenState;

    // ---- Scene data ----------------------------------------------------------------------------
    // Layout units per real second.
    float _tweenSpeed = 7500.0f;
    // The opening button's background and icon; either may be empty.
    engine::Ref<engine::UIImage> _buttonImage;
    engine::Ref<engine::UIImage> _iconImage;
    // The contents' tween; taken from this object at creation when empty, and may stay empty.
    engine::Ref<ScaleTween> _scaleTween;
    // The panel's rectangle; this object's own when empty at creation.
    engine::Ref<engine::RectTransform> _rect;
    // The sizes: _frame._rectSize (the full size) is scene data, at least the collapsed size on
    // both axes; the collapsed size is taken from the rectangle at creation.
    WindowFrame _frame;

    // ---- State ---------------------------------------------------------------------------------
    // The panel is open or opening.
    bool _scaleIn = false;

    CurrentState State() const { return _frame._currentState; }

    void TriggerTransition(bool close) override;
    // The frame and its contents are both still.
    bool CheckIdle() const override;
    // The frame is still and open (its contents may still be popping in).
    bool CheckOpen() const override { return _frame.Idle() && _scaleIn; }

    void Awake() override;
    void Update() override;
};

}  // namespace game
