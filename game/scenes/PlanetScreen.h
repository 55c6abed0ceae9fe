#pragma once

// The planet-mode screen, built in code into the planet scene: home, sound and graphics buttons,
// the population counters, reset and hide, the planet list, the tabbed weapon menu with its
// customisation windows, and the speed buttons with the slow-motion indicator, placed for
// landscape and portrait screens from 4:3 to 21:9. Every control drives the real operation of the
// screen's components (UIPlanet, UI, UIWeaponMenu) and of the scene's controllers, so the game is
// played with the pointer alone. Every button has a unique object name for the `ui NAME` script
// command.

namespace engine {
class Scene;
}

namespace game {

class PlanetController;
class WeaponController;

// Adds the screen to a planet scene being built, after its weapons: weapons' list as it is now
// gets a button per entry, and the controller takes the screen's customisation labels and swatches.
void AddPlanetScreen(engine::Scene& scene, WeaponController& weapons, PlanetController& planets);

}  // namespace game
