#pragma once

// The localisation's script command, for tests, demos and screenshots.

namespace engine {
class InputScript;
}

// `language NAME`: the player picks the language NAME (a Language value's name, e.g. Arabic), as
// a language button would: the service switches and stores the choice. Fails (logged) for an
// unknown name, when there is no service, or when the language's table could not be loaded.
void RegisterLocalisationScriptCommands(engine::InputScript& script);
