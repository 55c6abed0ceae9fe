/*
 * Holds the stop request, the screen facts and the target frame rate as file-local variables
 * behind static accessors. Quit raises a flag that stays up until ClearQuitRequest lowers it. The
 * other values are plain variables, so a write must not overlap a read from another thread.
 */
#include "engine/platform/Application.h"

#include <atomic>
#include <cassert>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::atomic<bool> quitRequested{false};
int screenWidth = 1280;
int screenHeight = 720;
float screenDpi = 96.0f;
int targetFrameRate = 60;
}  // namespace

std::string_view Application::PlatformName() { return "desktop"; }

// Relaxed order is enough because the flag publishes no other data: a reader acts on the flag
// alone.
void Application::Quit() { quitRequested.store(true, std::memory_order_relaxed); }

bool Application::IsQuitRequested() { return quitRequested.load(std::memory_order_relaxed); }

void Application::ClearQuitRequest() { quitRequested.store(false, std::memory_order_relaxed); }

void Application::OpenURL(std::string_view url) {
    std::string line = "open external page: ";
    line += url;
    Log::Info(line);
}

void Application::SetScreen(int widthPixels, int heightPixels, float dpi) {
    assert(widthPixels > 0 && heightPixels > 0 && dpi > 0.0f && "screen facts must be positive");
    screenWidth = widthPixels;
    screenHeight = heightPixels;
    screenDpi = dpi;
}

int Application::ScreenWidth() { return screenWidth; }

void Application::SetTargetFrameRate(int framesPerSecond) { targetFrameRate = framesPerSecond; }
int Application::TargetFrameRate() { return targetFrameRate; }

int Application::ScreenHeight() { return screenHeight; }

float Application::Dpi() { return screenDpi; }

}  // namespace engine
