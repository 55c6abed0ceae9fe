/*
 * Hooks the game into the engine by registering its shader sources, its scene builders and its
 * script commands. The command handlers share one pattern: parse the argument, look up the target
 * in the current scene, act on it, and return false when any step fails. Targets are looked up on
 * each call and not kept, so the commands go on working after a scene change.
 */
#include "game/scenes/GameScenes.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputScript.h"
#include "engine/render/ShaderSources.h"
#include "game/content/PlanetCatalogue.h"
#include "game/core/GameController.h"
#include "game/core/MasterController.h"
#include "game/core/SpeedControl.h"
#include "game/localisation/LocalisationScriptCommands.h"
#include "game/planet/PlanetController.h"
#include "game/planet/TerrainScriptCommands.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/ModeScenes.h"
#include "game/ui/UIScriptCommands.h"
#include "game/weapons/WeaponScriptCommands.h"

namespace engine {
// Declared inside engine so that the call below binds to engine::RegisterGameShaderSources; the
// same line inside game would declare a different function.
void RegisterGameShaderSources();
}

namespace game {

using namespace engine;

void InitialiseGameContent() { RegisterGameShaderSources(); }

void RegisterGameScenes() {
    // These strings are the names the scene command accepts, as in `scene Solar`.
    SceneManager::Register("MainMenu", BuildMainMenuScene);
    SceneManager::Register("Planet", BuildPlanetScene);
    SceneManager::Register("Solar", BuildSolarScene);
}

namespace {
// A finite number: "inf" and "nan" parse as floats but mean nothing as a speed, a setting or an
// angle.
bool ParseNumber(const std::string& text, float& out) {
    // The whole text has to be used up: "1e2" gives 100, while "12x" and an empty text fail. A
    // rejected text such as "inf" may still have written to out, so the value counts only on true.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// The planet controller of the active planet-mode scene; null (logged) in any other scene.
PlanetController* FindPlanetController() {
    // Found by object name first and component second; lacking either counts as having no
    // controller.
    GameObject* go = GameObject::Find("PlanetController");
    PlanetController* controller = go ? go->GetComponent<PlanetController>() : nullptr;
    if (!controller) Log::Error("no planet controller in this scene");
    return controller;
}
}  // namespace

// The two numbers at each registration are the least and most arguments. Handlers read args[0]
// without a size check and depend on them.
void RegisterGameScriptCommands(InputScript& script) {
    RegisterTerrainScriptCommands(script);
    RegisterLocalisationScriptCommands(script);
    RegisterWeaponScriptCommands(script);
    RegisterUIScriptCommands(script);
    script.RegisterCommand("scene", 1, 1, [](const std::vector<std::string>& args) {
        if (!SceneManager::Exists(args[0])) {
            Log::Error("scene '" + args[0] + "' is not registered");
            return false;
        }
        // A master controller, when there is one, takes charge of the load and its result becomes
        // the command's. Without one the scene manager loads directly.
        if (MasterController* master = MasterController::Control) return master->LoadScene(args[0]);
        return SceneManager::LoadScene(args[0]);
    });
    script.RegisterCommand("speed", 1, 1, [](const std::vector<std::string>& args) {
        float speed = 0.0f;
        if (!ParseNumber(args[0], speed) || !GameController::Control) return false;
        GameController::Control->SetSpeed(speed);
        return true;
    });
    script.RegisterCommand("fastspeed", 1, 1, [](const std::vector<std::string>& args) {
        float setting = 0.0f;
        // Past a billion the setting would not fit the switch's int.
        if (!ParseNumber(args[0], setting) || std::fabs(setting) > 1e9f) return false;
        GameObject* go = GameObject::FindWithTag("SpeedControl");
        SpeedControl* control = go ? go->GetComponent<SpeedControl>() : nullptr;
        if (!control) {
            Log::Error("no speed switch in this scene");
            return false;
        }
        // The cast drops the fraction towards zero: 2.9 becomes 2 and -0.5 becomes 0.
        control->ChangeSpeed(static_cast<int>(setting));
        return true;
    });
    script.RegisterCommand("planet", 1, 1, [](const std::vector<std::string>& args) {
        // The name is checked before the controller, so an unknown planet is reported as such even
        // in a scene that has no controller.
        const PlanetObject* entry = PlanetCatalogue::Find(args[0]);
        if (!entry) {
            Log::Error("no planet named '" + args[0] + "' in the catalogue");
            return false;
        }
        PlanetController* controller = FindPlanetController();
        if (!controller) return false;
        controller->SetPlanet(entry);
        return true;
    });
    script.RegisterCommand("reset", 0, 0, [](const std::vector<std::string>&) {
        PlanetController* controller = FindPlanetController();
        if (!controller) return false;
        controller->ResetPlanet();
        return true;
    });
    script.RegisterCommand("star", 1, 1, [](const std::vector<std::string>& args) {
        float yaw = 0.0f;
        if (!ParseNumber(args[0], yaw)) return false;
        const std::vector<GameObject*> stars = GameObject::FindGameObjectsWithTag("Star");
        if (stars.empty()) {
            Log::Error("no star in this scene");
            return false;
        }
        for (GameObject* star : stars) {
            // Only the pitch survives: yaw is replaced, not added to, and roll is cleared. With
            // `star 90` a star at (20, 50, 5) turns to (20, 90, 0), and repeating the command
            // changes nothing more.
            const Vector3 euler = star->GetTransform().EulerAnglesWorld();
            star->GetTransform().SetRotation(Euler(euler.x, yaw, 0.0f));
        }
        return true;
    });
}

}  // namespace game
