#pragma once

// The objects that live for the whole run.

namespace game {

// Creates the persistent objects (master controller with graphics, the hexagon wipe, the language
// service, the main-menu screen) before the first scene, whichever it is; the main menu holds them
// too, and their duplicates remove themselves.
void CreatePersistentObjects();

}  // namespace game
