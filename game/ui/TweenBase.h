#pragma once

// Base of the panel animations (WindowTween for the frame, ScaleTween for the contents), so that
// menus can hold either. A tween is open, closed, or moving between the two; requests made while
// it moves are ignored.

#include "engine/core/Component.h"

namespace game {

class TweenBase : public engine::Component {
public:
    // Real seconds the contents wait before their first transition runs; used up once.
    float _delayTransition = 0.0f;

    // Closes the tween when `close` is set and opens it otherwise. A tween already in the asked
    // state, or still moving, ignores the request.
    virtual void TriggerTransition(bool close) { static_cast<void>(close); }
    // Not moving.
    virtual bool CheckIdle() const { return false; }
    // Not moving, and open.
    virtual bool CheckOpen() const { return false; }

    // Closes an open tween and opens a closed one, for a button that both opens and closes its
    // panel. Ignored while the tween moves, as TriggerTransition is.
    void Toggle() { TriggerTransition(CheckOpen()); }
};

}  // namespace game
