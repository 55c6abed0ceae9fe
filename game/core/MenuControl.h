#pragma once

// The main menu's scene controls: direct loads of the mode scenes, the achievements window, the
// maker's store page and quitting; every frame it publishes its light's position ("_LightPos").

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SingleInstance.h"

namespace engine {
class Transform;
}

namespace game {

class MenuControl : public engine::Component {
public:
    static inline engine::SingleInstance<MenuControl> control;

    std::string _planetModeScene = "Planet";
    std::string _solarModeScene = "Solar";
    engine::Ref<engine::Transform> _light;
    // The store page listing the maker's other games, a setting of the build.
    std::string _otherGamesUrl = "https://shatterworld.example/games";

    void OpenPlanetScene();
    void OpenSolarScene();
    // Both open the achievements window once it exists.
    void ShowAchievements();
    void ShowStats();
    void OtherGames();
    void QuitGame();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
};

}  // namespace game
