#include "game/scenes/ModeScenes.h"

#include "game/scenes/MenuButtons.h"
#include "game/scenes/SceneParts.h"

using namespace engine;

void BuildPlanetScene(Scene& scene) {
    scenes::AddGameController(scene, GameController::GameType::Planet);
    scenes::AddSpaceCamera(scene, {0.0f, 0.0f, -60.0f}, {0.0f, 0.0f, 0.0f});
    scenes::AddSun(scene, {10.0f, 40.0f, 0.0f});
    AddBackToMenuButton(scene);
}

void BuildSolarScene(Scene& scene) {
    scenes::AddGameController(scene, GameController::GameType::Solar);
    scenes::AddSpaceCamera(scene, {0.0f, 80.0f, -120.0f}, {0.0f, 0.0f, 0.0f});
    scenes::AddSun(scene, {30.0f, 20.0f, 0.0f});
    AddBackToMenuButton(scene);
}
