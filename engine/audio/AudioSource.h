#pragma once

// Plays clips from a game object: one main clip (Play / Stop, optionally looping, with volume and
// pitch that follow changes while it plays) and any number of one-shots on top.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceHandle.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource final : public Component {
public:
    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<const AudioClip> clip) { _clip = std::move(clip); }
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    // Starts the clip from the beginning (restarting it if it plays).
    void Play();
    void Stop();
    bool IsPlaying() const;
    // A fire-and-forget copy of clip at this source's pitch, scaled in volume.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<const AudioClip> _clip;
    VoiceHandle _voice;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    bool _playOnAwake = false;
};

}  // namespace engine
