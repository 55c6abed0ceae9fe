// The shatterworld program: the game in a window, or headless for tests, benchmarks and
// screenshots (see UsageText()).

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/Options.h"
#include "app/Report.h"
#include "app/demos/Demos.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/sdl/SdlInput.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/sdl/Window.h"
#include "engine/ui/UISystem.h"
#include "game/planet/PlanetController.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/PersistentObjects.h"
#include "game/voxel/WorldGenerator.h"
#include "game/weapons/WeaponReport.h"

using namespace engine;
using namespace game;

namespace {

// Headless frames are stepped by this constant instead of measured time, so game time advances
// equally per frame however fast the machine runs.
constexpr float kHeadlessFrameTime = 1.0f / 60.0f;
// Used when a headless run has neither a frame count nor a script: 600 frames of 1/60 s are 10
// seconds of game time.
constexpr int kDefaultHeadlessFrames = 600;

// The planet statistics of the running planet-mode scene's controller; nothing in other scenes.
std::optional<PlanetReport> CurrentPlanet() {
    // The controller is looked up afresh on each call, and a null instance is the normal case in
    // scenes without a planet.
    const PlanetController* controller = PlanetController::Instance;
    if (!controller) return std::nullopt;
    const game::PlanetState& state = controller->State();
    // A controller can exist with no planet assigned yet; the name below is read through this
    // pointer, so such a state gives no report.
    if (!state._currentPlanetStatic) return std::nullopt;
    PlanetReport p;
    p.name = state._currentPlanetStatic->planetName;
    p.mass = state._planetMass;
    p.fullMass = state._fullMass;
    p.temperature = state._planetTemp;
    p.population = state._popCount;
    p.killed = state._killedPopCount;
    p.dead = controller->IsPlanetDead();
    p.chunks = static_cast<int>(WorldGenerator::_voxelChunks.size());
    return p;
}

void RegisterScenes() {
    RegisterGameScenes();
    RegisterDemoScenes();
}

// Script commands of the program itself (screenshots, quitting), then the game's.
void RegisterScriptCommands(InputScript& script) {
    // The render system is looked up when the command runs, because Run registers the commands
    // before it adds that system. Without one the command returns false.
    script.RegisterCommand("screenshot", 1, 1, [](const std::vector<std::string>& args) {
        RenderSystem* rs = RenderSystem::Instance();
        if (!rs) return false;
        rs->RequestScreenshot(args[0]);
        return true;
    });
    // This only requests the end: the loop in Run tests the request before it begins a frame, so
    // the current frame still completes.
    script.RegisterCommand("quit", 0, 0, [](const std::vector<std::string>&) {
        Application::Quit();
        return true;
    });
    RegisterGameScriptCommands(script);
}

// Window and renderer: a real window, an offscreen one for headless screenshots, or none.
struct Display {
    // Members are destroyed in reverse order, so a renderer still held here goes before the window
    // it was created from. Keep the window first.
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

// The result has a renderer in each case, so a caller learns from a null window that no real
// drawing is possible.
Display OpenDisplay(const Options& options, bool wantPixels) {
    Display d;
    if (wantPixels) {
        WindowSettings settings;
        settings.width = options.width;
        settings.height = options.height;
        settings.headless = options.headless;
        d.window = Window::Create(settings);
        if (d.window) d.renderer = GlRenderer::Create(*d.window);
        // A window without its GL renderer is dropped, which keeps the rule that a non-null window
        // comes with a renderer that draws into it.
        if (!d.renderer) d.window.reset();
    }
    if (!d.renderer) d.renderer = std::make_unique<NullRenderer>(Vector2Int{options.width, options.height});
    return d;
}

// Returns the exit status: 0 for success, 2 for a demo, script or first scene that cannot be used,
// and 1 when the window, an output file or a checked run fails.
int Run(const Options& options) {
    // The preferences and the window outlive the runtime: its quit stores settings, and the
    // renderer (owned by the runtime's render system) must release its GL objects while the
    // context still exists.
    Preferences preferences(Preferences::DefaultFile());
    Display display;
    Runtime runtime;
    // A given seed makes the random draws repeatable. The fallback is the clock in whole seconds,
    // so two runs started within the same second share a seed.
    Random::Instance().SetSeed(options.seed.value_or(static_cast<unsigned>(std::time(nullptr))));

    // The stored values are loaded before the instance is published on the next line, so code that
    // goes through the instance finds them in place. A failed read is only a warning, and the run
    // goes on.
    if (preferences.Load() == PreferencesLoad::ReadFailed) Log::Warning("preferences could not be read");
    Preferences::SetInstance(&preferences);

    RegisterScenes();
    // Both listings need the registered scenes or demos but no display, so they return before one
    // is opened.
    if (options.listScenes) {
        for (const std::string& name : SceneManager::SceneNames()) std::printf("%s\n", name.c_str());
        return 0;
    }
    std::string first = options.scene;
    if (options.demo == "list") {
        for (const DemoInfo& d : Demos()) std::printf("%-10s %s\n", d.name.c_str(), d.about.c_str());
        return 0;
    }
    // The scene of the matching demo replaces the one taken from options.scene.
    if (!options.demo.empty()) {
        for (const DemoInfo& d : Demos())
            if (d.name == options.demo) first = d.scene;
        if (first.empty()) {
            std::fprintf(stderr, "shatterworld: no demo named '%s' (see --demo list)\n",
                         options.demo.c_str());
            return 2;
        }
    }
    if (first.empty()) first = "MainMenu";

    InputScript script;
    RegisterScriptCommands(script);
    // The script has to be loaded before the display is opened, because whether it contains a
    // screenshot command decides if pixels are needed.
    if (!options.script.empty()) {
        std::string error;
        if (!script.LoadFile(options.script, error)) {
            std::fprintf(stderr, "shatterworld: %s\n", error.c_str());
            return 2;
        }
    }

    // Headless runs draw only when a picture is wanted; a window always draws.
    const bool wantsScreenshot = !options.screenshot.empty() || script.HasCommand("screenshot");
    display = OpenDisplay(options, !options.headless || wantsScreenshot);
    // A headless run may continue on the null renderer, but a windowed one would show nothing, so
    // it stops here.
    if (!options.headless && !display.window) {
        std::fprintf(stderr, "shatterworld: no window could be opened (try --headless)\n");
        return 1;
    }
    // The size must be read now: the renderer is moved into the render system below, and
    // display.renderer is null from then on.
    const Vector2Int output = display.renderer->OutputSize();
    Application::SetScreen(output.x, output.y, 96.0f);

    // AddSystem returns a reference to the base type; the static casts here and for the render
    // system hold because the object just passed in has exactly that type.
    auto& input = static_cast<InputSystem&>(runtime.AddSystem(std::make_unique<InputSystem>()));
    runtime.AddSystem(std::make_unique<PhysicsSystem>());
    // The render system takes ownership of the renderer but gets only a plain pointer to the
    // window, which stays with display and may be null.
    auto& render = static_cast<RenderSystem&>(
        runtime.AddSystem(std::make_unique<RenderSystem>(std::move(display.renderer), display.window.get())));
    runtime.AddSystem(std::make_unique<AudioSystem>(options.headless));
    runtime.AddSystem(std::make_unique<UISystem>());

    SdlInput sdlInput;
    // A headless run can also have a window, for screenshots. It gets no event feeder, so input on
    // the desktop cannot change the result of such a run.
    if (Window* window = display.window.get(); window && !options.headless) {
        sdlInput.SetWindowSize(window->DrawableSize(), window->Size());
        // The handler and the feeders below capture locals by reference. These live until Run
        // returns, which is after the last frame.
        window->SetEventHandler([&](const SDL_Event& e) { sdlInput.Translate(e, input.State()); });
        input.AddFeeder([window, &sdlInput](InputState& state) {
            // Events are polled first so that an F11 press arriving now is acted on in this frame.
            // The sizes are read after the switch, so they already reflect a changed window.
            window->PollEvents();
            if (state.GetKeyDown(KeyCode::F11)) window->SetFullscreen(!window->IsFullscreen());
            sdlInput.SetWindowSize(window->DrawableSize(), window->Size());
            const Vector2Int pixels = window->DrawableSize();
            Application::SetScreen(pixels.x, pixels.y, 96.0f);
        });
    }
    if (!options.script.empty()) {
        // The screen size is read at each feed, so the script follows a window whose size changes
        // during the run.
        input.AddFeeder([&script](InputState& state) {
            script.Feed(state, {float(Application::ScreenWidth()), float(Application::ScreenHeight())});
        });
    }

    InitialiseGameContent();
    CreatePersistentObjects();
    if (!runtime.Start(first)) return 2;

    int frames = options.frames;
    // A negative count means no limit. A headless run has nobody to close it, so it gets a finite
    // length here, while a windowed run keeps the negative value and loops until it is asked to
    // stop.
    if (frames < 0 && options.headless) {
        frames = options.script.empty() ? kDefaultHeadlessFrames : script.LengthInFrames();
    }
    FrameStats stats(frames);
    using Clock = std::chrono::steady_clock;
    // The clock starts after the first scene has been started, so loading time does not end up in
    // the first frame's dt.
    Clock::time_point last = Clock::now();
    for (int i = 0; frames < 0 || i < frames; ++i) {
        if (Application::IsQuitRequested() || (display.window && display.window->CloseRequested())) break;
        // The request goes in before the last frame runs, so that this frame can serve it: with
        // 600 frames it is made at i = 599.
        if (i == frames - 1 && !options.screenshot.empty()) render.RequestScreenshot(options.screenshot);
        float dt = kHeadlessFrameTime;
        if (!options.headless) {
            const Clock::time_point now = Clock::now();
            // This spans from the start of the previous frame to the start of this one, so it
            // includes any sleep at the end of the loop.
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        // Only runtime.Frame lies between the two readings; the pacing sleep below does not count
        // towards the statistics.
        const double start = ThreadCpuMilliseconds();
        runtime.Frame(dt);
        stats.Add(ThreadCpuMilliseconds() - start);
        if (!options.headless && Application::TargetFrameRate() > 0) {
            // Vsync normally paces the loop; without it, wait out the rest of the frame.
            const auto next = last + std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<double>(1.0 / Application::TargetFrameRate()));
            // The deadline counts from the start of this frame: at a target of 50 the frame is 20
            // ms long, so 12 ms of work leaves 8 ms of sleep. If the deadline has passed, the call
            // returns at once.
            std::this_thread::sleep_until(next);
        }
    }
    // Planet and weapon figures are taken before runtime.Quit, while the scene they describe is
    // still running.
    const std::optional<PlanetReport> planet = CurrentPlanet();
    const WeaponReport weapons = WeaponReport::Current();
    runtime.Quit();
    // Saving has to follow Quit, or settings stored during it would miss the file. The warning is
    // logged before the counts below are read, so it appears in the report.
    if (preferences.Save() != FileStatus::Ok) Log::Warning("preferences were not saved");

    RunReport report;
    report.frames = stats.Count();
    report.p50 = stats.Quantile(0.5);
    report.p99 = stats.Quantile(0.99);
    report.max = stats.Max();
    report.errors = Log::ErrorCount();
    report.warnings = Log::WarningCount();
    // Read after Quit, so this counts the objects that are still live once the runtime has shut
    // down.
    report.objects = runtime.LiveObjectCount();
    report.scene = SceneManager::ActiveScene().Name();
    report.scriptFailures = script.Failures();
    report.planet = planet;
    report.weaponsFired = weapons.weaponsFired;
    report.liveDebris = weapons.liveDebris;
    // The report is written before the error check, so a failing run still leaves its figures
    // behind.
    if (!options.report.empty() && !WriteReport(options.report, report)) return 1;
    if (!options.screenshot.empty() && !render.LastScreenshotOk()) return 1;
    // A run that is checked (a report or a script) tells its caller through the exit status alone.
    const bool checked = !options.report.empty() || !options.script.empty();
    // A run with neither report nor script skips this test and returns 0 even if errors were
    // logged.
    if (checked && (report.errors > 0 || report.scriptFailures > 0)) {
        std::fprintf(stderr, "shatterworld: %d errors logged, %d script commands failed\n", report.errors,
                     report.scriptFailures);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) {
        // Bad options print the usage to stderr with status 2, while requested help goes to stdout
        // with status 0. Passing the text through %s keeps percent signs in it from being read as
        // formats.
        std::fprintf(stderr, "shatterworld: %s\n%s", error.c_str(), UsageText());
        return 2;
    }
    if (options.help) {
        std::printf("%s", UsageText());
        return 0;
    }
    return Run(options);
}
