#pragma once

// A phase accumulator with band-limited waveforms (polyBLEP saw and square), so bright tones do not
// alias into whistles. Each call returns the current sample and advances by one sample at the given
// frequency, which may change every sample (sweeps, vibrato) without a phase jump.

namespace engine {

class SynthOscillator {
public:
    // `phase` in cycles, [0, 1).
    explicit SynthOscillator(float sampleRate, float phase = 0.0f);

    float Sine(float frequencyHz);
    float Saw(float frequencyHz);
    float Square(float frequencyHz);
    float Phase() const { return _phase; }

private:
    float Advance(float frequencyHz);

    float _sampleRate;
    float _phase;
};

}  // namespace engine
