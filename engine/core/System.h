#pragma once

// An engine service that takes part in the frame (physics, rendering, audio, input). The runtime
// calls systems in ascending Order() at the points of the frame described in Runtime.h.

namespace engine {

class System {
public:
    virtual ~System() = default;
    virtual int Order() const { return 0; }
    // Step 1: read the frame's input.
    virtual void OnInput() {}
    // Step 2: one physics step, after the components' FixedUpdate (dt is the fixed step). The
    // physics system steps the world and dispatches the step's contacts here.
    virtual void OnFixedStep(float) {}
    // Step 7: draw the frame.
    virtual void OnRender() {}
    // After step 8 (destruction and scene changes), before the next frame.
    virtual void OnEndFrame() {}
};

}  // namespace engine
