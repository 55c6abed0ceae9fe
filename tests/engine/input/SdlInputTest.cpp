/*
 * Builds SDL events by hand and checks what SdlInput::Translate makes of them in an InputState.
 * SDL counts y downwards from the top, while the state counts it upwards in pixels, so most
 * expected positions are flipped and some are scaled. Translate returns true for input events,
 * including those it deliberately drops, and false for events the caller has to handle. The window
 * size must be set before positions can be converted, which SetUp does.
 */
#include "engine/input/sdl/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/InputState.h"

namespace engine {
namespace {

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The first size is in pixels, the second in the points that mouse events use. They are
        // equal here, so the scale is 1 until a test changes it.
        _sdl.SetWindowSize({800, 600}, {800, 600});
        _state.BeginFrame();
    }

    static SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
        // Zeroing the event leaves its mouse id at 0, which differs from SDL_TOUCH_MOUSEID, so it
        // passes as a real mouse.
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        // Any id other than SDL_MOUSE_TOUCHID makes this a real touch device.
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    }

    SdlInput _sdl;
    InputState _state;
};

TEST_F(SdlInputTest, MouseEventsFlipYAndMapButtons) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 10;
    motion.motion.y = 0;
    EXPECT_TRUE(_sdl.Translate(motion, _state));
    // Mouse positions name whole pixels, so the top row 0 becomes 600 - 1 - 0 = 599 and the bottom
    // row 599 becomes 0.
    EXPECT_EQ(_state.MousePosition(), Vector2(10.0f, 599.0f));

    // A button event also carries a position, which moves the pointer. SDL numbers the right
    // button 3 and the middle one 2; the state expects 1 and 2.
    EXPECT_TRUE(_sdl.Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 599), _state));
    EXPECT_EQ(_state.MousePosition(), Vector2(100.0f, 0.0f));
    EXPECT_TRUE(_state.GetMouseButtonDown(1));
    EXPECT_TRUE(_sdl.Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 100, 599), _state));
    EXPECT_TRUE(_state.GetMouseButton(2));
    // The extra button has no counterpart in this mapping: the event is consumed, but must not
    // show up as the left button.
    EXPECT_TRUE(_sdl.Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 100, 599), _state));
    EXPECT_FALSE(_state.GetMouseButton(0));
    EXPECT_TRUE(_sdl.Translate(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 100, 599), _state));
    EXPECT_TRUE(_state.GetMouseButtonUp(1));

    // Mouse events SDL synthesises from touches are dropped: the touch itself is the input.
    SDL_Event fromTouch = Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5);
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_TRUE(_sdl.Translate(fromTouch, _state));
    EXPECT_FALSE(_state.GetMouseButton(0));

    // High-density window: events in points, positions in pixels.
    _sdl.SetWindowSize({1600, 1200}, {800, 600});
    EXPECT_TRUE(_sdl.Translate(motion, _state));
    EXPECT_EQ(_state.MousePosition(), Vector2(20.0f, 1199.0f));
}

TEST_F(SdlInputTest, WheelFollowsTheReportedDirection) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseX = 0.5f;
    wheel.wheel.preciseY = 1.0f;
    EXPECT_TRUE(_sdl.Translate(wheel, _state));
    EXPECT_EQ(_state.MouseScrollDelta(), Vector2(0.5f, 1.0f));
    // A flipped wheel reports negated values, so they are negated back. Both events fall in one
    // frame, and 0.5 - 0.5 and 1 - 1 leave zero.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_TRUE(_sdl.Translate(wheel, _state));
    EXPECT_EQ(_state.MouseScrollDelta(), Vector2(0.0f, 0.0f));
}

TEST_F(SdlInputTest, KeysIgnoreAutoRepeat) {
    EXPECT_TRUE(_sdl.Translate(KeyEvent(SDL_KEYDOWN, SDLK_a), _state));
    EXPECT_TRUE(_sdl.Translate(KeyEvent(SDL_KEYDOWN, SDLK_F3), _state));
    EXPECT_TRUE(_sdl.Translate(KeyEvent(SDL_KEYDOWN, SDLK_7), _state));
    EXPECT_TRUE(_sdl.Translate(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE), _state));
    EXPECT_TRUE(_state.GetKeyDown(KeyCode::A));
    EXPECT_TRUE(_state.GetKey(KeyCode::F3));
    EXPECT_TRUE(_state.GetKey(KeyCode::Alpha7));
    EXPECT_TRUE(_state.GetKey(KeyCode::Escape));

    _state.BeginFrame();
    // An auto-repeat event is consumed without counting as a press; the key stays held until the
    // real up event below.
    EXPECT_TRUE(_sdl.Translate(KeyEvent(SDL_KEYDOWN, SDLK_a, 1), _state));
    EXPECT_FALSE(_state.GetKeyDown(KeyCode::A));
    EXPECT_TRUE(_sdl.Translate(KeyEvent(SDL_KEYUP, SDLK_a), _state));
    EXPECT_TRUE(_state.GetKeyUp(KeyCode::A));
    EXPECT_FALSE(_state.GetKey(KeyCode::A));
}

TEST_F(SdlInputTest, FingersAreScaledToThePixelSizeAndFlipped) {
    // Finger coordinates are fractions of the window, so they are scaled by the pixel size: 0.25 *
    // 800 = 200 and (1 - 0.25) * 600 = 450.
    EXPECT_TRUE(_sdl.Translate(Finger(SDL_FINGERDOWN, 42, 0.25f, 0.25f), _state));
    ASSERT_EQ(_state.TouchCount(), 1);
    EXPECT_EQ(_state.GetTouch(0).fingerId, 42);
    EXPECT_EQ(_state.GetTouch(0).position, Vector2(200.0f, 450.0f));
    EXPECT_EQ(_state.GetTouch(0).phase, TouchPhase::Began);

    _state.BeginFrame();
    EXPECT_TRUE(_sdl.Translate(Finger(SDL_FINGERMOTION, 42, 0.5f, 0.0f), _state));
    // The top edge gives 600 and not 599, because a fraction marks a point on the edge and not a
    // pixel row as with the mouse.
    EXPECT_EQ(_state.GetTouch(0).position, Vector2(400.0f, 600.0f));
    EXPECT_EQ(_state.GetTouch(0).deltaPosition, Vector2(200.0f, 150.0f));
    EXPECT_EQ(_state.GetTouch(0).phase, TouchPhase::Moved);

    _state.BeginFrame();
    EXPECT_TRUE(_sdl.Translate(Finger(SDL_FINGERUP, 42, 1.0f, 1.0f), _state));
    EXPECT_EQ(_state.GetTouch(0).position, Vector2(800.0f, 0.0f));
    EXPECT_EQ(_state.GetTouch(0).phase, TouchPhase::Ended);

    // Touches SDL synthesises from the mouse are dropped.
    SDL_Event fromMouse = Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    fromMouse.tfinger.touchId = SDL_MOUSE_TOUCHID;
    // Removes the ended finger 42, so the count of 0 below speaks only for the dropped event.
    _state.BeginFrame();
    EXPECT_TRUE(_sdl.Translate(fromMouse, _state));
    EXPECT_EQ(_state.TouchCount(), 0);
}

TEST_F(SdlInputTest, OtherEventsAreLeftToTheCaller) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(_sdl.Translate(quit, _state));
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    EXPECT_FALSE(_sdl.Translate(window, _state));
}

}  // namespace
}  // namespace engine
