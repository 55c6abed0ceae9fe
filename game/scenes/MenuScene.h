#pragma once

namespace engine {
class Scene;
}

namespace game {

// "MainMenu": holds the persistent objects, the menu controls and the title backdrop.
void BuildMainMenuScene(engine::Scene& scene);

}  // namespace game
