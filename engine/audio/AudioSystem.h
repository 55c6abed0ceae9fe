#pragma once

// Owns the mixer and the output device and keeps them going every frame: a real device pulls
// sound on its own thread; the null device (headless) and a device that failed to open advance
// the mixer by the frame's real time so that sounds still end.

#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/core/System.h"

namespace engine {

class AudioSystem final : public System {
public:
    // With headless set, no device is opened (no sound, no warning).
    explicit AudioSystem(bool headless);
    ~AudioSystem() override;

    static AudioSystem* Instance();

    int Order() const override { return 200; }
    void OnEndFrame() override;

    Mixer& GetMixer() { return *_mixer; }

private:
    std::unique_ptr<Mixer> _mixer;
    std::unique_ptr<AudioDevice> _device;
};

}  // namespace engine
