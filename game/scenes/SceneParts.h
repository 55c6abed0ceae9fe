#pragma once

// Pieces every game scene starts from.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/GameController.h"

namespace game {

namespace scenes {

// The main camera looking at target, with the space backdrop behind it.
engine::GameObject* AddSpaceCamera(engine::Scene& scene, const engine::Vector3& position,
                                   const engine::Vector3& target);
// A directional light shining from the given direction's opposite (its forward is the light's path).
engine::GameObject* AddSun(engine::Scene& scene, const engine::Vector3& eulerDegrees);
// The scene's game controller, of the given mode, with the sky settings.
GameController* AddGameController(engine::Scene& scene, GameController::GameType type);

}  // namespace scenes

}  // namespace game
