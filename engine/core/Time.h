#pragma once

// Frame and game time of the running engine. The runtime advances it once per frame from the
// unscaled frame time it is given (a real clock in the window, a fixed 1/60 s headless, any
// value a test chooses), so tests drive time by hand.

#include <cstdint>

namespace engine {

class Time {
public:
    // Seconds of game time (scaled) since the frame; inside a physics step, the fixed step.
    static float DeltaTime();
    // Seconds of real time since the last frame, whatever the time scale.
    static float UnscaledDeltaTime();
    // Game time since start, in seconds (advanced by scaled frame time).
    static double GameTime();
    static double UnscaledTime();
    static float TimeScale();
    // 0 pauses game time; physics steps follow the scaled time. Negative values are clamped to 0;
    // an infinite or NaN scale is refused and the current one kept.
    static void SetTimeScale(float scale);
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    // Frames started since the runtime was created (the first frame is 1).
    static int64_t FrameCount();
    // True while physics-step handlers run.
    static bool InFixedStep();

    // State behind the static accessors; owned by the runtime.
    struct State {
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        double gameTime = 0.0;
        double unscaledTime = 0.0;
        double fixedTime = 0.0;
        float timeScale = 1.0f;
        float fixedDeltaTime = 0.02f;
        // Longest real frame time taken into account: a long stall does not become a burst of
        // physics steps.
        float maximumDeltaTime = 1.0f / 3.0f;
        // Most physics steps run in one frame; the rest of a backlog is dropped.
        int maximumStepsPerFrame = 64;
        double accumulator = 0.0;
        int64_t frameCount = 0;
        int64_t fixedStepCount = 0;
        bool inFixedStep = false;
    };
    static State& Current();
    static void SetCurrent(State* state);
};

}  // namespace engine
