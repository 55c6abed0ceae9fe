#pragma once

// The engine's feature demonstrations (`--demo NAME`, `--demo list`): one scene per feature,
// registered beside the game's scenes. Tests and screenshots use them.

#include <string>
#include <vector>

struct DemoInfo {
    std::string name;   // the --demo name
    std::string scene;  // the scene it loads
    std::string about;  // one line for --demo list
};

void RegisterDemoScenes();
const std::vector<DemoInfo>& Demos();

namespace engine {
class Scene;
}

namespace demo {
void BuildPhysics(engine::Scene& scene);
void BuildLights(engine::Scene& scene);
void BuildLines(engine::Scene& scene);
void BuildAudio(engine::Scene& scene);
void BuildUi(engine::Scene& scene);
void BuildParticles(engine::Scene& scene);
}  // namespace demo
