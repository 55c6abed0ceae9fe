/*
 * Registers a script command that turns a language name into the event a language button raises,
 * then reads the service's state to tell whether the switch took.
 */
#include "game/localisation/LocalisationScriptCommands.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "game/localisation/LocalisationController.h"
#include "game/localisation/UIButtonLocalisation.h"

using namespace engine;
using namespace Vextane;

void RegisterLocalisationScriptCommands(InputScript& script) {
    script.RegisterCommand("language", 1, 1, [](const std::vector<std::string>& args) {
        const std::optional<Language> language = LanguageFromName(args[0]);
        if (!language) {
            Log::Error("no language named '" + args[0] + "'");
            return false;
        }
        LocalisationController* service = LocalisationController::controller;
        if (!service) {
            Log::Error("no localisation service is running");
            return false;
        }
        // The comparison below needs the handlers to have run by the time Invoke returns. A failed
        // load leaves currentLanguage alone, so a failed switch from English to Thai gives false.
        UIButtonLocalisation::onLanguageSelectedE.Invoke(*language);
        // The service has logged a table that failed to load.
        return service->currentLanguage == *language;
    });
}
