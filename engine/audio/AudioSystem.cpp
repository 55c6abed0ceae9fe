#include "engine/audio/AudioSystem.h"

#include "engine/audio/null/NullAudioDevice.h"
#include "engine/audio/sdl/SdlAudioDevice.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
AudioSystem* gInstance = nullptr;
}

AudioSystem::AudioSystem(bool headless) : _mixer(std::make_unique<Mixer>()) {
    if (headless) {
        _device = std::make_unique<NullAudioDevice>(*_mixer);
    } else {
        auto sdl = std::make_unique<SdlAudioDevice>(*_mixer);
        (void)sdl->Open();  // on failure it has logged one warning and runs silent
        _device = std::move(sdl);
    }
    gInstance = this;
}

AudioSystem::~AudioSystem() {
    if (gInstance == this) gInstance = nullptr;
    _device.reset();  // the device thread stops before the mixer goes
}

AudioSystem* AudioSystem::Instance() { return gInstance; }

void AudioSystem::OnEndFrame() { _device->Update(Time::UnscaledDeltaTime()); }

}  // namespace engine
