#pragma once

// Facts about the running application and the few requests game code makes of the platform.
// State is process-wide; the screen facts are set by the runtime when the window (or the headless
// target) is created or resized and keep their values across scene changes.

#include <string_view>

namespace engine {

class Application {
public:
    // The one definition of the application's version.
    static constexpr std::string_view Version = "0.1.0";

    // "desktop" in this build.
    static std::string_view PlatformName();

    // Asks the main loop to stop after the current frame; safe from a signal handler.
    static void Quit();
    static bool IsQuitRequested();
    // The runtime clears the request when it starts a new run (tests run several in one process).
    static void ClearQuitRequest();

    // Opens an external page. This build runs no command: it logs "open external page: <url>".
    static void OpenURL(std::string_view url);

    // Size of the drawable area in pixels and its density in dots per inch. Until the runtime sets
    // them they are 1280 x 720 at 96 dpi, the headless default.
    static void SetScreen(int widthPixels, int heightPixels, float dpi);
    static int ScreenWidth();
    static int ScreenHeight();
    static float Dpi();

    // Frames a second the windowed main loop aims for (it waits out the rest of a frame when the
    // display does not pace it); 0 or less means as fast as possible. 60 until set.
    static void SetTargetFrameRate(int framesPerSecond);
    static int TargetFrameRate();
};

}  // namespace engine
