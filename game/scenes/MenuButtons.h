#pragma once

// The plain buttons that drive the modes until the full menu screens exist.

namespace engine {
class Scene;
}

// The title and one button per mode, each loading its scene through the master controller.
void AddMainMenuButtons(engine::Scene& scene);
// A button in the top-left corner back to "MainMenu".
void AddBackToMenuButton(engine::Scene& scene);
