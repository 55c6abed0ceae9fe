#pragma once

// Turns the window's SDL events into InputState calls: mouse buttons and motion, the wheel, keys
// and finger events. Coordinates become pixels with the origin at the bottom-left (SDL's y grows
// downwards). One per window; the runtime keeps its size current.

#include "engine/math/Vector.h"

union SDL_Event;

namespace engine {

class InputState;

class SdlInput {
public:
    // pixels: the drawable size; points: the window size in the units of SDL's mouse events. The
    // two differ only on high-density displays. Both must be positive.
    void SetWindowSize(Vector2Int pixels, Vector2Int points);

    // Feeds one event to state. Returns false for events that are not input (window, quit, ...),
    // which the caller handles. Mouse events that SDL makes up from touches, and touches it makes
    // up from the mouse, are dropped (true is returned) so that one press never counts twice.
    bool Translate(const SDL_Event& event, InputState& state) const;

private:
    Vector2 MousePixels(int x, int y) const;

    Vector2Int _pixels{1280, 720};
    Vector2 _pixelsPerPoint{1.0f, 1.0f};
};

}  // namespace engine
