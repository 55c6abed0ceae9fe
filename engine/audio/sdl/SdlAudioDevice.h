#pragma once

// The desktop output: the default SDL audio device at the mixer's rate, stereo float, pulling
// 1024-frame buffers on SDL's audio thread. When no device can be opened (CI machines have no sound
// card) the game carries on in silence: Open logs one warning and Update then advances the mixer
// like the null device does.

#include <cstdint>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/null/NullAudioDevice.h"

namespace engine {

class Mixer;

class SdlAudioDevice final : public AudioDevice {
public:
    explicit SdlAudioDevice(Mixer& mixer);
    // Closes the device; the audio thread has stopped calling the mixer when this returns.
    ~SdlAudioDevice() override;

    // Opens the device and starts pulling. Returns false, after one warning line, when none opens.
    bool Open();
    bool IsOutputting() const override { return _device != 0; }
    void Update(double unscaledDeltaSeconds) override;

private:
    static void Pull(void* mixer, uint8_t* stream, int bytes);

    Mixer& _mixer;
    NullAudioDevice _silence;
    uint32_t _device = 0;
};

}  // namespace engine
