/*
 * Creates windows through SDL and checks their size, the path of events and the refusal of drivers
 * that show nothing. Events wait in SDL's queue until PollEvents hands them to the handler; a quit
 * event also sets the close request.
 */
#include "engine/render/sdl/Window.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(Window, HeadlessWindowReportsItsSizeAndForwardsEvents) {
    WindowSettings settings;
    settings.width = 200;
    settings.height = 100;
    settings.headless = true;
    const std::unique_ptr<Window> window = Window::Create(settings);
    // A machine without OpenGL cannot run this, which is no failure of the window code.
    if (!window) GTEST_SKIP() << "no OpenGL context on this machine";

    EXPECT_EQ(window->Size(), Vector2Int(200, 100));
    EXPECT_EQ(window->DrawableSize(), Vector2Int(200, 100));
    EXPECT_TRUE(window->IsHeadless());

    std::vector<uint32_t> seen;
    window->SetEventHandler([&](const SDL_Event& event) { seen.push_back(event.type); });
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    SDL_PushEvent(&wheel);
    window->PollEvents();
    // SDL may queue events of its own, so the test searches for the wheel instead of expecting it
    // alone.
    EXPECT_NE(std::find(seen.begin(), seen.end(), static_cast<uint32_t>(SDL_MOUSEWHEEL)), seen.end());
    EXPECT_FALSE(window->CloseRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window->PollEvents();
    EXPECT_TRUE(window->CloseRequested());
    EXPECT_NE(std::find(seen.begin(), seen.end(), static_cast<uint32_t>(SDL_QUIT)), seen.end());
}

// With no display SDL starts a driver that draws nowhere; a window the player should see is refused.
TEST(Window, RefusesInvisibleDriversUnlessHeadless) {
    for (const char* driver : {"offscreen", "dummy"}) {
        SCOPED_TRACE(driver);
        // SDL reads the hint when its video part starts, so it must be set before Create.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        const int errorsBefore = Log::ErrorCount();
        EXPECT_EQ(Window::Create(WindowSettings{}), nullptr);
        EXPECT_EQ(Log::ErrorCount(), errorsBefore + 1);
        // A refused window must shut SDL video down again, or the next driver in the loop would
        // not be tried.
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
}

}  // namespace
}  // namespace engine
