/*
 * Runs a small input stage inside a GameHarness and feeds it scripted input one frame at a time.
 * The constructor registers a feeder and a scene, loads the scene and looks up the rig, input and
 * camera that the accessors read. Frame stores a feed, which the feeder plays while the game
 * steps.
 */
#include "tests/game/input/RigHarness.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "game/input/CameraController.h"
#include "game/input/InputController.h"
#include "game/scenes/ModeScenes.h"
#include "game/scenes/PlanetModeRig.h"
#include "game/scenes/SceneParts.h"

using namespace engine;
using namespace game;

RigHarness::RigHarness(Stage stage, const std::function<void(Scene&)>& extra) {
    _game = std::make_unique<GameHarness>("MainMenu");
    _game->GetRuntime().GetSystem<InputSystem>()->AddFeeder([this](InputState& state) {
        if (!_next) return;
        // Taking the feed out and clearing the slot makes it play once, so later frames without a
        // feed add no input.
        const Feed feed = std::move(_next);
        _next = nullptr;
        feed(state);
    });
    // Captured by value because a test may load the scene again after the constructor has
    // returned.
    SceneManager::Register("InputStage", [stage, extra](Scene& scene) {
        if (stage == Stage::Planet) {
            BuildPlanetScene(scene);  // the planet scene brings its own rig and input
        } else {
            scenes::AddGameController(scene, GameController::GameType::Planet);
            AddPlanetCameraRig(scene);
            AddPlanetInput(scene);
        }
        if (extra) extra(scene);
    });
    // These statics outlive a harness, so they are reset before the scene wakes.
    InputController::_overUI = false;
    CameraController::ZoomValue = 1.0f;
    SceneManager::LoadScene("InputStage");
    // Loaded at the end of the first frame; the second is the input's ignored first frame.
    _game->Frames(2);
    GameObject* rig = GameObject::Find("CameraRig");
    GameObject* input = GameObject::Find("InputController");
    _rig = rig ? rig->GetComponent<CameraController>() : nullptr;
    _input = input ? input->GetComponent<InputController>() : nullptr;
    _camera = Camera::Main();
    EXPECT_NE(_rig, nullptr);
    EXPECT_NE(_input, nullptr);
    EXPECT_NE(_camera, nullptr);
}

RigHarness::~RigHarness() {
    // The game goes first, so nothing it does while closing can overwrite the resets below.
    _game.reset();
    InputController::_overUI = false;
    CameraController::ZoomValue = 1.0f;
}

void RigHarness::Frame(const Feed& feed) {
    _next = feed;
    _game->Frames(1);
}

void RigHarness::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

Vector3 RigHarness::CameraPosition() const { return _camera->GetTransform().Position(); }

float RigHarness::CameraDistance() const { return Magnitude(CameraPosition()); }

// Measured from the world origin, like CameraDistance; the camera eases towards this point over
// later frames.
float RigHarness::ZoomDistance() const { return Magnitude(_rig->_zoomTarget->Position()); }
