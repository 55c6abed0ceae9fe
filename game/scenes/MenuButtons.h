#pragma once

// The way back to the main menu from a mode scene that has no screen of its own yet.

namespace engine {
class Scene;
}

namespace game {

// A round Home button in the top-left corner, on a canvas of the scene: it clicks and loads
// "MainMenu" behind the wipe. Object name "HomeButton".
void AddBackToMenuButton(engine::Scene& scene);

}  // namespace game
