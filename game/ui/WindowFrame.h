#pragma once

// The size of a panel's frame while it opens and closes: plain arithmetic behind WindowTween.
// Opening grows the height from the collapsed size to the full size and then the width; closing
// shrinks the width first and then the height. Sizes are layout units (reference pixels).

#include "engine/math/Vector.h"
#include "game/ui/TweenState.h"

namespace game {

class WindowFrame {
public:
    // The collapsed size (the panel's size at creation) and the full size, at least as large on
    // both axes.
    engine::Vector2 _startScale{0.0f};
    engine::Vector2 _rectSize{0.0f};
    // The size shown now.
    engine::Vector2 _currentScale{0.0f};
    // The height is the axis moving (or next to move when opening).
    bool _scaleY = true;
    TweenState _currentState = TweenState::Idle;

    // Starts opening; _rectSize must be at least _startScale on both axes.
    void BeginExpand();
    void BeginShrink() { _currentState = TweenState::Shrink; }
    bool Idle() const { return _currentState == TweenState::Idle; }

    // Moves the animated axis by `distance` layout units, within the collapsed and full sizes.
    // Returns true when this step brought the frame to its end size and it became idle.
    bool Step(float distance);
};

}  // namespace game
