#pragma once

// The terrain's script commands, so that tests, demos and screenshots can damage the planet
// before weapons exist. Positions are planet space: the planet's centre is the world origin and
// the voxel world sits there unturned.
//
// `carve X Y Z R [A]`: a blast at (X, Y, Z) of radius R and amplitude A (default 1, a weapon's
//   own): every terrain chunk whose trigger box the sphere reaches is carved and heated with
//   debris and the impact glow, and the planet shell is damaged out to R + 0.2, as a weapon's
//   area damage would. Fails (logged) when the sphere reaches no chunk.
// `gauss`: a beam shot from the main camera through the aimed point (the point under the screen
//   centre, ray-cast against the game controller's selectable mask): the beam's tunnel, 200
//   long, through every chunk of the voxel world and through the shell. Fails (logged) without a
//   main camera or game controller, or when the screen centre aims at nothing.

namespace engine {
class InputScript;
}

namespace game {

void RegisterTerrainScriptCommands(engine::InputScript& script);

}  // namespace game
