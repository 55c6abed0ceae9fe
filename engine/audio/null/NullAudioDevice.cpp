#include "engine/audio/null/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Mixer.h"

namespace engine {

namespace {
constexpr size_t ChunkFrames = 1024;
constexpr double MaxUpdateSeconds = 1.0;
}  // namespace

NullAudioDevice::NullAudioDevice(Mixer& mixer) : _mixer(mixer), _scratch(2 * ChunkFrames) {}

void NullAudioDevice::Update(double unscaledDeltaSeconds) {
    // Fractions of a frame carry over, so many short frames add up to the right length of sound.
    _pendingFrames += std::clamp(unscaledDeltaSeconds, 0.0, MaxUpdateSeconds) * _mixer.SampleRate();
    auto frames = static_cast<size_t>(std::floor(_pendingFrames));
    _pendingFrames -= static_cast<double>(frames);
    while (frames > 0) {
        const size_t chunk = std::min(frames, ChunkFrames);
        _mixer.Mix(std::span<float>(_scratch.data(), 2 * chunk));
        frames -= chunk;
    }
}

void NullAudioDevice::Render(std::span<float> interleavedStereo) { _mixer.Mix(interleavedStereo); }

}  // namespace engine
