/*
 * Each function packs its arguments by value into a closure that touches the InputState only when
 * the harness runs it during the next frame, so callers may pass temporaries. A finger or button
 * put down stays down over later frames until another feed lifts it.
 */
#pragma once

// One-frame input feeds for RigHarness::Frame: fingers, the mouse, the wheel and keys.

#include <cstdint>

#include "engine/input/KeyCode.h"
#include "tests/game/input/RigHarness.h"

namespace feeds {

inline RigHarness::Feed Down(int64_t finger, engine::Vector2 at) {
    return [=](engine::InputState& s) { s.TouchDown(finger, at); };
}
inline RigHarness::Feed Move(int64_t finger, engine::Vector2 to) {
    return [=](engine::InputState& s) { s.TouchMove(finger, to); };
}
inline RigHarness::Feed Up(int64_t finger, engine::Vector2 at) {
    return [=](engine::InputState& s) { s.TouchUp(finger, at); };
}
// A finger down and up within one frame.
inline RigHarness::Feed Tap(engine::Vector2 at) {
    return [=](engine::InputState& s) {
        s.TouchDown(0, at);
        s.TouchUp(0, at);
    };
}
inline RigHarness::Feed MouseTo(engine::Vector2 to) {
    return [=](engine::InputState& s) { s.MouseMove(to); };
}
inline RigHarness::Feed MouseButton(int button, bool down, engine::Vector2 at) {
    return [=](engine::InputState& s) {
        // Moving first makes the press or release land at the given point, not where the mouse
        // last was.
        s.MouseMove(at);
        s.MouseButton(button, down);
    };
}
inline RigHarness::Feed Wheel(float steps) {
    return [=](engine::InputState& s) { s.Wheel(0.0f, steps); };
}
inline RigHarness::Feed Key(engine::KeyCode key, bool down) {
    return [=](engine::InputState& s) { s.Key(key, down); };
}

}  // namespace feeds
