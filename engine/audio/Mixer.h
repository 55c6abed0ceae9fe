#pragma once

// Mixes playing clips into interleaved float stereo. The game's main thread starts, stops and
// adjusts voices while the device's thread pulls buffers with Mix, so every public method takes one
// internal mutex; Mix holds it for the length of one buffer (about 45 us for 32 voices and 1024
// frames), so a call from the game waits at most that long. Nothing allocates after construction.
//
// Voices: at most `maxVoices` play at once. When all are busy, Play steals a voice by this rule:
// a voice already fading out after Stop, else the oldest one-shot, else the oldest loop. The stolen
// voice is cut at once and its handle goes stale.
//
// Gain changes (voice volume, listener volume, Stop) ramp over 5 ms so they never click. The sum
// then passes a peak limiter and a soft clipper with the same knee (0.8): below the knee the mix is
// exactly linear; above it, many explosions at once are squeezed under 1 instead of crackling.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceHandle.h"

namespace engine {

struct VoiceParams {
    float volume = 1.0f;
    // Playback speed: 2 plays an octave up in half the time. 0 holds the voice still.
    float pitch = 1.0f;
    bool loop = false;
};

class Mixer {
public:
    static constexpr int DefaultMaxVoices = 32;
    static constexpr float LimiterKnee = 0.8f;

    explicit Mixer(int sampleRate = AudioClip::DefaultSampleRate, int maxVoices = DefaultMaxVoices);

    // Starts `clip` from its beginning. The voice keeps the clip alive until the slot is reused or
    // stopped. An empty clip plays nothing and returns an invalid handle.
    VoiceHandle Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params = {});
    // Fades the voice out over 5 ms; IsPlaying is false at once.
    void Stop(VoiceHandle voice);
    void StopAll();

    // True from Play until a one-shot passes its end, Stop, or stealing.
    bool IsPlaying(VoiceHandle voice) const;
    void SetVolume(VoiceHandle voice, float volume);
    void SetPitch(VoiceHandle voice, float pitch);
    void SetLoop(VoiceHandle voice, bool loop);
    // Current position in the clip in seconds at the clip's own rate; 0 for a stale handle.
    double Position(VoiceHandle voice) const;

    // Master gain applied after the voices are summed: 0 mutes, 1 is full. It ramps like a voice's
    // volume, except that with no voice active it takes effect at once.
    void SetListenerVolume(float volume);
    float ListenerVolume() const;

    // Voices that are playing or still fading out.
    int ActiveVoiceCount() const;
    int MaxVoices() const { return static_cast<int>(_voices.size()); }
    int SampleRate() const { return _sampleRate; }

    // Overwrites `interleavedStereo` (left, right, left, ...; even length) with the next frames.
    void Mix(std::span<float> interleavedStereo);

private:
    enum class VoiceState : uint8_t { Free, Playing, Stopping };

    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;   // in clip frames
        double rateRatio = 1.0;  // clip frames per output frame at pitch 1
        float volume = 1.0f;
        float gain = 0.0f;  // the ramped gain actually applied
        float pitch = 1.0f;
        bool loop = false;
        VoiceState state = VoiceState::Free;
        uint32_t generation = 0;
        uint64_t startOrder = 0;
    };

    Voice* Find(VoiceHandle voice);
    const Voice* Find(VoiceHandle voice) const;
    size_t ChooseSlot() const;
    void MixVoice(Voice& voice, std::span<float> out);
    void Master(std::span<float> out);

    mutable std::mutex _mutex;
    std::vector<Voice> _voices;
    int _sampleRate;
    float _rampStep;
    float _listenerVolume = 1.0f;
    float _listenerGain = 1.0f;
    float _limiterEnvelope = 0.0f;
    float _limiterAttack;
    float _limiterRelease;
    uint64_t _nextStartOrder = 1;
};

}  // namespace engine
