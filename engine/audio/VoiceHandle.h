#pragma once

// Names one playing voice of a Mixer. A handle outlives its voice safely: once the voice has ended,
// been stopped or been stolen, its slot's generation moves on and every call with the old handle is
// ignored (IsPlaying answers false). A default handle names no voice.

#include <cstdint>

namespace engine {

struct VoiceHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;

    bool IsValid() const { return generation != 0; }
    bool operator==(const VoiceHandle&) const = default;
};

}  // namespace engine
