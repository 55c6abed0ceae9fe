/*
 * Answers time queries from the State last passed to SetCurrent, or from a static fallback holding
 * the defaults. While inFixedStep is set, DeltaTime and GameTime switch to the fixed-step values;
 * the unscaled readings do not.
 */
#include "engine/core/Time.h"

#include <cassert>
#include <cmath>

namespace engine {

namespace {
Time::State gFallback;  // used before any runtime exists, so early reads are harmless
Time::State* gCurrent = &gFallback;
}  // namespace

Time::State& Time::Current() { return *gCurrent; }
// Null goes back to the fallback, so gCurrent is never null and the accessors need no check.
void Time::SetCurrent(State* state) { gCurrent = state ? state : &gFallback; }

float Time::DeltaTime() { return gCurrent->inFixedStep ? gCurrent->fixedDeltaTime : gCurrent->deltaTime; }
float Time::UnscaledDeltaTime() { return gCurrent->unscaledDeltaTime; }
double Time::GameTime() { return gCurrent->inFixedStep ? gCurrent->fixedTime : gCurrent->gameTime; }
double Time::UnscaledTime() { return gCurrent->unscaledTime; }
float Time::TimeScale() { return gCurrent->timeScale; }
void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale)) return;
    gCurrent->timeScale = scale > 0.0f ? scale : 0.0f;
}
float Time::FixedDeltaTime() { return gCurrent->fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
    assert(seconds > 0.0f);
    // Zero, negative and NaN steps all fail this test and leave the old step.
    if (seconds > 0.0f) gCurrent->fixedDeltaTime = seconds;
}
int64_t Time::FrameCount() { return gCurrent->frameCount; }
bool Time::InFixedStep() { return gCurrent->inFixedStep; }

}  // namespace engine
