#pragma once

// Names one playing voice of a Mixer. A handle outlives its voice safely: once the voice has ended,
// been stopped or been stolen, every call with the handle is ignored and IsPlaying answers false,
// even after the slot plays a new voice, because each reuse of a slot moves its generation on.
// A default handle names no voice.

#include <cstdint>

namespace engine {

struct VoiceHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;

    bool IsValid() const { return generation != 0; }
    bool operator==(const VoiceHandle&) const = default;
};

}  // namespace engine
