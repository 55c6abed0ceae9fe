#pragma once

// Keyboard keys as game code and input scripts name them. Letters and digits are the keys that
// type them in the current layout; the rest are the physical keys of the same name.

#include <cstdint>
#include <string_view>

namespace engine {

// clang-format off
enum class KeyCode : uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Space, Escape, Return, Tab, Backspace,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count  // number of codes; not a key
};
// clang-format on

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// The key a script names: "a", "7", "space", "escape", "return", "up", "left shift", "f5", ...
// Case, spaces, '_' and '-' are ignored ("LeftShift", "left_shift"), and a few common aliases are
// known ("esc", "enter", "shift", "ctrl", "alt", "up arrow"). KeyCode::None for anything else.
KeyCode KeyCodeFromName(std::string_view name);

// The canonical name KeyCodeFromName reads back ("a", "7", "space", "left shift"); "none" for
// None and Count.
std::string_view KeyCodeName(KeyCode code);

}  // namespace engine
