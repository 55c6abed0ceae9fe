#pragma once

// The primary pointer of planet-mode input, read once a frame from the input state: the finger
// that began a press as the first touch, or else the left mouse button. A press belongs to the
// finger that started it: a second finger never starts one, and when the pressing finger lifts
// while another stays down, the press ends and the other finger is ignored until it lifts too.
// With touches on the screen the mouse is ignored. Positions are screen pixels, origin
// bottom-left.

#include <cstdint>

#include "engine/math/Vector.h"

namespace engine {
class InputState;
}

namespace game {

class PrimaryPointer {
public:
    // Call once per frame, before the other queries.
    void Read(const engine::InputState& input);

    // The press began this frame.
    bool WentDown() const { return _wentDown; }
    // The press is down this frame, including the frame it began in and the frame of a mouse
    // click that went down and up within one frame.
    bool Held() const { return _held; }
    // The press ended this frame.
    bool WentUp() const { return _wentUp; }
    // The press ended this frame because the system took the finger away: not a release.
    bool Cancelled() const { return _cancelled; }
    // The pressing finger or the mouse; with no press, the first touch or the mouse.
    engine::Vector2 Position() const { return _position; }
    // Movement of that pointer since the previous frame, pixels.
    engine::Vector2 Motion() const { return _motion; }

private:
    enum class Source : uint8_t { None, Touch, Mouse };

    void ReadTouchPress(const engine::InputState& input);
    void ReadMousePress(const engine::InputState& input);
    void ReadIdle(const engine::InputState& input);

    Source _press = Source::None;
    int64_t _fingerId = 0;
    bool _wentDown = false;
    bool _held = false;
    bool _wentUp = false;
    bool _cancelled = false;
    engine::Vector2 _position{0.0f};
    engine::Vector2 _motion{0.0f};
};

}  // namespace game
