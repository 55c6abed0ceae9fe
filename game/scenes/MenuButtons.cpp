/*
 * Gives a scene its own canvas with a round Home button, whose press plays the click and then asks
 * the master controller for the main menu.
 */
#include "game/scenes/MenuButtons.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/core/MasterController.h"
#include "game/scenes/ScreenWidgets.h"

namespace game {

using namespace engine;

void AddBackToMenuButton(Scene&) {
    RectTransform* canvas = screens::AddScreenCanvas("ModeCanvas");
    // The menu's own player is hidden outside the menu: the click needs one of this scene.
    Ref<AudioSource> player = canvas->GetGameObject().AddComponent<AudioSource>();
    constexpr float kSide = 116.0f;
    screens::IconButton home = screens::AddIconButton(
        canvas, "HomeButton", UiIcon::Home, RectPlacement::At({0.0f, 1.0f}, {40.0f, -40.0f}, {kSide, kSide}));
    home.background->SetCornerRadius(kSide * 0.5f);
    // The player is held as a Ref and the controller is looked up at the press, so either may be
    // absent: without a player the button is silent, without a controller no scene is loaded.
    home.button->onClick.Subscribe(home.button, [player] {
        if (AudioSource* source = player.Get()) source->PlayOneShot(screens::ButtonClickClip());
        if (MasterController* master = MasterController::Control) master->LoadScene("MainMenu");
    });
}

}  // namespace game
