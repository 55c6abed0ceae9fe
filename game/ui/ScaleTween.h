#pragma once

// A panel's contents popping in and out: each item's transform takes a uniform scale from the
// scale-in or scale-out curve as its progress runs 0..1 in 1/6 s of real time, the items starting
// one after another over _stagger._length seconds when opening and all together when closing.
// Opening activates the items; closing disables their buttons until the next opening has finished,
// and deactivates the items once they have shrunk away. Runs on real time, so slow motion, speed-up
// and a paused game do not change it.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/ui/ScaleStagger.h"
#include "game/ui/TweenBase.h"

namespace game {

class ScaleTween : public TweenBase {
public:
    using CurrentState = TweenState;

    // ---- Scene data ----------------------------------------------------------------------------
    // The items, in the order they pop in. Items that are gone are skipped.
    std::vector<engine::Ref<engine::Transform>> _objectsToTween;
    // Stagger length and the two curves (progress 0..1 to scale) live here, with the progress.
    ScaleStagger _stagger;

    CurrentState State() const { return _stagger._currentState; }

    void TriggerTransition(bool close) override;
    bool CheckIdle() const override { return _stagger.Idle(); }
    bool CheckOpen() const override { return _stagger.Idle() && _stagger._scaleIn; }

    void Update() override;

private:
    void ApplyScales();
    // Enables or disables the button on every item that has one.
    void SetButtons(bool enabled);
};

}  // namespace game
