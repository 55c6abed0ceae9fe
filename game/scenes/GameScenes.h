#pragma once

// The game's side of the program: its scenes (built in code), the objects that live for the whole
// run, its script commands and its shaders.

namespace engine {
class InputScript;
}

namespace game {

// Adds the game's shaders to the engine's library. Call once, before any scene loads.
void InitialiseGameContent();
// Registers "MainMenu", "Planet" and "Solar".
void RegisterGameScenes();
// `scene NAME` (behind the wipe), `speed X` (the slow-motion switch), `fastspeed N` (speed-up);
// in planet mode `planet NAME` (a catalogue entry), `reset` (the current planet again) and
// `star YAW` (turns the star's light to YAW degrees about the up axis, e.g. for the night side).
void RegisterGameScriptCommands(engine::InputScript& script);

}  // namespace game
