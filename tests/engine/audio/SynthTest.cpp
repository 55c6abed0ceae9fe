/*
 * Measures the samples returned by the sound generators instead of comparing them with stored
 * audio. A table pairs each generator with its expected length and tells whether it loops and
 * takes a seed; the first three tests walk that table for shared rules such as repeatable output,
 * bounded level, silent ends and a smooth loop seam. The remaining tests build one sound each with
 * chosen parameters and compare loudness or zero-crossing counts between sections of the clip.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

struct Generator {
    std::string name;
    std::function<AudioClip(uint32_t seed)> make;
    // Expected length in seconds; for a loop, one full pass. The alarm's 1.0 comes from 2 cycles
    // of two 0.25 s tones.
    float duration;
    bool loops;
    // False skips the check that another seed changes the samples; the alarm entry ignores its
    // argument, so it would fail there.
    bool seeded;
};

std::vector<Generator> Generators() {
    return {
        {"explosion", [](uint32_t s) { return Synth::Explosion("x", {.duration = 1.5f, .seed = s}); }, 1.5f,
         false, true},
        {"laser", [](uint32_t s) { return Synth::Laser("x", {.duration = 0.3f, .seed = s}); }, 0.3f, false,
         true},
        {"beam", [](uint32_t s) { return Synth::Beam("x", {.loopDuration = 0.5f, .seed = s}); }, 0.5f, true,
         true},
        {"zap", [](uint32_t s) { return Synth::Zap("x", {.duration = 0.25f, .seed = s}); }, 0.25f, false,
         true},
        {"click", [](uint32_t s) { return Synth::Click("x", {.duration = 0.03f, .seed = s}); }, 0.03f, false,
         true},
        {"hum", [](uint32_t s) { return Synth::Hum("x", {.loopDuration = 1.0f, .seed = s}); }, 1.0f, true,
         true},
        {"alarm", [](uint32_t) { return Synth::Alarm("x", {.toneDuration = 0.25f, .cycles = 2}); }, 1.0f,
         true, false},
        {"impact", [](uint32_t s) { return Synth::Impact("x", {.duration = 0.4f, .seed = s}); }, 0.4f, false,
         true},
        {"whoosh", [](uint32_t s) { return Synth::Whoosh("x", {.duration = 0.7f, .seed = s}); }, 0.7f, false,
         true},
    };
}

float Peak(std::span<const float> samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

// Sums in double, since tens of thousands of small squares would lose precision in a float. The
// span must not be empty: 0/0 would give NaN.
float Rms(std::span<const float> samples) {
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

// Zero counts as non-negative, so -0.1, 0, 0.1 is one crossing. A pure tone crosses twice per
// period, so f Hz over t seconds gives about 2 * f * t, the formula used in the limits below.
int ZeroCrossings(std::span<const float> samples) {
    int crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        if ((samples[i - 1] < 0.0f) != (samples[i] < 0.0f)) ++crossings;
    }
    return crossings;
}

TEST(SynthTest, EveryGeneratorIsDeterministicBoundedAndAudible) {
    for (const Generator& g : Generators()) {
        SCOPED_TRACE(g.name);
        const AudioClip clip = g.make(7);
        const AudioClip again = g.make(7);
        EXPECT_EQ(clip.Channels(), 1);
        EXPECT_EQ(clip.SampleRate(), 48000);
        // One sample of slack, because a duration in seconds need not be a whole number of frames.
        EXPECT_NEAR(clip.Length(), g.duration, 1.0 / 48000);
        // Must stop the test on a mismatch: the comparison below reads as many samples from the
        // second clip as the first one has.
        ASSERT_EQ(clip.FrameCount(), again.FrameCount());
        EXPECT_TRUE(std::equal(clip.Samples().begin(), clip.Samples().end(), again.Samples().begin()));
        if (g.seeded) {
            const AudioClip other = g.make(8);
            EXPECT_FALSE(std::equal(clip.Samples().begin(), clip.Samples().end(), other.Samples().begin()));
        }
        // An assertion rather than an expectation, so a bad clip reports its first wrong sample
        // and not thousands of them.
        for (float s : clip.Samples()) ASSERT_TRUE(std::isfinite(s) && s >= -1.0f && s <= 1.0f) << s;
        // Normalised to the default gain, and not a near-silent spike.
        EXPECT_GT(Peak(clip.Samples()), 0.59f);
        EXPECT_GT(Rms(clip.Samples()), 0.03f);
    }
}

TEST(SynthTest, OneShotsStartAndEndAtSilence) {
    for (const Generator& g : Generators()) {
        if (g.loops) continue;
        SCOPED_TRACE(g.name);
        const AudioClip clip = g.make(3);
        // A clip that began or ended away from zero would jump against the silence around it and
        // be heard as a click.
        EXPECT_LT(std::fabs(clip.Samples().front()), 1e-3f);
        EXPECT_LT(std::fabs(clip.Samples().back()), 1e-3f);
    }
}

TEST(SynthTest, LoopSeamIsNoLargerThanTheSignalsNormalStep) {
    for (const Generator& g : Generators()) {
        if (!g.loops) continue;
        for (const uint32_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(testing::Message() << g.name << " seed " << seed);
            const AudioClip clip = g.make(seed);
            const auto s = clip.Samples();
            float normalStep = 0.0f;
            for (size_t i = 1; i < s.size(); ++i)
                normalStep = std::max(normalStep, std::fabs(s[i] - s[i - 1]));
            // On wrap, playback goes from the last sample to the first. That jump may be as large
            // as the biggest one inside the clip, but no larger.
            EXPECT_LE(std::fabs(s.front() - s.back()), normalStep);
            // The level holds across the seam too: no dip or swell where the loop wraps.
            const size_t edge = s.size() / 20;
            // Compares the first and last twentieth, for example 1200 of the 24000 samples in the
            // 0.5 s beam. Their level ratio has to stay between 0.65 and 1.35.
            const float head = Rms(s.first(edge));
            const float tail = Rms(s.last(edge));
            EXPECT_NEAR(head / tail, 1.0f, 0.35f);
        }
    }
}

TEST(SynthTest, ExplosionDecaysAndCarriesLowRumble) {
    const AudioClip clip = Synth::Explosion("boom", {.duration = 2.0f});
    const auto s = clip.Samples();
    const size_t tenth = s.size() / 10;
    EXPECT_GT(Rms(s.first(tenth)), 8.0f * Rms(s.last(tenth)));
    // Below a few hundred Hz the waveform crosses zero rarely: the tail is rumble, not hiss.
    const auto late = s.subspan(s.size() / 2, tenth);
    // The window is a tenth of 2 s, hence 0.2. The limit is 160 crossings, which a steady 400 Hz
    // tone would reach.
    EXPECT_LT(ZeroCrossings(late), 2 * 400 * 0.2);
}

TEST(SynthTest, LaserSweepsDown) {
    const AudioClip clip =
        Synth::Laser("pew", {.duration = 0.4f, .startFrequency = 2000.0f, .endFrequency = 200.0f});
    const auto s = clip.Samples();
    const size_t tenth = s.size() / 10;
    // Compares the second tenth with the ninth. The sweep covers a tenfold frequency range, so a
    // factor of three leaves room for its curve and for the part already swept.
    EXPECT_GT(ZeroCrossings(s.subspan(tenth, tenth)), 3 * ZeroCrossings(s.subspan(8 * tenth, tenth)));
}

TEST(SynthTest, AlarmAlternatesItsTwoTones) {
    const AlarmParams params{
        .lowFrequency = 500.0f, .highFrequency = 1000.0f, .toneDuration = 0.2f, .brightness = 0.0f};
    const AudioClip clip = Synth::Alarm("alarm", params);
    const auto s = clip.Samples();
    // Half the clip is one tone only if the clip holds a single low-high pair, so this relies on
    // the default cycle count.
    const size_t tone = s.size() / 2;
    // Away from the crossfade at the loop start: 0.1 s inside each tone.
    const size_t window = tone / 2;
    // With 0.2 s tones, the low window covers 0.1 to 0.2 s and the high one 0.25 to 0.35 s. Each
    // is 0.1 s long, giving about 100 and 200 crossings.
    const int low = ZeroCrossings(s.subspan(tone / 2, window));
    const int high = ZeroCrossings(s.subspan(tone + tone / 4, window));
    EXPECT_NEAR(low, 2 * 500 * 0.1, 3);
    EXPECT_NEAR(high, 2 * 1000 * 0.1, 3);
}

TEST(SynthTest, WhooshSwellsInTheMiddle) {
    const AudioClip clip = Synth::Whoosh("whoosh", {.duration = 1.0f});
    const auto s = clip.Samples();
    const size_t fifth = s.size() / 5;
    const float middle = Rms(s.subspan(2 * fifth, fifth));
    // The middle covers 0.4 to 0.6 s of the one-second clip, and each end only its outer 0.1 s.
    EXPECT_GT(middle, 3.0f * Rms(s.first(fifth / 2)));
    EXPECT_GT(middle, 3.0f * Rms(s.last(fifth / 2)));
}

}  // namespace
}  // namespace engine
