#pragma once

// What the player does this frame: touches, the mouse, the wheel and the keyboard. The window
// backend (SdlInput) or an input script feeds it; game code reads it through Input.
//
// Positions are in pixels with the origin at the bottom-left corner of the screen and y up.
//
// Frame protocol: the runtime calls BeginFrame() once per frame, then feeds that frame's events.
// "Down" and "up" flags, deltas and phases then describe what happened since BeginFrame(). Nothing
// allocates: touches live in a fixed array of kMaxTouches.

#include <array>
#include <bitset>
#include <cstdint>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector.h"

namespace engine {

enum class TouchPhase : uint8_t {
    Began,       // the finger went down this frame
    Moved,       // it moved this frame
    Stationary,  // it is down and did not move this frame
    Ended,       // it was lifted (this frame, or at the end of the frame it began in)
    Canceled     // the system took it away (a call, a gesture); treat as lost, not as a tap
};

struct Touch {
    int64_t fingerId = 0;         // stable while the finger is down; may be reused afterwards
    Vector2 position{0.0f};       // pixels, bottom-left origin
    Vector2 deltaPosition{0.0f};  // movement since the previous frame, pixels
    TouchPhase phase = TouchPhase::Began;
};

class InputState {
public:
    static constexpr int kMaxTouches = 10;
    static constexpr int kMouseButtons = 3;  // 0 left, 1 right, 2 middle

    // Starts a frame: Began and Moved touches become Stationary, touches that ended or were
    // cancelled last frame are dropped, a touch lifted in the frame it began is now Ended (or
    // Canceled), and the frame's flags and deltas are cleared.
    void BeginFrame();

    // Feeding. A touch that goes down and up between two BeginFrame() calls stays Began in that
    // frame and is Ended in the next, so no tap is lost. Calls for an unknown finger are ignored,
    // as are new touches beyond kMaxTouches.
    void TouchDown(int64_t fingerId, Vector2 position);
    void TouchMove(int64_t fingerId, Vector2 position);
    void TouchUp(int64_t fingerId, Vector2 position);
    void TouchCancel(int64_t fingerId);
    // button in [0, kMouseButtons).
    void MouseButton(int button, bool down);
    void MouseMove(Vector2 position);
    // Wheel steps of one event; positive dy scrolls up (away from the player), positive dx right.
    void Wheel(float dx, float dy);
    // Repeated downs of a held key are not new presses.
    void Key(KeyCode code, bool down);

    // Touches in the order they began; index 0 is the primary finger.
    int TouchCount() const { return _touchCount; }
    // i in [0, TouchCount()).
    const Touch& GetTouch(int i) const;

    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 MousePosition() const { return _mousePosition; }
    // Movement of the mouse this frame, pixels.
    Vector2 MouseDelta() const { return _mouseDelta; }
    // Sum of this frame's wheel steps: x horizontal, y vertical.
    Vector2 MouseScrollDelta() const { return _wheel; }

    bool GetKey(KeyCode code) const;
    bool GetKeyDown(KeyCode code) const;
    bool GetKeyUp(KeyCode code) const;
    // True while any key or mouse button is held.
    bool AnyKey() const;

private:
    // A touch lifted or cancelled in the frame it began waits here for the next BeginFrame().
    enum class PendingEnd : uint8_t { None, Ended, Canceled };

    struct Slot {
        Touch touch;
        Vector2 endPosition{0.0f};
        PendingEnd pending = PendingEnd::None;
    };

    // The finger's touch that is still down (not ended, not waiting to end); nullptr if none.
    Slot* FindLive(int64_t fingerId);
    void Lift(Slot& slot, Vector2 position, PendingEnd how);

    std::array<Slot, kMaxTouches> _touches{};
    int _touchCount = 0;

    std::bitset<kMouseButtons> _mouseHeld;
    std::bitset<kMouseButtons> _mouseDown;
    std::bitset<kMouseButtons> _mouseUp;
    Vector2 _mousePosition{0.0f};
    Vector2 _mouseDelta{0.0f};
    bool _mouseSeen = false;
    Vector2 _wheel{0.0f};

    std::bitset<kKeyCodeCount> _keysHeld;
    std::bitset<kKeyCodeCount> _keysDown;
    std::bitset<kKeyCodeCount> _keysUp;
};

}  // namespace engine
