/*
 * Turns a script line into a synthetic click: the name is looked up, then its button and whether
 * that takes presses now, and the first check that fails logs its reason and returns false.
 */
#include "game/ui/UIScriptCommands.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"

namespace game {

using namespace engine;

void RegisterUIScriptCommands(InputScript& script) {
    script.RegisterCommand("ui", 1, 1, [](const std::vector<std::string>& args) {
        GameObject* object = GameObject::Find(args[0]);
        if (!object) {
            Log::Error("no active object named '" + args[0] + "'");
            return false;
        }
        Button* button = object->GetComponent<Button>();
        if (!button) {
            Log::Error("object '" + args[0] + "' has no button");
            return false;
        }
        // Without this test the command would return true even for a press that the button
        // ignores.
        if (!button->IsInteractable()) {
            Log::Error("button '" + args[0] + "' does not take presses now");
            return false;
        }
        PointerEventData press;
        press.pointerClick = object;
        button->OnPointerClick(press);
        return true;
    });
}

}  // namespace game
