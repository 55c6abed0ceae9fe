/*
 * Turns a stream of input calls into state that holds for one frame. Live touches sit packed at
 * the front of a fixed array; a feeding call looks up the finger's slot and edits its phase and
 * delta in place, and endings go through Lift, which may put them off until the next BeginFrame.
 * Buttons and keys each use three bitsets: held lasts across frames, while down and up record
 * changes and are wiped by BeginFrame. Events must therefore be fed after BeginFrame and read
 * before the next one.
 */
#include "engine/input/InputState.h"

#include <cassert>

namespace engine {

namespace {
// A finished touch keeps its slot until the next BeginFrame, so readers get one frame in which to
// see how it ended.
bool IsOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

// Shuts out both None and Count, so a code that passes is a valid index into the key bitsets.
bool IsKey(KeyCode code) { return code > KeyCode::None && code < KeyCode::Count; }
}  // namespace

void InputState::BeginFrame() {
    // Compacts in place: kept never runs ahead of i, so no unread slot is overwritten and the
    // touches stay in the order they began.
    int kept = 0;
    for (int i = 0; i < _touchCount; ++i) {
        Slot slot = _touches[i];
        if (IsOver(slot.touch.phase)) continue;
        // A tap that began and was lifted in the last frame ends now. Pressed at (10, 10) and
        // lifted at (14, 10), it reports Ended with a delta of (4, 0), and the following
        // BeginFrame drops it.
        if (slot.pending != PendingEnd::None) {
            slot.touch.deltaPosition = slot.endPosition - slot.touch.position;
            slot.touch.position = slot.endPosition;
            slot.touch.phase = slot.pending == PendingEnd::Ended ? TouchPhase::Ended : TouchPhase::Canceled;
            slot.pending = PendingEnd::None;
        } else {
            slot.touch.phase = TouchPhase::Stationary;
            slot.touch.deltaPosition = Vector2{0.0f};
        }
        _touches[kept++] = slot;
    }
    _touchCount = kept;

    // The held bitsets and the mouse position are left alone, since they describe a lasting state
    // and not a change.
    _mouseDown.reset();
    _mouseUp.reset();
    _mouseDelta = Vector2{0.0f};
    _wheel = Vector2{0.0f};
    _keysDown.reset();
    _keysUp.reset();
}

// One finger id can occupy several slots at once, for example after two quick taps in a frame.
// Skipping ended and pending slots makes later events reach the newest press.
InputState::Slot* InputState::FindLive(int64_t fingerId) {
    for (int i = 0; i < _touchCount; ++i) {
        Slot& slot = _touches[i];
        if (slot.touch.fingerId == fingerId && !IsOver(slot.touch.phase) &&
            slot.pending == PendingEnd::None) {
            return &slot;
        }
    }
    return nullptr;
}

void InputState::Lift(Slot& slot, Vector2 position, PendingEnd how) {
    if (slot.touch.phase == TouchPhase::Began) {
        // Game code must see the Began frame; the end shows in the next one.
        slot.pending = how;
        slot.endPosition = position;
        return;
    }
    // Adds to the delta so that moves already made this frame still count towards it.
    slot.touch.deltaPosition += position - slot.touch.position;
    slot.touch.position = position;
    slot.touch.phase = how == PendingEnd::Ended ? TouchPhase::Ended : TouchPhase::Canceled;
}

void InputState::TouchDown(int64_t fingerId, Vector2 position) {
    // A second down for a finger that is still down means its up was lost: end the old touch so
    // that it is not held forever.
    if (Slot* stale = FindLive(fingerId)) Lift(*stale, stale->touch.position, PendingEnd::Ended);
    // Ended and pending touches still take up room until BeginFrame. A finger turned away here
    // gets no slot, so its later moves and lift find nothing and do nothing.
    if (_touchCount == kMaxTouches) return;
    Slot& slot = _touches[_touchCount++];
    // The slot may hold an old touch from beyond the previous count; the reset clears its delta
    // and pending end.
    slot = Slot{};
    slot.touch.fingerId = fingerId;
    slot.touch.position = position;
    slot.touch.phase = TouchPhase::Began;
}

void InputState::TouchMove(int64_t fingerId, Vector2 position) {
    Slot* slot = FindLive(fingerId);
    if (slot == nullptr || slot->touch.position == position) return;
    // Several moves in a frame add up: x going from 0 to 3 and then to 5 gives a delta of 5.
    slot->touch.deltaPosition += position - slot->touch.position;
    slot->touch.position = position;
    // Began is kept even if the finger moves, or game code would miss the press.
    if (slot->touch.phase == TouchPhase::Stationary) slot->touch.phase = TouchPhase::Moved;
}

void InputState::TouchUp(int64_t fingerId, Vector2 position) {
    if (Slot* slot = FindLive(fingerId)) Lift(*slot, position, PendingEnd::Ended);
}

void InputState::TouchCancel(int64_t fingerId) {
    if (Slot* slot = FindLive(fingerId)) Lift(*slot, slot->touch.position, PendingEnd::Canceled);
}

const Touch& InputState::GetTouch(int i) const {
    assert(i >= 0 && i < _touchCount && "touch index out of range");
    return _touches[i].touch;
}

void InputState::MouseButton(int button, bool down) {
    assert(button >= 0 && button < kMouseButtons && "mouse button out of range");
    // Only a change of state counts, so a repeated down or an up without a down sets no flag.
    if (down == _mouseHeld[button]) return;
    _mouseHeld[button] = down;
    if (down) {
        // A click that starts and finishes within one frame leaves both the down and up flags set
        // while held is false again.
        _mouseDown[button] = true;
    } else {
        _mouseUp[button] = true;
    }
}

void InputState::MouseMove(Vector2 position) {
    // The first position known is where the pointer is, not a jump from the origin.
    if (_mouseSeen) _mouseDelta += position - _mousePosition;
    _mousePosition = position;
    _mouseSeen = true;
}

void InputState::Wheel(float dx, float dy) { _wheel += Vector2{dx, dy}; }

void InputState::Key(KeyCode code, bool down) {
    // Keys without a code arrive as None and are dropped here.
    if (!IsKey(code)) return;
    const auto k = static_cast<size_t>(code);
    if (down == _keysHeld[k]) return;
    _keysHeld[k] = down;
    if (down) {
        _keysDown[k] = true;
    } else {
        _keysUp[k] = true;
    }
}

// Unlike MouseButton, the queries accept any number and answer false when it is out of range.
bool InputState::GetMouseButton(int button) const {
    return button >= 0 && button < kMouseButtons && _mouseHeld[button];
}

bool InputState::GetMouseButtonDown(int button) const {
    return button >= 0 && button < kMouseButtons && _mouseDown[button];
}

bool InputState::GetMouseButtonUp(int button) const {
    return button >= 0 && button < kMouseButtons && _mouseUp[button];
}

bool InputState::GetKey(KeyCode code) const { return IsKey(code) && _keysHeld[static_cast<size_t>(code)]; }

bool InputState::GetKeyDown(KeyCode code) const {
    return IsKey(code) && _keysDown[static_cast<size_t>(code)];
}

bool InputState::GetKeyUp(KeyCode code) const { return IsKey(code) && _keysUp[static_cast<size_t>(code)]; }

bool InputState::AnyKey() const { return _keysHeld.any() || _mouseHeld.any(); }

}  // namespace engine
