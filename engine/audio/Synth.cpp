/*
 * Generates sound effects as mono clips from oscillators, filtered noise and decay envelopes.
 * One-shot recipes fill a sample vector and hand it to FinishOneShot, which fades the ends and
 * sets the peak; Beam, Hum and Alarm pass a per-sample function to RenderLoop, which joins the end
 * to the start. Those three first round their periodic rates to whole cycles per loop or tone. A
 * recipe that uses randomness takes all its draws from one seeded generator, so adding or
 * reordering a draw changes the values that later ones get.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/audio/SynthFilter.h"
#include "engine/audio/SynthOscillator.h"
#include "engine/audio/SynthRandom.h"

namespace engine {

namespace {
constexpr float Pi = std::numbers::pi_v<float>;
constexpr float TwoPi = 2.0f * Pi;

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// At least 1, so recipes can divide by the duration: 0.1 s at 48000 Hz gives 4800 frames, and a
// negative length gives 1.
size_t FrameCount(float seconds, int sampleRate) {
    return std::max<size_t>(1, static_cast<size_t>(std::lround(std::max(seconds, 0.0f) * sampleRate)));
}

// Linear rise from 0 over `attack` seconds, then 1.
float Rise(float t, float attack) { return t < attack ? t / attack : 1.0f; }

// Rounds a rate to a whole number of cycles per loop (at least one), so it repeats exactly.
float WholeCycles(float frequency, float loopSeconds) {
    // 110.3 Hz over a 2 s loop is 220.6 cycles, rounded to 221, so the result is 110.5 Hz. A rate
    // of 0 becomes one cycle per loop, here 0.5 Hz.
    return std::max(1.0f, std::round(frequency * loopSeconds)) / loopSeconds;
}

float Cents(float cents) { return std::exp2(cents / 1200.0f); }

// Scales the peak to `gain` (clamped to 1) so every clip uses the same headroom.
void Normalise(std::vector<float>& samples, float gain) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    if (peak <= 0.0f) return;
    const float scale = std::clamp(gain, 0.0f, 1.0f) / peak;
    for (float& s : samples) s *= scale;
}

// Raised-cosine fades at both ends: whatever the envelope did, a one-shot starts and ends at zero.
void FadeEnds(std::vector<float>& samples, int sampleRate) {
    // At 48000 Hz the fades are 24 and 240 samples long. The quarter limit keeps them from
    // overlapping in a tiny clip; below 4 samples there is no fade at all.
    const size_t fadeIn = std::min(samples.size() / 4, static_cast<size_t>(sampleRate / 2000));
    const size_t fadeOut = std::min(samples.size() / 4, static_cast<size_t>(sampleRate / 200));
    for (size_t i = 0; i < fadeIn; ++i) {
        samples[i] *= 0.5f - 0.5f * std::cos(Pi * static_cast<float>(i) / static_cast<float>(fadeIn));
    }
    for (size_t i = 0; i < fadeOut; ++i) {
        const float w = 0.5f - 0.5f * std::cos(Pi * static_cast<float>(i) / static_cast<float>(fadeOut));
        samples[samples.size() - 1 - i] *= w;
    }
}

AudioClip FinishOneShot(std::string name, std::vector<float> samples, float gain, int sampleRate) {
    // Fading comes first because it can lower the peak; Normalise then measures what is left, and
    // scaling keeps the zeroed ends at zero.
    FadeEnds(samples, sampleRate);
    Normalise(samples, gain);
    return AudioClip(std::move(name), std::move(samples), 1, sampleRate);
}

// Renders `next` (called once per sample, in order) for a warm-up, one loop and a crossfade tail,
// then folds the tail over the loop's start. The loop's first sample is then the sample that followed
// its last one in the raw render, so the seam is as smooth as the signal itself; the warm-up lets
// filters settle so the start holds no transient.
template <typename Next>
AudioClip RenderLoop(std::string name, float loopSeconds, float gain, int sampleRate, Next&& next) {
    const size_t loop = FrameCount(loopSeconds, sampleRate);
    // At 48000 Hz a 1 s loop renders 2400 warm-up, 48000 loop and 2400 tail samples.
    const size_t fade = std::min(loop / 4, static_cast<size_t>(sampleRate / 20));
    const size_t warmUp = static_cast<size_t>(sampleRate / 20);
    std::vector<float> raw(warmUp + loop + fade);
    for (size_t i = 0; i < raw.size(); ++i) {
        // Time 0 is the loop's first sample, so next sees negative times during the warm-up. The
        // subtraction is done in double because a size_t difference would wrap there.
        raw[i] = next(static_cast<float>(static_cast<double>(i) - static_cast<double>(warmUp)) /
                      static_cast<float>(sampleRate));
    }
    std::vector<float> samples(raw.begin() + static_cast<std::ptrdiff_t>(warmUp),
                               raw.begin() + static_cast<std::ptrdiff_t>(warmUp + loop));
    for (size_t i = 0; i < fade; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fade);
        // The weights add up to 1, so parts that repeat exactly every loop pass unchanged; noise
        // and other parts that do not repeat are blended.
        samples[i] = samples[i] * w + raw[warmUp + loop + i] * (1.0f - w);
    }
    Normalise(samples, gain);
    return AudioClip(std::move(name), std::move(samples), 1, sampleRate);
}
}  // namespace

AudioClip Synth::Explosion(std::string name, const ExplosionParams& p, int sampleRate) {
    const auto rate = static_cast<float>(sampleRate);
    const size_t frames = FrameCount(p.duration, sampleRate);
    const float duration = static_cast<float>(frames) / rate;
    // The floor keeps a short ramp when attack is 0; the one below keeps decay positive and finite
    // when attack reaches the clip's length.
    const float attack = std::max(p.attack, 0.0005f);
    // e^-6.9 is -60 dB: the body has died away when the clip ends; the rumble decays more slowly.
    const float decay = 6.9f / std::max(duration - attack, 0.01f);
    SynthRandom random(p.seed);
    SynthFilter body(rate, 4000.0f);
    SynthFilter rumbleFilter(rate, p.rumbleFrequency * 2.5f);
    SynthFilter crackleFilter(rate, 3000.0f, 0.9f);
    SynthOscillator rumbleTone(rate, random.NextFloat());
    float brown = 0.0f;
    float grain = 0.0f;
    float grainDecay = 0.0f;
    std::vector<float> samples(frames);
    for (size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / rate;
        const float u = t / duration;
        const float held = std::max(t - attack, 0.0f);
        const float rise = Rise(t, attack);
        const float bodyEnvelope = rise * std::exp(-decay * held);
        // 0.55 * 6.9 is about 3.8, so the rumble envelope ends near -33 dB and the closing fade
        // takes it to zero.
        const float rumbleEnvelope = rise * std::exp(-0.55f * decay * held);

        // Darkens as the clip runs: at brightness 1 the cutoff falls from 7120 Hz to about 469 Hz.
        body.SetCutoff(Lerp(400.0f, 7000.0f, p.brightness) * std::exp(-3.0f * u) + 120.0f, 0.8f);
        const float hiss = body.Process(random.NextSigned()).low;

        // A leaky sum of noise: the 0.995 factor pulls it back towards zero, so it cannot wander
        // off as a plain running sum could.
        brown = 0.995f * brown + 0.05f * random.NextSigned();
        const float rumble = 3.0f * rumbleFilter.Process(brown).low +
                             0.4f * rumbleTone.Sine(p.rumbleFrequency * (1.0f - 0.35f * u));

        // Pops thin out towards the end, as burning debris settles.
        const float popChance = p.crackle * 0.003f * (1.0f - u) * (1.0f - u);
        // At crackle 1 the threshold is 0.003 at the start and 0.00075 halfway. A new pop replaces
        // the grain that is still dying away.
        if (random.NextFloat() < popChance) {
            grain = 0.4f + 0.6f * random.NextFloat();
            grainDecay = std::exp(-1.0f / (rate * (0.0005f + 0.002f * random.NextFloat())));
        }
        const float pop = crackleFilter.Process(random.NextSigned() * grain).band;
        grain *= grainDecay;

        // Pops follow the rise but neither decay, so late ones are not quietened along with the
        // body.
        samples[i] = bodyEnvelope * hiss + rumbleEnvelope * rumble + 1.5f * p.crackle * pop * rise;
    }
    return FinishOneShot(std::move(name), std::move(samples), p.gain, sampleRate);
}

AudioClip Synth::Laser(std::string name, const LaserParams& p, int sampleRate) {
    const auto rate = static_cast<float>(sampleRate);
    const size_t frames = FrameCount(p.duration, sampleRate);
    const float duration = static_cast<float>(frames) / rate;
    SynthRandom random(p.seed);
    SynthOscillator sawUp(rate, random.NextFloat());
    SynthOscillator sawDown(rate, random.NextFloat());
    SynthOscillator square(rate, random.NextFloat());
    SynthFilter tone(rate, 4000.0f);
    // Raising a ratio to the power u makes the pitch move by equal intervals in equal times: a
    // sweep from 2000 to 500 Hz passes 1000 Hz halfway. The floors of 1 Hz avoid a division by
    // zero.
    const float sweepRatio = std::max(p.endFrequency, 1.0f) / std::max(p.startFrequency, 1.0f);
    const float up = Cents(p.detuneCents);
    const float down = Cents(-p.detuneCents);
    std::vector<float> samples(frames);
    for (size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / rate;
        const float u = t / duration;
        const float vibrato = std::exp2(p.vibratoDepth / 12.0f * std::sin(TwoPi * p.vibratoRate * t));
        const float frequency = p.startFrequency * std::pow(sweepRatio, u) * vibrato;
        const float saws = 0.5f * (sawUp.Saw(frequency * up) + sawDown.Saw(frequency * down));
        const float raw = Lerp(saws, square.Square(0.5f * frequency), p.squareMix);
        // The cutoff follows the pitch at 1.5 to 10 times the frequency, so the tone keeps its
        // colour through the sweep.
        tone.SetCutoff(frequency * Lerp(1.5f, 10.0f, p.brightness), 1.2f);
        // e^-4.6 is -40 dB at the end; the tail is then faded to zero.
        samples[i] = tone.Process(raw).low * Rise(t, 0.003f) * std::exp(-4.6f * u);
    }
    return FinishOneShot(std::move(name), std::move(samples), p.gain, sampleRate);
}

AudioClip Synth::Beam(std::string name, const BeamParams& p, int sampleRate) {
    const auto rate = static_cast<float>(sampleRate);
    // Uses the rounded frame count, the same length RenderLoop arrives at; cycles fitted to the
    // unrounded duration would miss the seam.
    const float loop = static_cast<float>(FrameCount(p.loopDuration, sampleRate)) / rate;
    const float base = WholeCycles(p.frequency, loop);
    // Rounding can swallow a small detune: at 110 Hz in a 2 s loop, 3 cents up is 110.19 Hz or
    // 220.4 cycles, which lands back on 110 Hz.
    const float up = WholeCycles(base * Cents(p.detuneCents), loop);
    const float down = WholeCycles(base * Cents(-p.detuneCents), loop);
    const float vibratoRate = WholeCycles(p.vibratoRate, loop);
    const float pulseRate = WholeCycles(p.pulseRate, loop);
    // Linear frequency modulation has zero mean, so each loop still advances whole cycles.
    const float vibratoDepth = std::exp2(p.vibratoDepth / 12.0f) - 1.0f;
    SynthRandom random(p.seed);
    SynthOscillator sawUp(rate, random.NextFloat());
    SynthOscillator sawDown(rate, random.NextFloat());
    SynthOscillator sawCentre(rate, random.NextFloat());
    SynthOscillator square(rate, random.NextFloat());
    SynthFilter tone(rate, base * Lerp(3.0f, 24.0f, p.brightness), 1.2f);
    SynthFilter hiss(rate, base * 8.0f, 2.0f);
    return RenderLoop(std::move(name), p.loopDuration, p.gain, sampleRate, [&](float t) {
        const float vibrato = 1.0f + vibratoDepth * std::sin(TwoPi * vibratoRate * t);
        // A centre voice between the detuned pair keeps their beating from hollowing the drone out.
        const float saws =
            (sawUp.Saw(up * vibrato) + sawCentre.Saw(base * vibrato) + sawDown.Saw(down * vibrato)) / 3.0f;
        const float raw = Lerp(saws, square.Square(base * vibrato), p.squareMix);
        // The gain swings between 1 and 1 - pulse, so a pulse of 0.4 dips to 0.6. The hiss is
        // added outside the throb and stays steady.
        const float throb = 1.0f - p.pulse * (0.5f + 0.5f * std::sin(TwoPi * pulseRate * t));
        return throb * tone.Process(raw).low + p.noise * hiss.Process(random.NextSigned()).band;
    });
}

AudioClip Synth::Zap(std::string name, const ZapParams& p, int sampleRate) {
    const auto rate = static_cast<float>(sampleRate);
    const size_t frames = FrameCount(p.duration, sampleRate);
    const float duration = static_cast<float>(frames) / rate;
    SynthRandom random(p.seed);
    SynthOscillator carrier(rate, random.NextFloat());
    SynthFilter band(rate, 2000.0f, 1.5f);
    float jump = 1.0f;
    float flicker = 1.0f;
    // Starting at 0 makes the first sample draw its own jump and flicker.
    size_t nextHop = 0;
    std::vector<float> samples(frames);
    for (size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / rate;
        const float u = t / duration;
        if (i >= nextHop) {
            // Jitter is in octaves: at 1, a draw of 0.5 multiplies the pitch by about 1.41.
            jump = std::exp2(p.jitter * random.NextSigned());
            flicker = 0.5f + 0.5f * random.NextFloat();
            nextHop = i + static_cast<size_t>(rate * (0.005f + 0.01f * random.NextFloat()));
        }
        // Glides from 1.6 times the base pitch down to 0.5 times, so 200 Hz runs from 320 to 100
        // Hz before the jumps.
        const float frequency = p.frequency * (1.6f - 1.1f * u) * jump;
        const float buzz = carrier.Square(frequency) * (0.7f + 0.3f * random.NextSigned());
        band.SetCutoff(frequency * Lerp(2.0f, 8.0f, p.brightness), 1.5f);
        const float shaped = 1.5f * band.Process(buzz).band + 0.2f * buzz;
        samples[i] = shaped * flicker * Rise(t, 0.002f) * std::exp(-5.0f * u);
    }
    return FinishOneShot(std::move(name), std::move(samples), p.gain, sampleRate);
}

AudioClip Synth::Click(std::string name, const ClickParams& p, int sampleRate) {
    const auto rate = static_cast<float>(sampleRate);
    const size_t frames = FrameCount(p.duration, sampleRate);
    const float duration = static_cast<float>(frames) / rate;
    SynthRandom random(p.seed);
    SynthOscillator ping(rate);
    SynthFilter tick(rate, 2500.0f);
    std::vector<float> samples(frames);
    for (size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / rate;
        const float u = t / duration;
        // The ping's decay scales with the clip and reaches e^-5 at its end; the noise below has a
        // fixed 2 ms time constant, so a longer click lengthens the ping but not the tick.
        const float tone = ping.Sine(p.frequency * (1.0f - 0.25f * u)) * std::exp(-t / (0.2f * duration));
        const float noise = tick.Process(random.NextSigned()).high * std::exp(-t / 0.002f);
        samples[i] = tone + Lerp(0.1f, 0.9f, p.brightness) * noise;
    }
    return FinishOneShot(std::move(name), std::move(samples), p.gain, sampleRate);
}

AudioClip Synth::Hum(std::string name, const HumParams& p, int sampleRate) {
    const auto rate = static_cast<float>(sampleRate);
    const float loop = static_cast<float>(FrameCount(p.loopDuration, sampleRate)) / rate;
    const float base = WholeCycles(p.frequency, loop);
    // In a 4 s loop this stays at 0.5 Hz, while 1.3 Hz becomes 1.25 Hz (5.2 cycles rounded to 5).
    const float slowWobble = WholeCycles(0.5f, loop);
    const float fastWobble = WholeCycles(1.3f, loop);
    constexpr int Harmonics = 6;
    SynthRandom random(p.seed);
    std::vector<SynthOscillator> partials;
    partials.reserve(Harmonics);
    for (int k = 0; k < Harmonics; ++k) partials.emplace_back(rate, random.NextFloat());
    // Each harmonic is quieter than the one before by this factor: at brightness 0 the levels run
    // 1, 0.2, 0.04 and so on.
    const float rolloff = Lerp(0.2f, 0.7f, p.brightness);
    SynthFilter murmur(rate, base * 4.0f);
    return RenderLoop(std::move(name), p.loopDuration, p.gain, sampleRate, [&](float t) {
        float sum = 0.0f;
        float amplitude = 1.0f;
        for (int k = 0; k < Harmonics; ++k) {
            sum += amplitude * partials[static_cast<size_t>(k)].Sine(base * static_cast<float>(k + 1));
            amplitude *= rolloff;
        }
        const float wobble =
            0.6f * std::sin(TwoPi * slowWobble * t) + 0.4f * std::sin(TwoPi * fastWobble * t);
        // The local wobble lies between -1 and 1, so with p.wobble at 0.4 the level moves between
        // 0.6 and 1 and does not rise above the plain sum.
        return sum * (1.0f - 0.5f * p.wobble * (1.0f + wobble)) +
               p.noise * 4.0f * murmur.Process(random.NextSigned()).low;
    });
}

AudioClip Synth::Alarm(std::string name, const AlarmParams& p, int sampleRate) {
    assert(p.cycles > 0);
    const auto rate = static_cast<float>(sampleRate);
    const float toneFrames = static_cast<float>(FrameCount(p.toneDuration, sampleRate));
    const float toneSeconds = toneFrames / rate;
    // Whole cycles per tone: each switch then falls at the same phase, so it never clicks.
    const float low = WholeCycles(p.lowFrequency, toneSeconds);
    const float high = WholeCycles(p.highFrequency, toneSeconds);
    SynthOscillator square(rate);
    SynthOscillator sine(rate);
    SynthFilter tone(rate, 4000.0f);
    // Built from the rounded tone length, so the loop holds whole low-high pairs and ends where a
    // low tone is due.
    const float loopSeconds = 2.0f * toneSeconds * static_cast<float>(p.cycles);
    return RenderLoop(std::move(name), loopSeconds, p.gain, sampleRate, [&](float t) {
        const float inPair = t / (2.0f * toneSeconds);
        // Subtracting the floor also works for negative time: with 0.25 s tones, t = -0.05 in the
        // warm-up gives -0.1 and so 0.9, the high tone that also ends the loop.
        const bool isHigh = inPair - std::floor(inPair) >= 0.5f;
        const float frequency = isHigh ? high : low;
        const float raw = Lerp(sine.Sine(frequency), square.Square(frequency), p.brightness);
        tone.SetCutoff(frequency * Lerp(2.0f, 10.0f, p.brightness));
        return tone.Process(raw).low;
    });
}

AudioClip Synth::Impact(std::string name, const ImpactParams& p, int sampleRate) {
    const auto rate = static_cast<float>(sampleRate);
    const size_t frames = FrameCount(p.duration, sampleRate);
    const float duration = static_cast<float>(frames) / rate;
    SynthRandom random(p.seed);
    SynthOscillator thump(rate);
    SynthOscillator knock(rate, random.NextFloat());
    SynthFilter dirt(rate, 4000.0f);
    std::vector<float> samples(frames);
    for (size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / rate;
        // Pitch starts at three times the base and settles with a 15 ms time constant: 80 Hz
        // begins at 240 Hz and is near 139 Hz after 15 ms.
        const float drop = 1.0f + 2.0f * std::exp(-t / 0.015f);
        const float body = thump.Sine(p.frequency * drop) * std::exp(-t / (0.25f * duration));
        const float ring = knock.Sine(2.3f * p.frequency * drop) * std::exp(-t / 0.03f);
        dirt.SetCutoff(Lerp(800.0f, 8000.0f, p.brightness) * std::exp(-t / 0.05f) + 100.0f);
        const float noise = dirt.Process(random.NextSigned()).low * std::exp(-t / 0.025f);
        samples[i] = Rise(t, 0.001f) * (body + 0.3f * ring + 0.8f * noise);
    }
    return FinishOneShot(std::move(name), std::move(samples), p.gain, sampleRate);
}

AudioClip Synth::Whoosh(std::string name, const WhooshParams& p, int sampleRate) {
    const auto rate = static_cast<float>(sampleRate);
    const size_t frames = FrameCount(p.duration, sampleRate);
    const float duration = static_cast<float>(frames) / rate;
    SynthRandom random(p.seed);
    SynthFilter first(rate, p.frequency, 1.2f);
    SynthFilter second(rate, p.frequency, 1.2f);
    SynthFilter air(rate, 4000.0f);
    std::vector<float> samples(frames);
    for (size_t i = 0; i < frames; ++i) {
        // The swell below peaks where u^0.8 is 0.5, at a u of about 0.42.
        const float u = static_cast<float>(i) / rate / duration;
        // Peaks a little before the middle, as something flying past is heard coming more than going.
        const float swell = std::sin(Pi * std::pow(u, 0.8f));
        // Sweep is the full span in octaves: at 1, the centre moves from 0.71 times the frequency
        // at the edges to 1.41 times at the peak.
        const float centre = p.frequency * std::exp2(p.sweep * (swell - 0.5f));
        first.SetCutoff(centre, 1.2f);
        second.SetCutoff(centre, 1.2f);
        const float noise = random.NextSigned();
        const float band = second.Process(first.Process(noise).band).band;
        const float hiss = air.Process(noise).high * 0.2f * p.brightness;
        samples[i] = swell * swell * (band + hiss);
    }
    return FinishOneShot(std::move(name), std::move(samples), p.gain, sampleRate);
}

}  // namespace engine
