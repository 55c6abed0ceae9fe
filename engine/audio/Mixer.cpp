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
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

// Identity up to the knee, then a tanh shoulder that meets it with slope 1 and never reaches 1.
float SoftClip(float x) {
    const float magnitude = std::fabs(x);
    if (magnitude <= Mixer::LimiterKnee) return x;
    constexpr float headroom = 1.0f - Mixer::LimiterKnee;
    const float shaped =
        Mixer::LimiterKnee + headroom * std::tanh((magnitude - Mixer::LimiterKnee) / headroom);
    return std::copysign(shaped, x);
}
}  // namespace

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
    voice.position = 0.0;
    voice.rateRatio = rateRatio;
    voice.volume = params.volume;
    voice.gain = params.volume;
    voice.pitch = params.pitch;
    voice.loop = params.loop;
    voice.state = VoiceState::Playing;
    if (++voice.generation == 0) voice.generation = 1;
    voice.startOrder = _nextStartOrder++;
    const VoiceHandle handle{static_cast<uint32_t>(slot), voice.generation};
    lock.unlock();
    return handle;
}

size_t Mixer::ChooseSlot() const {
    size_t best = _voices.size();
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
    if (voice.generation != handle.generation || voice.state != VoiceState::Playing) return nullptr;
    return &voice;
}

const Mixer::Voice* Mixer::Find(VoiceHandle handle) const {
    return const_cast<Mixer*>(this)->Find(handle);
}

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
    return voice ? voice->position / voice->clip->SampleRate() : 0.0;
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
    Master(out);
}

void Mixer::MixVoice(Voice& voice, std::span<float> out) {
    const AudioClip& clip = *voice.clip;
    const float* data = clip.Samples().data();
    const size_t frames = clip.FrameCount();
    const auto length = static_cast<double>(frames);
    const bool stereo = clip.Channels() == 2;
    const double step = voice.rateRatio * voice.pitch;
    const float target = voice.state == VoiceState::Stopping ? 0.0f : voice.volume;
    const size_t outFrames = out.size() / 2;
    double position = voice.position;
    float gain = voice.gain;
    for (size_t i = 0; i < outFrames; ++i) {
        if (position >= length) {
            voice.state = VoiceState::Free;
            break;
        }
        if (gain != target) {
            gain = MoveTowards(gain, target, _rampStep);
        } else if (voice.state == VoiceState::Stopping) {
            voice.state = VoiceState::Free;
            break;
        }
        const auto index = static_cast<size_t>(position);
        const auto fraction = static_cast<float>(position - static_cast<double>(index));
        // Past the last frame a loop reads its first frame; a one-shot reads silence.
        const size_t next = index + 1 < frames ? index + 1 : 0;
        const bool hasNext = index + 1 < frames || voice.loop;
        if (stereo) {
            const float l0 = data[2 * index];
            const float r0 = data[2 * index + 1];
            const float l1 = hasNext ? data[2 * next] : 0.0f;
            const float r1 = hasNext ? data[2 * next + 1] : 0.0f;
            out[2 * i] += (l0 + (l1 - l0) * fraction) * gain;
            out[2 * i + 1] += (r0 + (r1 - r0) * fraction) * gain;
        } else {
            const float s0 = data[index];
            const float s1 = hasNext ? data[next] : 0.0f;
            const float s = (s0 + (s1 - s0) * fraction) * gain;
            out[2 * i] += s;
            out[2 * i + 1] += s;
        }
        position += step;
        if (voice.loop && position >= length) position = std::fmod(position, length);
    }
    voice.position = position;
    voice.gain = gain;
}

void Mixer::Master(std::span<float> out) {
    const size_t frames = out.size() / 2;
    for (size_t i = 0; i < frames; ++i) {
        _listenerGain = MoveTowards(_listenerGain, _listenerVolume, _rampStep);
        float left = out[2 * i] * _listenerGain;
        float right = out[2 * i + 1] * _listenerGain;
        const float peak = std::max(std::fabs(left), std::fabs(right));
        if (peak > _limiterEnvelope) {
            _limiterEnvelope += (peak - _limiterEnvelope) * _limiterAttack;
        } else {
            _limiterEnvelope = peak + (_limiterEnvelope - peak) * _limiterRelease;
            // Flushed before it decays into denormals, which are slow on every desktop CPU.
            if (_limiterEnvelope < 1e-6f) _limiterEnvelope = 0.0f;
        }
        if (_limiterEnvelope > LimiterKnee) {
            const float reduction = LimiterKnee / _limiterEnvelope;
            left *= reduction;
            right *= reduction;
        }
        out[2 * i] = SoftClip(left);
        out[2 * i + 1] = SoftClip(right);
    }
}

}  // namespace engine
