#pragma once

// The game's window and its GL context, over SDL2. One window per process. Asks for OpenGL 3.3
// core and falls back to OpenGL ES 3.0 (or asks for ES first when told to). Headless windows use
// SDL's offscreen driver, which needs no display at all: the same GL code then renders into an
// invisible surface that screenshots read back.
//
// Game code sees SDL only as the forward-declared event that the handler receives; the input
// module translates those events.

#include <functional>
#include <memory>
#include <string>

#include "engine/math/Vector.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowSettings {
    std::string title = "Shatterworld";
    int width = 1280;  // window size in screen points
    int height = 720;
    bool resizable = true;
    bool fullscreen = false;  // desktop-sized borderless full screen
    bool highDpi = true;      // a drawable of the display's pixel density
    bool vsync = true;
    bool headless = false;    // offscreen driver, never shown
    bool preferGles = false;  // ask for OpenGL ES 3.0 first
};

class Window {
public:
    using EventHandler = std::function<void(const SDL_Event&)>;

    // Null, with the SDL error logged, when no window or no GL context can be made. A window that
    // is not headless is refused when SDL could only start a driver that shows nothing (offscreen,
    // dummy), as it does with no display.
    static std::unique_ptr<Window> Create(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Receives every event PollEvents() takes from SDL, after the window has handled its own.
    void SetEventHandler(EventHandler handler) { _handler = std::move(handler); }
    // Takes all pending events: once a frame, before input is read.
    void PollEvents();

    // True once the user or the system asked to close (the close button, SDL_QUIT).
    bool CloseRequested() const { return _closeRequested; }
    void RequestClose() { _closeRequested = true; }

    Vector2Int Size() const;          // screen points
    Vector2Int DrawableSize() const;  // pixels; larger than Size() on high-density displays
    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const { return _fullscreen; }
    // False when the driver refuses the swap interval.
    bool SetVsync(bool vsync);

    bool IsGles() const { return _gles; }
    bool IsHeadless() const { return _headless; }

    // Shows the frame the renderer drew (swaps buffers).
    void Present();

private:
    Window() = default;
    bool Open(const WindowSettings& settings, bool gles);

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    EventHandler _handler;
    bool _closeRequested = false;
    bool _fullscreen = false;
    bool _gles = false;
    bool _headless = false;
};

}  // namespace engine
