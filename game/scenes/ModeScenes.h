#pragma once

namespace engine {
class Scene;
}

// "Planet": the planet-mode stage with its game controller.
void BuildPlanetScene(engine::Scene& scene);
// "Solar": the solar-mode stage with its game controller.
void BuildSolarScene(engine::Scene& scene);
