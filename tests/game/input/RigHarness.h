#pragma once

// A headless game in a planet-mode stage that carries the camera rig and the input controller,
// with input fed frame by frame. The stage is either the bare rig and input with a game
// controller (quick, for the camera) or the whole planet scene, which builds its own rig and
// input (for rays at the Earth).

#include <functional>
#include <memory>

#include "engine/input/InputState.h"
#include "engine/math/Vector.h"
#include "tests/support/GameHarness.h"

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace game {
class CameraController;
class InputController;
}  // namespace game

class RigHarness {
public:
    enum class Stage { Rig, Planet };
    using Feed = std::function<void(engine::InputState&)>;

    // Loads the stage and runs until the input controller has passed its first, ignored frame.
    // extra adds objects to the stage while it is built.
    explicit RigHarness(Stage stage, const std::function<void(engine::Scene&)>& extra = {});
    ~RigHarness();

    // Runs one frame whose input is fed by feed (after the frame's BeginFrame).
    void Frame(const Feed& feed = {});
    void Frames(int n);

    GameHarness& Game() { return *_game; }
    game::CameraController& Rig() const { return *_rig; }
    game::InputController& Input() const { return *_input; }
    engine::Camera& MainCamera() const { return *_camera; }
    // Distance of the camera and of the zoom point from the planet's centre.
    float CameraDistance() const;
    float ZoomDistance() const;
    engine::Vector3 CameraPosition() const;

    // Screen size of the headless game, pixels.
    static constexpr float kWidth = 1280.0f;
    static constexpr float kHeight = 720.0f;

private:
    Feed _next;
    std::unique_ptr<GameHarness> _game;
    game::CameraController* _rig = nullptr;
    game::InputController* _input = nullptr;
    engine::Camera* _camera = nullptr;
};
