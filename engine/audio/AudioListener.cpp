/*
 * Passes the master volume to the mixer; without an audio system, writes are dropped and reads
 * give 1.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioListener::SetVolume(float volume) {
    if (AudioSystem* a = AudioSystem::Instance()) a->GetMixer().SetListenerVolume(volume);
}

float AudioListener::Volume() {
    AudioSystem* a = AudioSystem::Instance();
    return a ? a->GetMixer().ListenerVolume() : 1.0f;
}

}  // namespace engine
