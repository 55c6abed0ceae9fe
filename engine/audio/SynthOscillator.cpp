/*
 * Produces sine, saw and square samples from one phase measured in cycles. Each waveform reads the
 * phase before advancing it, so a new frequency changes only the step to the next sample. Saw and
 * square also correct the samples beside their jumps.
 */
#include "engine/audio/SynthOscillator.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
// Smooths the step of a discontinuity at phase 0 over the two samples around it.
float PolyBlep(float phase, float increment) {
    if (increment <= 0.0f) return 0.0f;
    // With increment 0.1, phase 0.05 gives t = 0.5 and returns -0.25, while phase 0.95 gives t =
    // -0.5 and returns 0.25.
    if (phase < increment) {
        const float t = phase / increment;
        return t + t - t * t - 1.0f;
    }
    if (phase > 1.0f - increment) {
        const float t = (phase - 1.0f) / increment;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}
}  // namespace

SynthOscillator::SynthOscillator(float sampleRate, float phase) : _sampleRate(sampleRate), _phase(phase) {}

float SynthOscillator::Advance(float frequencyHz) {
    const float increment = frequencyHz / _sampleRate;
    _phase += increment;
    _phase -= std::floor(_phase);
    return increment;
}

float SynthOscillator::Sine(float frequencyHz) {
    const float value = std::sin(2.0f * std::numbers::pi_v<float> * _phase);
    Advance(frequencyHz);
    return value;
}

float SynthOscillator::Saw(float frequencyHz) {
    const float increment = std::fabs(frequencyHz) / _sampleRate;
    const float value = 2.0f * _phase - 1.0f - PolyBlep(_phase, increment);
    Advance(frequencyHz);
    return value;
}

float SynthOscillator::Square(float frequencyHz) {
    const float increment = std::fabs(frequencyHz) / _sampleRate;
    float value = _phase < 0.5f ? 1.0f : -1.0f;
    value += PolyBlep(_phase, increment);
    // The falling edge lies at phase 0.5; half a cycle's shift brings it to 0, where PolyBlep
    // expects a jump.
    float shifted = _phase + 0.5f;
    shifted -= std::floor(shifted);
    value -= PolyBlep(shifted, increment);
    Advance(frequencyHz);
    return value;
}

}  // namespace engine
