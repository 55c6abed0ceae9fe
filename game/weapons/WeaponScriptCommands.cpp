/*
 * Registers the script commands that choose a weapon, tap and hold. A handler finds the scene's
 * controller, parses its arguments and returns false when it cannot go on. The two firing commands
 * turn a screen fraction into a ray hit with Aim and pass it to Request, which drops it while a
 * screen panel blocks fire. Hold runs as a routine on the controller, so its command reports
 * success while later frames are still to come.
 */
#include "game/weapons/WeaponScriptCommands.h"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/input/InputScript.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/core/GameController.h"
#include "game/input/FireRequest.h"
#include "game/input/InputController.h"
#include "game/input/ScreenPanelTarget.h"
#include "game/weapons/WeaponController.h"

namespace game {

using namespace engine;
using game::FireRequest;

namespace {

// The number must fill the whole text: "0.5" passes, while "0.5x" and an empty text fail. A failed
// call may still have written out, as "0.5x" leaves 0.5 there.
bool ParseNumber(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Reads the first two arguments without a size check, so callers must supply both.
bool ParseScreen(const std::vector<std::string>& args, Vector2& screen) {
    if (ParseNumber(args[0], screen.x) && ParseNumber(args[1], screen.y)) return true;
    Log::Error("weapon script: screen position is not two numbers");
    return false;
}

// The fire request at the screen fraction screen, aimed as the input aims; held: the press goes on.
std::optional<FireRequest> Aim(const Vector2& screen, bool held) {
    const Camera* camera = Camera::Main();
    const GameController* game = GameController::Control;
    if (!camera || !game) return std::nullopt;
    // Fractions become pixels: (0.5, 0.25) on a 1920 x 1080 camera is (960, 270).
    const Vector2 pixel(screen.x * static_cast<float>(camera->PixelWidth()),
                        screen.y * static_cast<float>(camera->PixelHeight()));
    const Ray ray = camera->ScreenPointToRay(pixel);
    const std::optional<Hit> hit = Physics::Raycast(ray.origin, ray.direction, InputController::kRayLength,
                                                    game->_selectableMask, false);
    // A miss looks the same to callers as a missing camera or game controller.
    if (!hit) return std::nullopt;
    return FireRequest{hit->point, &hit->collider->GetGameObject(), held};
}

// Fires as the input would: nothing while a screen panel is open.
void Request(WeaponController& controller, const FireRequest& request) {
    if (!ScreenPanelTarget::BlocksFire()) controller.SpawnWeapon(request);
}

WeaponController* Controller() {
    WeaponController* controller = WeaponController::Instance;
    if (!controller) Log::Error("weapon script: no weapon controller in this scene");
    return controller;
}

// Takes screen by value because the routine outlives the command that starts it. It aims afresh
// each frame, so losing the target stops a firing weapon without ending the hold, and a later hit
// requests fire again.
Routine Hold(WeaponController* controller, Vector2 screen, int frames) {
    for (int i = 0; i < frames; ++i) {
        if (const std::optional<FireRequest> request = Aim(screen, true))
            Request(*controller, *request);
        else if (controller->SelectedFiring())
            controller->StopFiring();
        co_await NextFrame();
    }
    // The last request was still a held one, so nothing else would stop the weapon here.
    if (controller->SelectedFiring()) controller->StopFiring();
}

}  // namespace

void RegisterWeaponScriptCommands(InputScript& script) {
    script.RegisterCommand("weapon", 1, 1, [](const std::vector<std::string>& args) {
        WeaponController* controller = Controller();
        if (!controller) return false;
        // Checked before selecting so that the error can list the names the script could have
        // used.
        if (controller->IndexOf(args[0]) < 0) {
            std::string names;
            for (const WeaponController::WeaponList& entry : controller->_weapons)
                names += (names.empty() ? "" : ", ") + entry._name;
            Log::Error("weapon script: no weapon named " + args[0] + " (the weapon list has " + names + ")");
            return false;
        }
        return controller->SetSelectedWeaponByName(args[0]);
    });
    script.RegisterCommand("fire", 2, 2, [](const std::vector<std::string>& args) {
        Vector2 screen{0.0f};
        WeaponController* controller = Controller();
        if (!controller || !ParseScreen(args, screen)) return false;
        const std::optional<FireRequest> request = Aim(screen, false);
        if (!request) {
            Log::Error("weapon script: fire aims at nothing");
            return false;
        }
        // A tap: a held weapon stops after its shot, as on the input's release.
        Request(*controller, *request);
        return true;
    });
    script.RegisterCommand("hold", 3, 3, [](const std::vector<std::string>& args) {
        Vector2 screen{0.0f};
        float frames = 0.0f;
        WeaponController* controller = Controller();
        if (!controller || !ParseScreen(args, screen)) return false;
        if (!ParseNumber(args[2], frames) || frames < 1.0f) {
            Log::Error("weapon script: hold needs a frame count of at least 1");
            return false;
        }
        // Only a probe, its hit is dropped: the routine cannot report failure to the script, so a
        // bad aim has to be caught here.
        if (!Aim(screen, true)) {
            Log::Error("weapon script: hold aims at nothing");
            return false;
        }
        // The cast drops the fraction, so 2.9 holds for 2 frames; the check above keeps the count
        // at 1 or more.
        controller->StartRoutine(Hold(controller, screen, static_cast<int>(frames)));
        return true;
    });
}

}  // namespace game
