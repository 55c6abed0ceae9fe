#pragma once

// The progress of a panel's contents while they pop in and out: plain arithmetic behind
// ScaleTween. Each item's progress runs 0..1 at kRate per real second and maps to its uniform
// scale through the scale-in curve (opening) or the scale-out curve (closing). Opening with a
// stagger length starts the items one after another, spread evenly over that many seconds;
// closing moves them all together.

#include <vector>

#include "engine/math/AnimationCurve.h"
#include "game/ui/TweenState.h"

namespace game {

class ScaleStagger {
public:
    // Progress per real second: an item takes 1/6 s to pop in or out.
    static constexpr float kRate = 6.0f;

    // Seconds over which the item starts spread when opening; 0 starts every item together.
    float _length = 0.0f;
    engine::AnimationCurve _scaleInCurve;
    engine::AnimationCurve _scaleOutCurve;
    TweenState _currentState = TweenState::Idle;
    // The contents are shown or showing.
    bool _scaleIn = false;
    // Per-item progress 0..1 and the uniform scale it gives.
    std::vector<float> _transition;
    std::vector<float> _scale;
    // Stagger clock, in items: item i starts once it reaches i.
    float _time = 0.0f;

    // Sizes the per-item state for `count` items, all closed. Allocates; call while building.
    void SetCount(int count);
    int Count() const { return static_cast<int>(_transition.size()); }
    bool Idle() const { return _currentState == TweenState::Idle; }

    // Starts opening (items not yet started show the scale-in curve's start) or closing, with the
    // stagger clock at 0.
    void Begin(bool open);
    // Advances by `seconds` of real time. Returns true when this step finished the transition and
    // it became idle. Allocates nothing.
    bool Step(float seconds);
};

}  // namespace game
