#pragma once

// Game code's view of the player's input: static reads of the current InputState. The runtime
// owns the state and sets it (SetCurrent) before the first frame; until then, and after it is
// cleared with nullptr, every read sees an idle state with no touches and nothing held.

#include "engine/input/InputState.h"

namespace engine {

class Input {
public:
    static void SetCurrent(InputState* state);
    static const InputState& Current();

    static int TouchCount() { return Current().TouchCount(); }
    static const Touch& GetTouch(int i) { return Current().GetTouch(i); }
    static bool GetMouseButton(int button) { return Current().GetMouseButton(button); }
    static bool GetMouseButtonDown(int button) { return Current().GetMouseButtonDown(button); }
    static bool GetMouseButtonUp(int button) { return Current().GetMouseButtonUp(button); }
    static Vector2 MousePosition() { return Current().MousePosition(); }
    static Vector2 MouseDelta() { return Current().MouseDelta(); }
    static Vector2 MouseScrollDelta() { return Current().MouseScrollDelta(); }
    static bool GetKey(KeyCode code) { return Current().GetKey(code); }
    static bool GetKeyDown(KeyCode code) { return Current().GetKeyDown(code); }
    static bool GetKeyUp(KeyCode code) { return Current().GetKeyUp(code); }
    static bool AnyKey() { return Current().AnyKey(); }
};

}  // namespace engine
