/*
 * Plays the scene's shared one-shot sounds and switches its time scale. SetSpeed derives an effect
 * pitch from the scale, hands it to the slow-motion listeners and leaves it in a field from which
 * PlaySound later takes the pitch of each effect.
 */
#include "game/core/GameController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/render/GlobalShaderProperties.h"

namespace game {

using namespace engine;

void GameController::Awake() {
    GlobalShaderProperties::SetFloat("_AtmosphereDamage", 0.0f);
    Control.Set(this);
    _audioSource = GetComponent<AudioSource>();
    if (!_audioSource) _audioSource = GetGameObject().AddComponent<AudioSource>();
}

void GameController::OnDestroy() { Control.Release(this); }

void GameController::PlaySound(const std::shared_ptr<const AudioClip>& sound, bool defaultPitch) {
    if (soundsForFrame >= 2) return;
    ++soundsForFrame;
    if (!_audioSource || !sound) return;
    if (defaultPitch) {
        _audioSource->SetPitch(Time::TimeScale());
    } else {
        // The spread scales with the pitch: at 2 the result lies between 1.8 and 2.2.
        _audioSource->SetPitch(Random::Instance().Range(pitch - pitch / 10.0f, pitch + pitch / 10.0f));
    }
    _audioSource->PlayOneShot(sound);
}

void GameController::SetSpeed(float speedChange) {
    float scale = speedChange;
    // Asking for the speed already in force switches it off: 0.5 requested at 0.5 gives 1.
    if (speedChange == Time::TimeScale() && Time::TimeScale() != 1.0f) scale = 1.0f;
    Time::SetTimeScale(scale);
    // The pitch moves in steps: a scale of 3 gives 2 and 0.3 gives 0.5, while below 0.1 it follows
    // the scale itself.
    if (scale > 1.0f) {
        pitch = 2.0f;
    } else if (scale == 1.0f) {
        pitch = 1.0f;
    } else if (scale < 1.0f && scale > 0.1f) {
        pitch = 0.5f;
    } else if (scale < 0.1f) {
        pitch = scale;
    }
    // At exactly 0.1 the pitch keeps its previous value.
    onSlowMoClick.Invoke(pitch);
    if (_audioSource) _audioSource->SetPitch(pitch);
}

void GameController::SetGameType(int type) {
    if (type >= 0 && type <= 3) _gameType = static_cast<GameType>(type);
    onGameTypeChanged.Invoke();
}

}  // namespace game
