/*
 * Keeps a single controller across scene loads and changes scenes by a handshake with the wipe.
 * LoadScene raises ScreenTransition::_sceneTransition, the wipe covers the screen and clears it,
 * and LoadRoutine, which polls the flag once a frame, then lets the loaded scene activate.
 */
#include "game/core/MasterController.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/core/ScreenTransition.h"

namespace game {

using namespace engine;

void MasterController::Awake() {
    // A second controller fails the claim and destroys its whole object, so the first one keeps
    // its state.
    if (!Control.Claim(this)) {
        Destroy(&GetGameObject());
        return;
    }
    DontDestroyOnLoad(&GetGameObject());
}

void MasterController::OnDestroy() { Control.Release(this); }

void MasterController::SetAudio() {
    _mute = !_mute;
    AudioListener::SetVolume(_mute ? 0.0f : 1.0f);
}

bool MasterController::LoadScene(const std::string& scene) {
    // Comes before the refusal below, so an ignored request still restores normal speed.
    Time::SetTimeScale(1.0f);
    if (_sceneLoading || (ScreenTransition::Instance && ScreenTransition::Instance->_transition))
        return false;
    ScreenTransition::_sceneTransition = true;
    StartRoutine(LoadRoutine(scene));
    return true;
}

Routine MasterController::LoadRoutine(std::string scene) {
    _sceneLoading = true;
    co_await NextFrame();
    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(scene);
    if (!load) {
        // Unknown scene (logged): give the screen back rather than leave it covered.
        _sceneLoading = false;
        ScreenTransition::_sceneTransition = false;
        co_return;
    }
    // Holds the loaded scene back until the wipe has covered the screen; otherwise the switch
    // could show.
    load->allowSceneActivation = false;
    while (!load->IsDone()) {
        // Without a wipe (none in this run) nothing covers the screen: go ahead at once.
        if (!ScreenTransition::_sceneTransition || !ScreenTransition::Instance) {
            load->allowSceneActivation = true;
            _sceneLoading = false;
        }
        co_await NextFrame();
    }
}

void MasterController::ResetScene() {
    Time::SetTimeScale(1.0f);
    SceneManager::ReloadScene();
}

}  // namespace game
