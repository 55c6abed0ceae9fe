#pragma once

namespace engine {
class Scene;
}

// "Planet": the planet-mode stage with its weapons.
void BuildPlanetScene(engine::Scene& scene);
// The planet-mode stage alone (planet, camera rig, input, interface), for tests that bring their
// own weapons.
void BuildPlanetStage(engine::Scene& scene);
// "Solar": the solar-mode stage with its game controller.
void BuildSolarScene(engine::Scene& scene);
