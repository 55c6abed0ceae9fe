/*
 * Assembles the whole game without a window or sound, so that tests drive it frame by frame. The
 * constructor adds the systems, then the content and scenes, and starts the first scene last.
 * Script text loaded later reaches the game through the input system's feeder.
 */
#include "tests/support/GameHarness.h"

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Application.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/ModeScenes.h"
#include "game/scenes/PersistentObjects.h"

using namespace engine;
using namespace game;

GameHarness::GameHarness(const std::string& firstScene) {
    Application::SetScreen(1280, 720, 96.0f);
    _input = &static_cast<InputSystem&>(_runtime.AddSystem(std::make_unique<InputSystem>()));
    _runtime.AddSystem(std::make_unique<PhysicsSystem>());
    _runtime.AddSystem(
        std::make_unique<RenderSystem>(std::make_unique<NullRenderer>(Vector2Int{1280, 720}), nullptr));
    _runtime.AddSystem(std::make_unique<AudioSystem>(true));
    _runtime.AddSystem(std::make_unique<UISystem>());
    // The feeder keeps this harness's address, so the object must stay where it was built.
    _input->AddFeeder([this](InputState& state) { _script.Feed(state, {1280.0f, 720.0f}); });
    RegisterGameScriptCommands(_script);
    InitialiseGameContent();
    RegisterGameScenes();
    SceneManager::Register("PlanetStage", BuildPlanetStage);
    CreatePersistentObjects();
    // Has to follow the registrations, since the first scene is given by name.
    _runtime.Start(firstScene);
}

GameHarness::~GameHarness() = default;

void GameHarness::Frames(int n) {
    for (int i = 0; i < n; ++i) _runtime.Frame(1.0f / 60.0f);
}

// On bad text the parser's message goes to the log and the caller gets false.
bool GameHarness::LoadScript(const std::string& text) {
    std::string error;
    if (_script.Load(text, error)) return true;
    Log::Error(error);
    return false;
}
