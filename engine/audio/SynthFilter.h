#pragma once

// A state-variable filter (trapezoidal, so it stays stable while the cutoff sweeps every sample).
// One call gives the low-, band- and high-pass outputs of the same input sample.

namespace engine {

class SynthFilter {
public:
    struct Output {
        float low;
        float band;
        float high;
    };

    SynthFilter(float sampleRate, float cutoffHz, float resonance = 0.707f);

    // Cutoff is clamped to [10 Hz, 0.45 x sample rate]; resonance is Q (0.5 gentle, 4 sharp).
    void SetCutoff(float cutoffHz, float resonance = 0.707f);
    Output Process(float input);

private:
    float _sampleRate;
    float _k = 0.0f;
    float _a1 = 0.0f;
    float _a2 = 0.0f;
    float _a3 = 0.0f;
    float _ic1 = 0.0f;
    float _ic2 = 0.0f;
};

}  // namespace engine
