/*
 * Keeps the clip and its settings on the component and drives one main voice through its handle.
 * Setters store first, so values set without an audio system still reach the next Play. One-shot
 * handles are dropped, so later setters and Stop cannot touch those voices.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

namespace {
Mixer* GetMixer() { return AudioSystem::Instance() ? &AudioSystem::Instance()->GetMixer() : nullptr; }
}  // namespace

void AudioSource::SetVolume(float volume) {
    // Clamped here because the mixer asserts on negative values.
    _volume = volume < 0.0f ? 0.0f : volume;
    if (Mixer* m = GetMixer()) m->SetVolume(_voice, _volume);
}

void AudioSource::SetPitch(float pitch) {
    _pitch = pitch < 0.0f ? 0.0f : pitch;
    if (Mixer* m = GetMixer()) m->SetPitch(_voice, _pitch);
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (Mixer* m = GetMixer()) m->SetLoop(_voice, loop);
}

void AudioSource::Play() {
    Mixer* m = GetMixer();
    if (!m || !_clip) return;
    // Must come first: the new handle overwrites the old one, and a looping voice could then no
    // longer be stopped from here.
    m->Stop(_voice);
    _voice = m->Play(_clip, {_volume, _pitch, _loop});
}

void AudioSource::Stop() {
    if (Mixer* m = GetMixer()) m->Stop(_voice);
    _voice = {};
}

bool AudioSource::IsPlaying() const {
    Mixer* m = GetMixer();
    return m && m->IsPlaying(_voice);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    Mixer* m = GetMixer();
    if (!m || !clip) return;
    m->Play(std::move(clip), {_volume * volumeScale, _pitch, false});
}

void AudioSource::OnEnable() {
    if (_playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
