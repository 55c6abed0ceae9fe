/*
 * Sorts each SDL event by type, converts its key, button or coordinates and passes the result to
 * InputState. Mouse positions are scaled from window points to pixels, while finger positions are
 * fractions multiplied by the pixel size; both have y flipped. Both routes depend on the size last
 * given to SetWindowSize, so a resize must be reported before the events that follow it are
 * translated. Translating keeps nothing between events; all lasting input state is in InputState.
 */
#include "engine/input/sdl/SdlInput.h"

#include <SDL.h>

#include <cassert>

#include "engine/input/InputState.h"

namespace engine {

namespace {
// Letters, digits and F1 to F12 are consecutive in both SDL and KeyCode, so an offset maps each
// run; SDLK_c is 2 past SDLK_a and gives KeyCode::C. The other keys have no common order and need
// the switch. Keys not listed give None, which InputState::Key ignores.
KeyCode ToKeyCode(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
    }
    switch (sym) {
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_RETURN:
        // The keypad's Enter shares the code of the main one, so game code has a single key to
        // test.
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

// SDL's button numbers to ours (0 left, 1 right, 2 middle); -1 for the extra buttons.
int ToMouseButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}
}  // namespace

void SdlInput::SetWindowSize(Vector2Int pixels, Vector2Int points) {
    assert(pixels.x > 0 && pixels.y > 0 && points.x > 0 && points.y > 0 && "window size must be positive");
    _pixels = pixels;
    // Converts to float before dividing, as whole numbers would cut a scale of 1.5 down to 1. A
    // drawable of 2560 x 1440 in a window of 1280 x 720 points gives 2 on both axes.
    _pixelsPerPoint = Vector2(pixels) / Vector2(points);
}

// With 720 rows and a scale of 1, y = 0 becomes 719 and y = 719 becomes 0.
Vector2 SdlInput::MousePixels(int x, int y) const {
    // Row 0 of the window is its top row, which is row height - 1 counted from the bottom.
    return {static_cast<float>(x) * _pixelsPerPoint.x,
            static_cast<float>(_pixels.y - 1) - static_cast<float>(y) * _pixelsPerPoint.y};
}

bool SdlInput::Translate(const SDL_Event& event, InputState& state) const {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // Counts as handled although nothing is fed: the finger event for the same touch does
            // the work.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            state.MouseMove(MousePixels(event.motion.x, event.motion.y));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            // The press happens where the button event says, even if no motion event preceded it.
            state.MouseMove(MousePixels(event.button.x, event.button.y));
            const int button = ToMouseButton(event.button.button);
            // An extra button still moves the pointer above but must not go further, because
            // MouseButton asserts on an index outside its range.
            if (button >= 0) state.MouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
            // With flipped scrolling SDL reports both axes negated; the sign turns them back so
            // that positive y still means up.
            const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            // The precise values keep the fractions of a step that smooth wheels and trackpads
            // send.
            state.Wheel(sign * event.wheel.preciseX, sign * event.wheel.preciseY);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is not a new press.
            if (event.key.repeat == 0) state.Key(ToKeyCode(event.key.keysym.sym), event.type == SDL_KEYDOWN);
            return true;
        // Fingers use the full height rather than the last row: with 720 pixels, a y of 0.25 from
        // the top lands at 540 from the bottom. No point scale applies, since the fractions are
        // multiplied by pixels directly.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            // Finger coordinates are normalised to the window, 0 at the top.
            const Vector2 position{event.tfinger.x * static_cast<float>(_pixels.x),
                                   (1.0f - event.tfinger.y) * static_cast<float>(_pixels.y)};
            // The id is only a key for matching a finger's later events with its touch, not an
            // index into the slots.
            const auto finger = static_cast<int64_t>(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                state.TouchDown(finger, position);
            } else if (event.type == SDL_FINGERMOTION) {
                state.TouchMove(finger, position);
            } else {
                state.TouchUp(finger, position);
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace engine
