/*
 * Sums the active voices into a stereo buffer, then applies master gain, a peak limiter and a soft
 * clipper. The control methods change fields of a voice slot under the mutex; the sound follows at
 * the next Mix, where MixVoice ramps the gain towards its target and advances a fixed-point
 * position with 32 fraction bits. Play makes a slot Playing, Stop makes it Stopping, and MixVoice
 * alone returns it to Free. Handles carry the slot's generation, so one kept after the slot is
 * reused finds nothing. The private helpers expect the lock to be held already.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace engine {

namespace {
constexpr double RampSeconds = 0.005;
constexpr double LimiterAttackSeconds = 0.001;
constexpr double LimiterReleaseSeconds = 0.15;

float MoveTowards(float value, float target, float step) {
    // The clamp lands exactly on the target, which lets callers compare gain and target with ==;
    // without it the gain would step back and forth around the target.
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

constexpr int FractionBits = 32;
constexpr uint64_t FractionMask = (uint64_t{1} << FractionBits) - 1;
constexpr float FixedOne = 4294967296.0f;

// Adds `frames` interpolated frames at a steady gain; every frame read lies inside the clip.
template <int Channels>
void MixRun(const float* data, uint64_t& position, uint64_t step, float gain, float* out, size_t frames) {
    for (size_t i = 0; i < frames; ++i) {
        const auto index = static_cast<size_t>(position >> FractionBits) * Channels;
        const float fraction = static_cast<float>(position & FractionMask) * (1.0f / FixedOne);
        const float left = data[index] + (data[index + Channels] - data[index]) * fraction;
        const float right =
            Channels == 2 ? data[index + 1] + (data[index + 3] - data[index + 1]) * fraction : left;
        out[2 * i] += left * gain;
        out[2 * i + 1] += right * gain;
        position += step;
    }
}

// Identity up to the knee, then a tanh shoulder that meets it with slope 1 and never reaches 1.
float SoftClip(float x) {
    const float magnitude = std::fabs(x);
    if (magnitude <= Mixer::LimiterKnee) return x;
    // An input of 1.0 comes out as 0.8 + 0.2 * tanh(1), about 0.952.
    constexpr float headroom = 1.0f - Mixer::LimiterKnee;
    const float shaped =
        Mixer::LimiterKnee + headroom * std::tanh((magnitude - Mixer::LimiterKnee) / headroom);
    return std::copysign(shaped, x);
}
}  // namespace

// At 48000 Hz the ramp step is 1/240 per frame, so a swing from 0 to 1 takes about 240 frames and
// half a swing takes half as long. The attack coefficient is then about 0.021 and the release
// factor about 0.99986.
Mixer::Mixer(int sampleRate, int maxVoices)
    : _voices(static_cast<size_t>(maxVoices)),
      _sampleRate(sampleRate),
      _rampStep(static_cast<float>(1.0 / (RampSeconds * sampleRate))),
      _limiterAttack(static_cast<float>(1.0 - std::exp(-1.0 / (LimiterAttackSeconds * sampleRate)))),
      _limiterRelease(static_cast<float>(std::exp(-1.0 / (LimiterReleaseSeconds * sampleRate)))) {
    assert(sampleRate > 0);
    assert(maxVoices > 0);
}

VoiceHandle Mixer::Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
    assert(clip);
    assert(params.volume >= 0.0f && params.pitch >= 0.0f);
    if (clip->IsEmpty()) return {};
    const double rateRatio = static_cast<double>(clip->SampleRate()) / _sampleRate;
    std::unique_lock lock(_mutex);
    const size_t slot = ChooseSlot();
    Voice& voice = _voices[slot];
    // The slot's previous clip is released after the lock, so the device thread never waits on a free.
    std::swap(voice.clip, clip);
    voice.position = 0;
    voice.rateRatio = rateRatio;
    voice.volume = params.volume;
    // Gain starts at its target, so a new sound keeps its own attack instead of fading in.
    voice.gain = params.volume;
    voice.pitch = params.pitch;
    voice.loop = params.loop;
    voice.state = VoiceState::Playing;
    // Makes handles to the slot's previous voice stale. Wrapping skips 0, the generation of a slot
    // that has never played.
    if (++voice.generation == 0) voice.generation = 1;
    voice.startOrder = _nextStartOrder++;
    const VoiceHandle handle{static_cast<uint32_t>(slot), voice.generation};
    lock.unlock();
    return handle;
}

size_t Mixer::ChooseSlot() const {
    size_t best = _voices.size();
    // Real ranks are below 3, so the first busy voice is taken before _voices[best] could be read
    // with best out of range.
    int bestRank = 3;
    for (size_t i = 0; i < _voices.size(); ++i) {
        const Voice& voice = _voices[i];
        if (voice.state == VoiceState::Free) return i;
        // Rank 0: fading out, 1: one-shot, 2: loop; the oldest of the lowest rank is stolen.
        const int rank = voice.state == VoiceState::Stopping ? 0 : (voice.loop ? 2 : 1);
        if (rank < bestRank || (rank == bestRank && voice.startOrder < _voices[best].startOrder)) {
            best = i;
            bestRank = rank;
        }
    }
    return best;
}

Mixer::Voice* Mixer::Find(VoiceHandle handle) {
    if (!handle.IsValid() || handle.slot >= _voices.size()) return nullptr;
    Voice& voice = _voices[handle.slot];
    // A Stopping voice counts as gone: after Stop, no setter can bring it back or alter its fade.
    if (voice.generation != handle.generation || voice.state != VoiceState::Playing) return nullptr;
    return &voice;
}

const Mixer::Voice* Mixer::Find(VoiceHandle handle) const { return const_cast<Mixer*>(this)->Find(handle); }

void Mixer::Stop(VoiceHandle handle) {
    std::lock_guard lock(_mutex);
    if (Voice* voice = Find(handle)) voice->state = VoiceState::Stopping;
}

void Mixer::StopAll() {
    std::lock_guard lock(_mutex);
    for (Voice& voice : _voices) {
        if (voice.state == VoiceState::Playing) voice.state = VoiceState::Stopping;
    }
}

bool Mixer::IsPlaying(VoiceHandle handle) const {
    std::lock_guard lock(_mutex);
    return Find(handle) != nullptr;
}

void Mixer::SetVolume(VoiceHandle handle, float volume) {
    assert(volume >= 0.0f);
    std::lock_guard lock(_mutex);
    if (Voice* voice = Find(handle)) voice->volume = volume;
}

void Mixer::SetPitch(VoiceHandle handle, float pitch) {
    assert(pitch >= 0.0f);
    std::lock_guard lock(_mutex);
    if (Voice* voice = Find(handle)) voice->pitch = pitch;
}

void Mixer::SetLoop(VoiceHandle handle, bool loop) {
    std::lock_guard lock(_mutex);
    if (Voice* voice = Find(handle)) voice->loop = loop;
}

double Mixer::Position(VoiceHandle handle) const {
    std::lock_guard lock(_mutex);
    const Voice* voice = Find(handle);
    // Removes the fixed-point scale, then divides by the clip's rate: 24000 frames into a 48000 Hz
    // clip reads 0.5 seconds, whatever the pitch.
    return voice ? static_cast<double>(voice->position) / FixedOne / voice->clip->SampleRate() : 0.0;
}

void Mixer::SetListenerVolume(float volume) {
    assert(volume >= 0.0f);
    std::lock_guard lock(_mutex);
    _listenerVolume = volume;
    // With nothing sounding there is no click to smooth: a mute set before play is silent at once.
    const bool silent = std::all_of(_voices.begin(), _voices.end(),
                                    [](const Voice& v) { return v.state == VoiceState::Free; });
    if (silent) _listenerGain = volume;
}

float Mixer::ListenerVolume() const {
    std::lock_guard lock(_mutex);
    return _listenerVolume;
}

int Mixer::ActiveVoiceCount() const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(),
                                          [](const Voice& v) { return v.state != VoiceState::Free; }));
}

void Mixer::Mix(std::span<float> out) {
    assert(out.size() % 2 == 0);
    std::fill(out.begin(), out.end(), 0.0f);
    std::lock_guard lock(_mutex);
    for (Voice& voice : _voices) {
        if (voice.state != VoiceState::Free) MixVoice(voice, out);
    }
    // Runs even with no active voice, so the listener ramp and the limiter's release keep moving
    // through silence.
    Master(out);
}

void Mixer::MixVoice(Voice& voice, std::span<float> out) {
    const AudioClip& clip = *voice.clip;
    const float* data = clip.Samples().data();
    const size_t frames = clip.FrameCount();
    // Play refuses empty clips, so frames is at least 1; with 0, frames - 1 would wrap and the
    // modulo below would divide by zero.
    const uint64_t end = static_cast<uint64_t>(frames) << FractionBits;
    // Frames before this position interpolate inside the clip; from it on, towards frame 0 or silence.
    const uint64_t lastInside = static_cast<uint64_t>(frames - 1) << FractionBits;
    const bool stereo = clip.Channels() == 2;
    // A 24000 Hz clip on a 48000 Hz mixer at pitch 1.5 advances 0.5 * 1.5 = 0.75 clip frames per
    // output frame.
    const auto step = static_cast<uint64_t>(std::llround(voice.rateRatio * voice.pitch * FixedOne));
    const float target = voice.state == VoiceState::Stopping ? 0.0f : voice.volume;
    const float rampStep = _rampStep;
    const bool loop = voice.loop;
    const size_t outFrames = out.size() / 2;
    uint64_t position = voice.position;
    float gain = voice.gain;
    float* output = out.data();
    size_t i = 0;
    while (i < outFrames) {
        // Tested before a frame is mixed, so a one-shot whose last frame exactly fills the buffer
        // stays active until the next Mix.
        if (position >= end) {
            if (!loop) {
                // The freed slot keeps its clip until Play swaps it out, so the clip's memory is
                // not released on the mixing thread.
                voice.state = VoiceState::Free;
                break;
            }
            // The modulo keeps the overshoot, so loops stay in time: in a 100-frame clip 100.25
            // becomes 0.25, and a step longer than the clip still lands inside it.
            position %= end;
        }
        if (gain == target) {
            if (voice.state == VoiceState::Stopping) {
                voice.state = VoiceState::Free;
                break;
            }
            // The common case, free of per-frame checks: a steady gain and no clip end in reach.
            if (position < lastInside) {
                // Rounds up to count the output frames that start before lastInside: with 3 clip
                // frames left and a step of 0.75, positions 0, 0.75, 1.5 and 2.25 make a run of 4.
                // A step of 0 never gets there and would divide by zero.
                const uint64_t reach = step == 0 ? outFrames : (lastInside - position + step - 1) / step;
                const size_t run = static_cast<size_t>(std::min<uint64_t>(reach, outFrames - i));
                if (stereo) {
                    MixRun<2>(data, position, step, gain, output + 2 * i, run);
                } else {
                    MixRun<1>(data, position, step, gain, output + 2 * i, run);
                }
                i += run;
                continue;
            }
        } else {
            gain = MoveTowards(gain, target, rampStep);
        }
        const auto index = static_cast<size_t>(position >> FractionBits);
        const float fraction = static_cast<float>(position & FractionMask) * (1.0f / FixedOne);
        // Past the last frame a loop reads its first frame; a one-shot reads silence.
        const size_t next = index + 1 < frames ? index + 1 : 0;
        const bool hasNext = index + 1 < frames || loop;
        const int channels = stereo ? 2 : 1;
        for (int c = 0; c < 2; ++c) {
            const int channel = c < channels ? c : 0;
            const float s0 = data[static_cast<size_t>(channels) * index + static_cast<size_t>(channel)];
            const float s1 =
                hasNext ? data[static_cast<size_t>(channels) * next + static_cast<size_t>(channel)] : 0.0f;
            output[2 * i + static_cast<size_t>(c)] += (s0 + (s1 - s0) * fraction) * gain;
        }
        position += step;
        ++i;
    }
    voice.position = position;
    voice.gain = gain;
}

void Mixer::Master(std::span<float> out) {
    // Locals, not members: the compiler cannot prove the output never aliases them.
    const size_t frames = out.size() / 2;
    const float volume = _listenerVolume;
    const float rampStep = _rampStep;
    const float attack = _limiterAttack;
    const float release = _limiterRelease;
    float gain = _listenerGain;
    float envelope = _limiterEnvelope;
    for (size_t i = 0; i < frames; ++i) {
        if (gain != volume) gain = MoveTowards(gain, volume, rampStep);
        float left = out[2 * i] * gain;
        float right = out[2 * i + 1] * gain;
        // One peak for both channels gives them the same reduction, so limiting does not shift the
        // stereo balance.
        const float peak = std::max(std::fabs(left), std::fabs(right));
        if (peak > envelope) {
            // The envelope needs about a millisecond to follow a rise; peaks that slip through
            // meanwhile are bent down by SoftClip.
            envelope += (peak - envelope) * attack;
        } else {
            envelope = peak + (envelope - peak) * release;
            // Flushed before it decays into denormals, which are slow on every desktop CPU.
            if (envelope < 1e-6f) envelope = 0.0f;
        }
        if (envelope > LimiterKnee) {
            // An envelope of 1.6 halves both channels, which brings a steady peak of 1.6 back to
            // the knee.
            const float reduction = LimiterKnee / envelope;
            left *= reduction;
            right *= reduction;
        }
        out[2 * i] = SoftClip(left);
        out[2 * i + 1] = SoftClip(right);
    }
    _listenerGain = gain;
    _limiterEnvelope = envelope;
}

}  // namespace engine
