#pragma once

namespace engine {
class Scene;
}

namespace game {

// "Planet": the planet-mode stage with its weapons and the planet screen.
void BuildPlanetScene(engine::Scene& scene);
// The planet-mode stage alone (planet, camera rig, input; no screen), for tests that bring their
// own weapons.
void BuildPlanetStage(engine::Scene& scene);
// "Solar": the solar-mode stage with its game controller.
void BuildSolarScene(engine::Scene& scene);

}  // namespace game
