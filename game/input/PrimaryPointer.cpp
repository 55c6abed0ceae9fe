/*
 * Tracks one press at a time, with _press naming the source that owns it. Read clears the frame's
 * flags and runs one reader: the idle reader looks for a new press, and the other two follow the
 * current one until it ends and ownership returns to None. A new press is therefore looked for no
 * earlier than the read after an ending.
 */
#include "game/input/PrimaryPointer.h"

#include "engine/input/InputState.h"

namespace game {

using namespace engine;

void PrimaryPointer::Read(const InputState& input) {
    _wentDown = _held = _wentUp = _cancelled = false;
    switch (_press) {
        case Source::Touch:
            ReadTouchPress(input);
            break;
        case Source::Mouse:
            ReadMousePress(input);
            break;
        case Source::None:
            ReadIdle(input);
            break;
    }
}

void PrimaryPointer::ReadTouchPress(const InputState& input) {
    for (int i = 0; i < input.TouchCount(); ++i) {
        const Touch& touch = input.GetTouch(i);
        // Matched by id because a finger's index can change when another one lifts.
        if (touch.fingerId != _fingerId) continue;
        _position = touch.position;
        _motion = touch.deltaPosition;
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            _wentUp = true;
            _cancelled = touch.phase == TouchPhase::Canceled;
            _press = Source::None;
        } else {
            _held = true;
        }
        return;
    }
    // The finger vanished without an end phase: lost, not released.
    _motion = Vector2(0.0f);
    // Marked cancelled too, so that input does not take the loss for a tap.
    _wentUp = _cancelled = true;
    _press = Source::None;
}

void PrimaryPointer::ReadMousePress(const InputState& input) {
    _position = input.MousePosition();
    _motion = input.MouseDelta();
    if (input.GetMouseButton(0)) {
        _held = true;
    } else {
        _wentUp = true;
        _press = Source::None;
    }
}

void PrimaryPointer::ReadIdle(const InputState& input) {
    if (input.TouchCount() > 0) {
        const Touch& first = input.GetTouch(0);
        _position = first.position;
        _motion = first.deltaPosition;
        // A finger left over from an earlier press is past Began, so it updates the position but
        // starts nothing.
        if (first.phase != TouchPhase::Began) return;
        _press = Source::Touch;
        _fingerId = first.fingerId;
        _wentDown = _held = true;
        return;
    }
    _position = input.MousePosition();
    _motion = input.MouseDelta();
    if (!input.GetMouseButtonDown(0)) return;
    _wentDown = _held = true;
    // A click that went down and up within the frame is pressed and released in it.
    if (input.GetMouseButton(0)) {
        _press = Source::Mouse;
    } else {
        // _press stays None, so the next read looks for a new press straight away.
        _wentUp = true;
    }
}

}  // namespace game
