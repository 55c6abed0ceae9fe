/*
 * Checks the mixer by rendering short clips and reading the samples that come out. The buffers are
 * interleaved stereo: frame n starts at index 2n, and a step of 2 stays on one channel. Rendering
 * is also what moves playback on, so the order and length of the Render calls decide which state a
 * later check sees. Sines serve for pitch and level, constant clips for gain, ramps and exact end
 * frames.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

namespace engine {
namespace {

constexpr int Rate = 48000;

std::shared_ptr<const AudioClip> SineClip(float frequency, size_t frames, float amplitude = 0.5f,
                                          int sampleRate = Rate) {
    std::vector<float> samples(frames);
    for (size_t i = 0; i < frames; ++i) {
        samples[i] = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * frequency *
                                          static_cast<float>(i) / static_cast<float>(sampleRate));
    }
    return std::make_shared<AudioClip>("sine", std::move(samples), 1, sampleRate);
}

// With a constant clip the output is the gain times value, so a ramp or an end can be read
// straight from the samples.
std::shared_ptr<const AudioClip> ConstantClip(float value, size_t frames) {
    return std::make_shared<AudioClip>("constant", std::vector<float>(frames, value));
}

std::vector<float> Render(Mixer& mixer, size_t frames) {
    std::vector<float> out(2 * frames);
    mixer.Mix(out);
    return out;
}

// Looks at the left channel only. Zero counts as positive, so a sine rising from 0 adds no
// crossing at its start, and each full cycle adds two.
int ZeroCrossings(const std::vector<float>& stereo) {
    int crossings = 0;
    for (size_t i = 2; i < stereo.size(); i += 2) {
        if ((stereo[i - 2] < 0.0f) != (stereo[i] < 0.0f)) ++crossings;
    }
    return crossings;
}

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

TEST(MixerTest, PitchScalesTheFrequencyOfALoop) {
    struct Case {
        float pitch;
        int clipRate;
    };
    // 200 Hz in a 0.1 s clip: whole cycles, so the loop itself adds no crossings.
    for (const Case c :
         {Case{1.0f, Rate}, Case{2.0f, Rate}, Case{0.5f, Rate}, Case{1.0f, 24000}, Case{2.0f, 24000}}) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " clip rate " << c.clipRate);
        Mixer mixer(Rate);
        const auto clip = SineClip(200.0f, static_cast<size_t>(c.clipRate / 10), 0.5f, c.clipRate);
        mixer.Play(clip, {.volume = 1.0f, .pitch = c.pitch, .loop = true});
        const auto out = Render(mixer, Rate / 2);
        // Two crossings per cycle over half a second: pitch 2 gives 400, pitch 0.5 gives 100. The
        // clip rate is absent because a 24000 Hz clip must sound at the same frequency as a 48000
        // Hz one.
        const double expected = 2.0 * 200.0 * c.pitch * 0.5;
        EXPECT_NEAR(ZeroCrossings(out), expected, 2.0);
    }
}

TEST(MixerTest, ListenerVolumeZeroSilences) {
    Mixer mixer(Rate);
    const auto clip = SineClip(300.0f, Rate, 0.7f);
    mixer.SetListenerVolume(0.0f);
    // The volume is already zero when the voice starts, so not even the first frame may be heard.
    mixer.Play(clip, {.loop = true});
    EXPECT_EQ(Peak(Render(mixer, 2048)), 0.0f);

    mixer.SetListenerVolume(1.0f);
    Render(mixer, 1024);  // past the 5 ms ramp
    // 1024 frames hold 6.4 cycles of 300 Hz, enough for the measured peak to come close to the
    // amplitude.
    EXPECT_NEAR(Peak(Render(mixer, 1024)), 0.7f, 0.01f);

    // Muting mid-play ramps down within one 1024-frame buffer, then is exactly silent.
    mixer.SetListenerVolume(0.0f);
    const auto ramp = Render(mixer, 1024);
    // Some sound must remain in this buffer; an abrupt cut would leave it wholly silent.
    EXPECT_GT(Peak(ramp), 0.0f);
    EXPECT_EQ(Peak(Render(mixer, 1024)), 0.0f);
}

TEST(MixerTest, SourcesAddLinearlyBelowTheKnee) {
    const auto a = SineClip(440.0f, Rate, 0.3f);
    const auto b = SineClip(173.0f, Rate, 0.35f);
    // Each call uses a fresh mixer, so all three renders start from the same state and can be
    // compared sample by sample. The pitch of 1.3 makes playback read between the clip's samples.
    auto renderWith = [](std::vector<std::shared_ptr<const AudioClip>> clips) {
        Mixer mixer(Rate);
        for (const auto& clip : clips) mixer.Play(clip, {.volume = 1.0f, .pitch = 1.3f});
        return Render(mixer, 4096);
    };
    const auto onlyA = renderWith({a});
    const auto onlyB = renderWith({b});
    const auto both = renderWith({a, b});
    // Guards the premise: above the knee the limiter would bend the sum and the comparison below
    // would not hold. The amplitudes allow about 0.65 at most.
    ASSERT_LT(Peak(both), Mixer::LimiterKnee);
    for (size_t i = 0; i < both.size(); ++i) ASSERT_NEAR(both[i], onlyA[i] + onlyB[i], 1e-6f) << i;
}

TEST(MixerTest, ManyLoudVoicesStayBelowFullScale) {
    Mixer mixer(Rate);
    const auto boom =
        std::make_shared<const AudioClip>(Synth::Explosion("boom", {.duration = 0.5f, .gain = 1.0f}));
    // Slightly different pitches keep the voices from being exact copies of one another.
    for (int i = 0; i < Mixer::DefaultMaxVoices; ++i) mixer.Play(boom, {.pitch = 1.0f + 0.01f * i});
    const auto out = Render(mixer, Rate / 2);
    for (float s : out) ASSERT_TRUE(std::isfinite(s) && std::fabs(s) < 1.0f) << s;
    // The limiter squeezes; it does not gate the sound away.
    EXPECT_GT(Peak(out), 0.7f);
}

TEST(MixerTest, OneShotStopsAtItsEnd) {
    for (const float pitch : {1.0f, 2.0f, 0.75f}) {
        SCOPED_TRACE(pitch);
        Mixer mixer(Rate);
        const VoiceHandle voice = mixer.Play(ConstantClip(0.5f, 1000), {.pitch = pitch});
        // The last frame whose read position is still inside the clip. Pitch 2 gives 499; pitch
        // 0.75 gives ceil(1333.3) - 1 = 1333, which reads at 999.75 of 1000.
        const auto lastFrame = static_cast<size_t>(std::ceil(1000.0f / pitch)) - 1;
        const auto out = Render(mixer, 4000);
        EXPECT_GT(out[2 * lastFrame], 0.0f);
        EXPECT_EQ(out[2 * (lastFrame + 1)], 0.0f);
        // Covers both channels from the first frame after the end to the end of the buffer.
        EXPECT_EQ(Peak(std::vector<float>(out.begin() + static_cast<long>(2 * (lastFrame + 1)), out.end())),
                  0.0f);
        EXPECT_FALSE(mixer.IsPlaying(voice));
        EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
    }
}

TEST(MixerTest, IsPlayingHoldsUntilTheLastFrame) {
    Mixer mixer(Rate);
    const VoiceHandle voice = mixer.Play(ConstantClip(0.5f, 1000));
    // Stops one frame short of the end, so the voice must still count as playing.
    Render(mixer, 999);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    EXPECT_NEAR(mixer.Position(voice), 999.0 / Rate, 1e-9);
    Render(mixer, 2);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    // A finished voice reports position 0, not the length of its clip.
    EXPECT_EQ(mixer.Position(voice), 0.0);
}

TEST(MixerTest, StaleHandlesDoNotTouchTheSlotsNewVoice) {
    // A single slot forces the second voice into the place of the first, which ends within the 200
    // rendered frames.
    Mixer mixer(Rate, 1);
    const VoiceHandle old = mixer.Play(ConstantClip(0.5f, 100));
    Render(mixer, 200);
    const VoiceHandle current = mixer.Play(ConstantClip(0.25f, Rate), {.loop = true});
    // Without a shared slot the calls on the old handle would prove nothing, hence the assertion.
    ASSERT_EQ(old.slot, current.slot);
    EXPECT_NE(old, current);

    mixer.Stop(old);
    mixer.SetVolume(old, 0.0f);
    mixer.SetPitch(old, 3.0f);
    mixer.SetLoop(old, false);
    mixer.Stop(VoiceHandle{});
    EXPECT_FALSE(mixer.IsPlaying(old));
    EXPECT_FALSE(mixer.IsPlaying(VoiceHandle{}));
    EXPECT_FALSE(mixer.IsPlaying(VoiceHandle{7, 1}));
    EXPECT_TRUE(mixer.IsPlaying(current));
    const auto out = Render(mixer, 512);
    // Index 1022 is the left sample of the last frame, so a stop or volume change that had reached
    // the new voice would show here even after a ramp.
    EXPECT_FLOAT_EQ(out[1022], 0.25f);
}

TEST(MixerTest, FullMixerStealsTheOldestOneShotBeforeALoop) {
    Mixer mixer(Rate, 3);
    // The loop is the oldest of the three voices that fill the mixer, so choosing by age alone
    // would steal it when the third one-shot arrives.
    const VoiceHandle loop = mixer.Play(ConstantClip(0.1f, Rate), {.loop = true});
    const VoiceHandle first = mixer.Play(ConstantClip(0.1f, Rate));
    const VoiceHandle second = mixer.Play(ConstantClip(0.1f, Rate));
    const VoiceHandle third = mixer.Play(ConstantClip(0.1f, Rate));
    EXPECT_TRUE(mixer.IsPlaying(loop));
    EXPECT_FALSE(mixer.IsPlaying(first));
    EXPECT_TRUE(mixer.IsPlaying(second));
    EXPECT_TRUE(mixer.IsPlaying(third));
    EXPECT_EQ(third.slot, first.slot);

    // A voice fading out after Stop goes before any playing one.
    mixer.Stop(third);
    // The second voice is the older one-shot, yet the stopped third one gives up its slot.
    const VoiceHandle fourth = mixer.Play(ConstantClip(0.1f, Rate));
    EXPECT_EQ(fourth.slot, third.slot);
    EXPECT_TRUE(mixer.IsPlaying(second));
    EXPECT_TRUE(mixer.IsPlaying(loop));
}

TEST(MixerTest, StopAndVolumeChangesRampWithoutAJump) {
    Mixer mixer(Rate);
    const VoiceHandle voice = mixer.Play(ConstantClip(0.5f, Rate), {.loop = true});
    Render(mixer, 256);
    mixer.SetVolume(voice, 0.2f);
    auto out = Render(mixer, 512);
    // The change starts from the old level and ends at 0.5 * 0.2 = 0.1.
    EXPECT_NEAR(out[0], 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(out.back(), 0.1f);

    mixer.Stop(voice);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    // Stop ends IsPlaying at once, but the voice keeps its slot until the fade has been rendered.
    EXPECT_EQ(mixer.ActiveVoiceCount(), 1);
    out = Render(mixer, 512);
    float largestStep = 0.0f;
    for (size_t i = 2; i < out.size(); i += 2)
        largestStep = std::max(largestStep, std::fabs(out[i] - out[i - 2]));
    // Cutting from 0.1 to silence in one frame would be a step of 0.1, ten times this limit.
    EXPECT_LT(largestStep, 0.01f);
    EXPECT_EQ(out.back(), 0.0f);
    EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
}

TEST(MixerTest, LoopingSynthClipHasNoClickThroughTheMixer) {
    Mixer mixer(Rate);
    const auto beam = std::make_shared<const AudioClip>(Synth::Beam("beam", {.loopDuration = 0.25f}));
    mixer.Play(beam, {.volume = 0.5f, .loop = true});
    // Three lengths of the clip contain two loop seams, at frames and at 2 * frames.
    const auto out = Render(mixer, beam->FrameCount() * 3);
    const size_t frames = beam->FrameCount();
    float normalStep = 0.0f;
    // The largest step between neighbouring frames within the first pass is the yardstick, since
    // the beam's own waveform moves too.
    for (size_t i = 1; i + 1 < frames; ++i)
        normalStep = std::max(normalStep, std::fabs(out[2 * i] - out[2 * i - 2]));
    for (const size_t seam : {frames, 2 * frames}) {
        // Compares the first frame of a pass with the last frame of the pass before it.
        EXPECT_LE(std::fabs(out[2 * seam] - out[2 * seam - 2]), normalStep) << seam;
    }
}

TEST(MixerTest, StereoClipKeepsItsChannels) {
    Mixer mixer(Rate);
    std::vector<float> samples;
    // Different values per side, so swapped or blended channels would fail.
    for (int i = 0; i < 100; ++i) samples.insert(samples.end(), {0.3f, -0.2f});
    mixer.Play(std::make_shared<AudioClip>("stereo", std::move(samples), 2));
    const auto out = Render(mixer, 64);
    // Indices 40 and 41 are the left and right samples of frame 20.
    EXPECT_FLOAT_EQ(out[40], 0.3f);
    EXPECT_FLOAT_EQ(out[41], -0.2f);
}

TEST(MixerTest, EmptyClipPlaysNothing) {
    Mixer mixer(Rate);
    // A clip without samples yields an invalid handle and takes up no voice.
    const VoiceHandle voice = mixer.Play(std::make_shared<AudioClip>());
    EXPECT_FALSE(voice.IsValid());
    EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
}

}  // namespace
}  // namespace engine
