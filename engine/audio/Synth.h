#pragma once

// The game's sound generators. There are no sound files: every clip is built here from a small
// parameter struct. Generators are deterministic (the same parameters and seed give the same
// samples, bit for bit), return mono clips normalised so the peak equals `gain` (never above 1),
// and one-shots start and end at silence. The loop generators (Beam, Hum, Alarm) return clips
// whose last sample runs into the first as smoothly as any two neighbours, so a looping voice
// never clicks at the seam.
//
// Durations are in seconds, frequencies in Hz; brightness, crackle and the like are 0..1.

#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// Filtered noise with a low rumble: missiles, planet blasts, debris.
struct ExplosionParams {
    float duration = 2.0f;
    float rumbleFrequency = 45.0f;
    float brightness = 0.5f;  // how long the high hiss lasts before the noise darkens
    float crackle = 0.3f;     // density of the sparse pops in the tail
    float attack = 0.006f;
    float gain = 0.9f;
    uint32_t seed = 1;
};

// A one-shot laser: detuned saws (and a square an octave down) sweeping from start to end.
struct LaserParams {
    float duration = 0.25f;
    float startFrequency = 1800.0f;
    float endFrequency = 250.0f;
    float detuneCents = 15.0f;
    float squareMix = 0.35f;
    float vibratoRate = 40.0f;
    float vibratoDepth = 0.25f;  // semitones
    float brightness = 0.6f;
    float gain = 0.8f;
    uint32_t seed = 1;
};

// A loopable beam hum: detuned saw/square drone with vibrato, a throb and a little hiss. The loop
// length is `loopDuration`; tone rates are rounded to whole cycles per loop so the seam is seamless.
struct BeamParams {
    float loopDuration = 1.0f;
    float frequency = 110.0f;
    float detuneCents = 10.0f;
    float squareMix = 0.3f;
    float vibratoRate = 6.0f;
    float vibratoDepth = 0.15f;  // semitones
    float pulse = 0.25f;         // depth of the amplitude throb
    float pulseRate = 12.0f;
    float noise = 0.15f;
    float brightness = 0.5f;
    float gain = 0.7f;
    uint32_t seed = 1;
};

// An electric zap: a buzzing square that jumps about and glides down, flickering out.
struct ZapParams {
    float duration = 0.3f;
    float frequency = 500.0f;
    float jitter = 0.5f;  // size of the random pitch jumps, in octaves
    float brightness = 0.7f;
    float gain = 0.8f;
    uint32_t seed = 1;
};

// A short UI click: a falling ping with a tick of noise on top.
struct ClickParams {
    float duration = 0.03f;
    float frequency = 2000.0f;
    float brightness = 0.5f;
    float gain = 0.6f;
    uint32_t seed = 1;
};

// A loopable low drone: harmonics of `frequency` with a slow wobble.
struct HumParams {
    float loopDuration = 2.0f;
    float frequency = 55.0f;
    float brightness = 0.3f;
    float wobble = 0.2f;
    float noise = 0.05f;
    float gain = 0.6f;
    uint32_t seed = 1;
};

// A loopable two-tone alarm; one loop holds `cycles` low-high pairs of `toneDuration` each.
struct AlarmParams {
    float lowFrequency = 650.0f;
    float highFrequency = 900.0f;
    float toneDuration = 0.3f;
    int cycles = 1;
    float brightness = 0.5f;
    float gain = 0.7f;
};

// A heavy impact: a thump that drops in pitch, a knock and a burst of dirt noise.
struct ImpactParams {
    float duration = 0.4f;
    float frequency = 80.0f;
    float brightness = 0.4f;
    float gain = 0.9f;
    uint32_t seed = 1;
};

// Air rushing past: band-passed noise whose centre rises and falls with the swell.
struct WhooshParams {
    float duration = 0.8f;
    float frequency = 700.0f;
    float sweep = 1.0f;  // how far the centre moves, in octaves
    float brightness = 0.5f;
    float gain = 0.7f;
    uint32_t seed = 1;
};

class Synth {
public:
    static AudioClip Explosion(std::string name, const ExplosionParams& params,
                               int sampleRate = AudioClip::DefaultSampleRate);
    static AudioClip Laser(std::string name, const LaserParams& params,
                           int sampleRate = AudioClip::DefaultSampleRate);
    static AudioClip Beam(std::string name, const BeamParams& params,
                          int sampleRate = AudioClip::DefaultSampleRate);
    static AudioClip Zap(std::string name, const ZapParams& params,
                         int sampleRate = AudioClip::DefaultSampleRate);
    static AudioClip Click(std::string name, const ClickParams& params,
                           int sampleRate = AudioClip::DefaultSampleRate);
    static AudioClip Hum(std::string name, const HumParams& params,
                         int sampleRate = AudioClip::DefaultSampleRate);
    static AudioClip Alarm(std::string name, const AlarmParams& params,
                           int sampleRate = AudioClip::DefaultSampleRate);
    static AudioClip Impact(std::string name, const ImpactParams& params,
                            int sampleRate = AudioClip::DefaultSampleRate);
    static AudioClip Whoosh(std::string name, const WhooshParams& params,
                            int sampleRate = AudioClip::DefaultSampleRate);
};

}  // namespace engine
