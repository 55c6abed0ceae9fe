/*
 * Sets up the run-long objects in a fixed order: the master object with its controller and
 * graphics, the transition, the language service, then the main menu screen. The language service
 * alone is guarded by a null check on its static controller pointer.
 */
#include "game/scenes/PersistentObjects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/core/Graphics.h"
#include "game/core/MasterController.h"
#include "game/core/ScreenTransition.h"
#include "game/localisation/LocalisationController.h"
#include "game/scenes/MainMenuScreen.h"

namespace game {

using namespace engine;

void CreatePersistentObjects() {
    GameObject* master = GameObject::Create("MasterController");
    master->AddComponent<MasterController>();
    master->AddComponent<Graphics>();
    GameObject::Create("ScreenTransition")->AddComponent<ScreenTransition>();
    // The language service lives for the whole run; the menu's return visits find it there.
    if (!Vextane::LocalisationController::controller) {
        GameObject* localisation = GameObject::Create("Localisation");
        localisation->AddComponent<Vextane::LocalisationController>();
        // Keeps the service through scene loads, so the pointer tested above still finds it on
        // later visits.
        DontDestroyOnLoad(localisation);
    }
    AddMainMenuScreen();
}

}  // namespace game
