/*
 * Starts SDL's video subsystem, opens a window with a GL context, then passes events, size queries
 * and buffer swaps between SDL and the caller. Create() runs Open() at most twice, once per GL
 * flavour, and Open() undoes its partial work so that the second try starts clean. The subsystem
 * reference taken in Create() is given back by the destructor, or by Create() itself when it
 * refuses the driver before a Window exists.
 */
#include "engine/render/sdl/Window.h"

#include <cstdlib>

#include <SDL2/SDL.h>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<Window> Window::Create(const WindowSettings& settings) {
    if (settings.headless) {
        // The offscreen driver gives GL through EGL with no display; a hint set before the video
        // subsystem starts picks it even when DISPLAY is set.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Window: SDL video could not start: ") + SDL_GetError());
        return nullptr;
    }
    // With no display SDL falls back to drivers that show nothing; a window asked for must be seen.
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (!settings.headless && (driver == "offscreen" || driver == "dummy")) {
        Log::Error("Window: no display to open a window on (SDL started its '" + driver + "' driver)");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // From here on the destructor handles shutdown: the failing return below drops this object,
    // which quits the video subsystem.
    std::unique_ptr<Window> window(new Window());
    window->_headless = settings.headless;
    // With preferGles false this asks for 3.3 core and then ES 3.0; with it true the order flips.
    // The second call is skipped once the first succeeds.
    if (window->Open(settings, settings.preferGles) || window->Open(settings, !settings.preferGles)) {
        return window;
    }
    Log::Error(std::string("Window: no OpenGL 3.3 or OpenGL ES 3.0 context: ") + SDL_GetError());
    return nullptr;
}

bool Window::Open(const WindowSettings& settings, bool gles) {
    // SDL keeps attributes between calls, so this clears what a failed first try set. They have to
    // be set before the window is created, because SDL uses them to choose its pixel format.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The scene draws into the renderer's own targets; the window only receives finished images.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (settings.headless) {
        flags |= SDL_WINDOW_HIDDEN;
    } else {
        if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
        if (settings.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
        if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    _window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               settings.width, settings.height, flags);
    if (!_window) return false;
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        SDL_DestroyWindow(_window);
        // Without this reset the destructor would destroy the same window again after both tries
        // fail.
        _window = nullptr;
        return false;
    }
    _gles = gles;
    _fullscreen = settings.fullscreen && !settings.headless;
    // The swap interval applies to the current context, which SDL_GL_CreateContext has just set. A
    // refusal does not make Open() fail.
    SetVsync(settings.vsync && !settings.headless);
    return true;
}

Window::~Window() {
    // The context goes before the window it was made for, and the subsystem last.
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            _closeRequested = true;
        }
        if (_handler) _handler(event);
    }
}

Vector2Int Window::Size() const {
    Vector2Int size{0, 0};
    SDL_GetWindowSize(_window, &size.x, &size.y);
    return size;
}

Vector2Int Window::DrawableSize() const {
    Vector2Int size{0, 0};
    SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    return size;
}

void Window::SetFullscreen(bool fullscreen) {
    if (_headless || fullscreen == _fullscreen) return;
    if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Error(std::string("Window: full screen switch failed: ") + SDL_GetError());
        return;
    }
    // Recorded only on success; otherwise the equality check above would swallow a retry after a
    // failed switch.
    _fullscreen = fullscreen;
}

bool Window::SetVsync(bool vsync) { return SDL_GL_SetSwapInterval(vsync ? 1 : 0) == 0; }

void Window::Present() { SDL_GL_SwapWindow(_window); }

}  // namespace engine
