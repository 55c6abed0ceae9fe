/*
 * Runs the persistent main menu. The first instance claims the static slot and survives scene
 * changes, while a later one destroys itself. A scene-loaded handler switches the object on or off
 * by scene name, and Update compares the drawn graphics level with the shared one to catch changes
 * made elsewhere. Scene changes and muting are passed to the master controller.
 */
#include "game/ui/UIMainMenu.h"

#include <iterator>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UIImage.h"
#include "game/core/Graphics.h"
#include "game/core/MasterController.h"
#include "game/localisation/UILocalisedBidiText.h"

namespace game {

using namespace engine;

void UIMainMenu::Awake() {
    if (!_instance.Claim(this)) {
        Destroy(&GetGameObject());
        return;
    }
    // Our scene manager has no background-loading priority to lower: a scene is built at the end
    // of the frame that asked for it, so there is nothing here to make room for the menu's frames.
    DontDestroyOnLoad(&GetGameObject());
    // This handler has to be reached while the menu is inactive too, since it is what switches the
    // menu back on.
    SceneManager::onSceneLoaded.Subscribe(
        this, [this](Scene& scene) { GetGameObject().SetActive(scene.Name() == kMenuScene); });
}

void UIMainMenu::OnDestroy() {
    // A duplicate that failed to claim the slot stops here: it never subscribed, and the slot
    // belongs to the living menu.
    if (_instance != this) return;
    SceneManager::onSceneLoaded.Unsubscribe(this);
    _instance.Release(this);
}

void UIMainMenu::Start() { DrawPips(); }

void UIMainMenu::Update() {
    if (_graphicsLevel != Graphics::_graphicsLevel) DrawPips();
}

void UIMainMenu::DrawPips() {
    _graphicsLevel = Graphics::_graphicsLevel;
    for (size_t i = 0; i < _graphicsPips.size(); ++i) {
        // Level 2 lights pips 0, 1 and 2.
        if (UIImage* pip = _graphicsPips[i].Get())
            pip->SetColor(static_cast<int>(i) <= _graphicsLevel ? _graphicsOn : _graphicsOff);
    }
    if (Vextane::UILocalisedBidiText* label = _graphicsLabel.Get()) {
        // A level outside the name table keeps the previous caption instead of reading past the
        // array.
        if (_graphicsLevel >= 0 && _graphicsLevel < static_cast<int>(std::size(kLevelKeys))) {
            label->jsonKey = kLevelKeys[_graphicsLevel];
            label->UpdateLocale();
        }
    }
}

void UIMainMenu::LoadScene(const std::string& scene) {
    if (MasterController* master = MasterController::Control) master->LoadScene(scene);
}

void UIMainMenu::GraphicsClicked() {
    Graphics::StepLevel(static_cast<int>(_graphicsPips.size()));
    DrawPips();
}

void UIMainMenu::SetAudio() {
    if (MasterController* master = MasterController::Control) master->SetAudio();
    ButtonClickAudio();
}

void UIMainMenu::ButtonClickAudio() {
    if (AudioSource* source = _audioSource.Get(); source && _buttonClick) source->PlayOneShot(_buttonClick);
}

}  // namespace game
