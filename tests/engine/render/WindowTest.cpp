#include "engine/render/sdl/Window.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

namespace engine {
namespace {

TEST(Window, HeadlessWindowReportsItsSizeAndForwardsEvents) {
    WindowSettings settings;
    settings.width = 200;
    settings.height = 100;
    settings.headless = true;
    const std::unique_ptr<Window> window = Window::Create(settings);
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
    EXPECT_NE(std::find(seen.begin(), seen.end(), static_cast<uint32_t>(SDL_MOUSEWHEEL)), seen.end());
    EXPECT_FALSE(window->CloseRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window->PollEvents();
    EXPECT_TRUE(window->CloseRequested());
    EXPECT_NE(std::find(seen.begin(), seen.end(), static_cast<uint32_t>(SDL_QUIT)), seen.end());
}

}  // namespace
}  // namespace engine
