/*
 * Takes over the sample buffer by move and asserts its format, so builds with NDEBUG check
 * nothing.
 */
#include "engine/audio/AudioClip.h"

#include <cassert>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : _name(std::move(name)), _samples(std::move(samples)), _channels(channels), _sampleRate(sampleRate) {
    assert(channels == 1 || channels == 2);
    assert(sampleRate > 0);
    // Reads the member because the parameter has been moved from.
    assert(_samples.size() % static_cast<size_t>(channels) == 0);
}

}  // namespace engine
