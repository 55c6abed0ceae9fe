#pragma once

// Where the mixer's output goes. A device pulls buffers from a Mixer that the caller owns and that
// must outlive the device. The game holds one device for the whole run.

namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // True while a real output pulls buffers on its own thread.
    virtual bool IsOutputting() const = 0;

    // Called once per frame by the main loop with the unscaled frame time in seconds. A device with
    // no output thread mixes and discards that much sound here, so one-shots still end on time (and
    // IsPlaying falls) in headless runs and on machines without a sound card.
    virtual void Update(double unscaledDeltaSeconds) = 0;

protected:
    AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
};

}  // namespace engine
