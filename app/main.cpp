// The shatterworld program: the game in a window, or headless for tests, benchmarks and
// screenshots (see UsageText()).

#include <cstdio>
#include <memory>
#include <string>

#include "app/Demos.h"
#include "app/Options.h"
#include "app/Report.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"

using namespace engine;

namespace {

constexpr float kHeadlessFrameTime = 1.0f / 60.0f;
constexpr int kDefaultHeadlessFrames = 600;

void RegisterScenes() {
    RegisterDemoScenes();
}

// Script commands of the program itself (scene changes, quitting); later layers add theirs.
void RegisterScriptCommands(InputScript& script) {
    script.RegisterCommand(
        "scene", 1, 1, [](const std::vector<std::string>& args) { return SceneManager::LoadScene(args[0]); });
    script.RegisterCommand("quit", 0, 0, [](const std::vector<std::string>&) {
        Application::Quit();
        return true;
    });
}

int Run(const Options& options) {
    Runtime runtime;
    Application::SetScreen(options.width, options.height, 96.0f);
    Random::Instance().SetSeed(options.seed.value_or(static_cast<unsigned>(std::time(nullptr))));

    Preferences preferences(Preferences::DefaultFile());
    if (preferences.Load() == PreferencesLoad::ReadFailed) Log::Warning("preferences could not be read");
    Preferences::SetInstance(&preferences);

    RegisterScenes();
    if (options.listScenes) {
        for (const std::string& name : SceneManager::SceneNames())
            std::printf("%s\n", name.c_str());
        return 0;
    }

    auto& input = static_cast<InputSystem&>(runtime.AddSystem(std::make_unique<InputSystem>()));
    runtime.AddSystem(std::make_unique<PhysicsSystem>());

    InputScript script;
    RegisterScriptCommands(script);
    if (!options.script.empty()) {
        std::string error;
        if (!script.LoadFile(options.script, error)) {
            std::fprintf(stderr, "shatterworld: %s\n", error.c_str());
            return 2;
        }
        const Vector2 screen{float(options.width), float(options.height)};
        input.AddFeeder([&script, screen](InputState& state) { script.Feed(state, screen); });
    }

    if (!options.headless) {
        Log::Warning("no window backend in this build yet: running headless");
    }

    const std::string first = options.scene.empty() ? SceneManager::SceneNames().front() : options.scene;
    if (!runtime.Start(first)) return 2;

    int frames = options.frames;
    if (frames < 0) frames = options.script.empty() ? kDefaultHeadlessFrames : script.LengthInFrames();
    FrameStats stats(frames);
    for (int i = 0; i < frames && !Application::IsQuitRequested(); ++i) {
        const double start = ThreadCpuMilliseconds();
        runtime.Frame(kHeadlessFrameTime);
        stats.Add(ThreadCpuMilliseconds() - start);
    }
    runtime.Quit();
    if (preferences.Save() != FileStatus::Ok) Log::Warning("preferences were not saved");

    RunReport report;
    report.frames = stats.Count();
    report.p50 = stats.Quantile(0.5);
    report.p99 = stats.Quantile(0.99);
    report.max = stats.Max();
    report.errors = Log::ErrorCount();
    report.warnings = Log::WarningCount();
    report.objects = runtime.LiveObjectCount();
    report.scene = SceneManager::ActiveScene().Name();
    report.scriptFailures = script.Failures();
    if (!options.report.empty() && !WriteReport(options.report, report)) return 1;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "shatterworld: %s\n%s", error.c_str(), UsageText());
        return 2;
    }
    if (options.help) {
        std::printf("%s", UsageText());
        return 0;
    }
    return Run(options);
}
