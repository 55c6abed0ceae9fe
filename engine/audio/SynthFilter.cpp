/*
 * Turns cutoff and Q into coefficients, then runs each sample through two stored states that a
 * cutoff change leaves untouched, so a sweep carries on without a restart.
 */
#include "engine/audio/SynthFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

SynthFilter::SynthFilter(float sampleRate, float cutoffHz, float resonance) : _sampleRate(sampleRate) {
    SetCutoff(cutoffHz, resonance);
}

void SynthFilter::SetCutoff(float cutoffHz, float resonance) {
    // The upper limit keeps the tangent's argument at 0.45 pi or less, short of its pole at 0.5
    // pi.
    const float cutoff = std::clamp(cutoffHz, 10.0f, 0.45f * _sampleRate);
    const float g = std::tan(std::numbers::pi_v<float> * cutoff / _sampleRate);
    _k = 1.0f / std::max(resonance, 0.1f);
    _a1 = 1.0f / (1.0f + g * (g + _k));
    _a2 = g * _a1;
    _a3 = g * _a2;
}

SynthFilter::Output SynthFilter::Process(float input) {
    const float v3 = input - _ic2;
    const float v1 = _a1 * _ic1 + _a2 * v3;
    const float v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
    _ic1 = 2.0f * v1 - _ic1;
    _ic2 = 2.0f * v2 - _ic2;
    return {v2, v1, input - _k * v1 - v2};
}

}  // namespace engine
