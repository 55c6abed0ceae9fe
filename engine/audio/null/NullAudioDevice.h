#pragma once

// An output with no thread and no sound: tests pull buffers by hand with Render, and the headless
// game calls Update each frame so the mixer's voices advance with game time.

#include <span>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class Mixer;

class NullAudioDevice final : public AudioDevice {
public:
    explicit NullAudioDevice(Mixer& mixer);

    bool IsOutputting() const override { return false; }
    // Mixes the elapsed time, at most one second per call, so a long stall costs no burst of work.
    void Update(double unscaledDeltaSeconds) override;

    // Mixes the next frames into `interleavedStereo`, exactly as a device thread would.
    void Render(std::span<float> interleavedStereo);

private:
    Mixer& _mixer;
    std::vector<float> _scratch;
    double _pendingFrames = 0.0;
};

}  // namespace engine
