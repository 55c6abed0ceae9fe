/*
 * Passes the main menu's buttons on to scene loads, a web page and quitting, and feeds a light's
 * position to the shaders every frame. The scene loads go straight to SceneManager, so no wipe
 * covers them.
 */
#include "game/core/MenuControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/render/GlobalShaderProperties.h"

namespace game {

using namespace engine;

void MenuControl::Awake() { control.Set(this); }

void MenuControl::OnDestroy() { control.Release(this); }

void MenuControl::Update() {
    if (Transform* light = _light.Get()) {
        const Vector3 p = light->Position();
        // With w = 1 the vector stands for a point, not a direction.
        GlobalShaderProperties::SetVector("_LightPos", Vector4(p, 1.0f));
    }
}

void MenuControl::OpenPlanetScene() { SceneManager::LoadScene(_planetModeScene); }
void MenuControl::OpenSolarScene() { SceneManager::LoadScene(_solarModeScene); }

// The achievements window arrives with progression; until then there is nothing to open.
void MenuControl::ShowAchievements() {}
void MenuControl::ShowStats() { ShowAchievements(); }

void MenuControl::OtherGames() { Application::OpenURL(_otherGamesUrl); }
void MenuControl::QuitGame() { Application::Quit(); }

}  // namespace game
