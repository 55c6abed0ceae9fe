/*
 * Records what a suspended routine waits for and decides later whether that wait is over. Each
 * await_transform here stores a mark in the promise, such as a frame number or a time; the
 * scheduler then finds the waiting routine with Innermost and compares its mark with the clock
 * through Ready.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
void MarkSuspended(Routine::promise_type& p, Routine::WaitKind kind) {
    p.wait = kind;
    p.suspendFrame = Time::FrameCount();
}
}  // namespace

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown to learn its type. The exception ends here, so a routine awaiting this one
        // carries on as if it had finished normally.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine stopped by an exception");
    }
}

std::suspend_always Routine::promise_type::await_transform(WaitFrames w) {
    MarkSuspended(*this, WaitKind::Frames);
    // Zero and negative counts become 1. At frame 10, a wait of 3 frames gives 13.
    untilFrame = Time::FrameCount() + (w.frames < 1 ? 1 : w.frames);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    MarkSuspended(*this, WaitKind::Seconds);
    // Game time is scaled, so this wait stands still while the time scale is 0.
    untilTime = Time::GameTime() + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSecondsRealtime w) {
    MarkSuspended(*this, WaitKind::Realtime);
    untilTime = Time::UnscaledTime() + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    MarkSuspended(*this, WaitKind::Until);
    condition = std::move(w.condition);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForFixedStep) {
    MarkSuspended(*this, WaitKind::FixedStep);
    fixedStepMark = Time::Current().fixedStepCount;
    return {};
}

Routine::Handle Routine::Innermost(Handle top) {
    // If A awaits B and B awaits C, the result is C. Only C can be resumed; its final awaiter
    // passes control back to B.
    Handle h = top;
    while (h && h.promise().wait == WaitKind::Child && h.promise().child) h = h.promise().child;
    return h;
}

bool Routine::Ready(Handle h) {
    promise_type& p = h.promise();
    const Time::State& t = Time::Current();
    // Tested before the frame guard: a routine that suspends in FixedUpdate may resume in the same
    // frame if another physics step has followed.
    if (p.wait == WaitKind::FixedStep) return t.fixedStepCount > p.fixedStepMark;
    // Makes a wait of zero seconds last until the next frame.
    if (t.frameCount <= p.suspendFrame) return false;
    switch (p.wait) {
        case WaitKind::None:
            return true;
        case WaitKind::Frames:
            return t.frameCount >= p.untilFrame;
        case WaitKind::Seconds:
            return t.gameTime >= p.untilTime;
        case WaitKind::Realtime:
            return t.unscaledTime >= p.untilTime;
        case WaitKind::Until:
            // An empty condition counts as met.
            return !p.condition || p.condition();
        case WaitKind::FixedStep:
            return true;
        case WaitKind::Child:
            return false;
    }
    return true;
}

}  // namespace engine
