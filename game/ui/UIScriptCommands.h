#pragma once

// The screens' script command, for tests, demos and screenshots.

namespace engine {
class InputScript;
}

namespace game {

// `ui NAME`: presses the button on the active object named NAME, as a tap on it would (its click
// fires only while it is interactable). Fails (logged) when no active object has that name, when
// it has no button, or when the button does not take presses now (hidden, faded out, disabled).
void RegisterUIScriptCommands(engine::InputScript& script);

}  // namespace game
