#pragma once

// The weapons' script commands, for the headless runner, tests and screenshots. Screen positions
// are fractions of the screen (0..1) from the bottom left, as for the built-in pointer commands.
// Aiming is the input's: a ray from the main camera through the screen point against the game
// controller's selectable mask.
//
// `weapon NAME`: SetSelectedWeapon on the entry of that name, a weapon catalogue row's entry name
//   (naming the selected weapon again deselects it). Fails (logged, with the names the list has)
//   without a weapon controller or an entry of that name.
// `fire X Y`: a tap fired at the point under (X, Y): one fire request. Fails (logged) when the
//   point aims at nothing.
// `hold X Y N`: the pointer held at (X, Y) for N frames: a fire request every frame that aims at
//   something, and the held weapon stopped at the end (or when the aim is lost). Fails (logged)
//   when the first frame aims at nothing.

namespace engine {
class InputScript;
}

namespace game {

void RegisterWeaponScriptCommands(engine::InputScript& script);

}  // namespace game
