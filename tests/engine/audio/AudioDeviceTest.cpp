/*
 * Tests the null and SDL audio devices, each around a Mixer of its own. The null device is driven
 * by hand: Update moves the voices by frame time and Render pulls samples. The SDL device runs
 * under the driver named in SDL_AUDIODRIVER, which has to be set before Open. With the dummy
 * driver the mix is pulled on another thread, so that test polls with a deadline, while LogCapture
 * counts what is logged.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/null/NullAudioDevice.h"
#include "engine/audio/sdl/SdlAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The level is constant, so a sample at full volume reads 0.25 wherever playback stands. 0.1 s
// gives 4800 samples.
std::shared_ptr<const AudioClip> ToneClip(double seconds) {
    return std::make_shared<AudioClip>("tone",
                                       std::vector<float>(static_cast<size_t>(seconds * 48000), 0.25f));
}

// Counts log lines per level while it lives.
class LogCapture {
public:
    LogCapture() {
        // The sink holds a pointer to this object, so the destructor must remove it before the
        // counters go away.
        _sink = Log::AddSink([this](LogLevel level, std::string_view) {
            if (level == LogLevel::Error) ++errors;
            if (level == LogLevel::Warning) ++warnings;
            ++lines;
        });
    }
    ~LogCapture() { Log::RemoveSink(_sink); }

    int lines = 0;
    int warnings = 0;
    int errors = 0;

private:
    int _sink;
};

// Polls about every 5 ms and returns false at the deadline, so a stuck device fails the test
// instead of hanging it.
bool WaitUntil(const std::function<bool()>& done) {
    // Generous: only a hung device thread should hit it on a loaded machine.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(NullAudioDeviceTest, UpdateAdvancesVoicesWithFrameTime) {
    Mixer mixer;
    NullAudioDevice device(mixer);
    EXPECT_FALSE(device.IsOutputting());
    const VoiceHandle voice = mixer.Play(ToneClip(0.1));
    // 1/60 s does not hold a whole number of frames; the remainders must add up.
    for (int frame = 0; frame < 5; ++frame) device.Update(1.0 / 60.0);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    EXPECT_NEAR(mixer.Position(voice), 5.0 / 60.0, 1.0 / 48000);
    // Seven frames make about 0.117 s, clearly past the 0.1 s clip; six would land on its very
    // end, where rounding could decide.
    device.Update(1.0 / 60.0);
    device.Update(1.0 / 60.0);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(NullAudioDeviceTest, AStallAdvancesAtMostOneSecond) {
    Mixer mixer;
    NullAudioDevice device(mixer);
    const VoiceHandle voice = mixer.Play(ToneClip(3.0));
    // Uncapped, 30 s would run past the end of the 3 s clip; capped, the voice stands at 1 s.
    device.Update(30.0);
    EXPECT_NEAR(mixer.Position(voice), 1.0, 1e-9);
    // A negative frame time must not move the voice back.
    device.Update(-1.0);
    EXPECT_NEAR(mixer.Position(voice), 1.0, 1e-9);
}

TEST(NullAudioDeviceTest, RenderPullsTheMix) {
    Mixer mixer;
    NullAudioDevice device(mixer);
    mixer.Play(ToneClip(1.0));
    // Filled with a value the mix cannot give, so a sample left unwritten shows.
    std::vector<float> buffer(64, -9.0f);
    device.Render(buffer);
    for (float s : buffer) EXPECT_FLOAT_EQ(s, 0.25f);
}

TEST(SdlAudioDeviceTest, DummyDriverPullsOnItsOwnThread) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    LogCapture log;
    Mixer mixer;
    SdlAudioDevice device(mixer);
    ASSERT_TRUE(device.Open());
    EXPECT_TRUE(device.IsOutputting());
    // Opening an already open device succeeds again.
    EXPECT_TRUE(device.Open());
    const VoiceHandle voice = mixer.Play(ToneClip(0.05));
    // Update is not called in this test, so the voice can end only if the device thread pulls the
    // mix.
    EXPECT_TRUE(WaitUntil([&] { return !mixer.IsPlaying(voice); }));

    // The game thread starts and stops voices while the device thread mixes.
    const auto clip = ToneClip(0.02);
    for (int i = 0; i < 2000; ++i) {
        const VoiceHandle v = mixer.Play(clip, {.pitch = 1.0f + 0.001f * (i % 50), .loop = i % 3 == 0});
        if (i % 2 == 0) mixer.Stop(v);
        // For even i this reaches a voice that was just stopped and may still be fading or already
        // gone.
        mixer.SetVolume(v, 0.5f);
    }
    // Loops that were not stopped above, such as i = 3, would never end by themselves, and the
    // wait below would time out.
    mixer.StopAll();
    EXPECT_TRUE(WaitUntil([&] { return mixer.ActiveVoiceCount() == 0; }));
    EXPECT_EQ(log.errors, 0);
    EXPECT_EQ(log.warnings, 0);
}

TEST(SdlAudioDeviceTest, NoDeviceFallsBackToSilenceWithOneWarning) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    Mixer mixer;
    SdlAudioDevice device(mixer);
    EXPECT_FALSE(device.Open());
    EXPECT_FALSE(device.IsOutputting());
    // One line at any level together with one warning means that nothing but the warning was
    // logged.
    EXPECT_EQ(log.lines, 1);
    EXPECT_EQ(log.warnings, 1);
    EXPECT_EQ(log.errors, 0);

    // Voices still end on time, advanced by the frame loop.
    const VoiceHandle voice = mixer.Play(ToneClip(0.1));
    device.Update(0.05);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    // 0.05 s and 0.06 s add up to 0.11 s, past the 0.1 s clip.
    device.Update(0.06);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    ::unsetenv("SDL_AUDIODRIVER");
}

// ALSA prints its own errors for a missing card; the warning line is all the player should see.
TEST(SdlAudioDeviceTest, AlsaWithNoSoundCardPrintsNothingOfItsOwn) {
    ::setenv("SDL_AUDIODRIVER", "alsa", 1);
    LogCapture log;
    Mixer mixer;
    SdlAudioDevice device(mixer);
    // Captures at the file descriptor, so text printed by a C library is caught too.
    testing::internal::CaptureStderr();
    const bool opened = device.Open();
    // Ends the capture before the skip below can leave the test with stderr still redirected.
    const std::string printed = testing::internal::GetCapturedStderr();
    ::unsetenv("SDL_AUDIODRIVER");
    if (opened) GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(printed.find("ALSA"), std::string::npos) << printed;
    EXPECT_EQ(log.warnings, 1);
}

}  // namespace
}  // namespace engine
