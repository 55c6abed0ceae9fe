/*
 * Checks that text scripts of input commands are refused or accepted as expected and that accepted
 * ones replay correctly. The refusal tests compare exact error texts, so changing a message means
 * changing them too. The replay tests act as the frame loop: each pass calls BeginFrame on an
 * InputState, lets Feed apply the commands due in that frame, then reads the touches, buttons or
 * wheel back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"

using namespace engine;

namespace {

// Script coordinates are fractions of this size: x 0.25 becomes pixel 50 and x 0.75 becomes 150.
const Vector2 kScreen{200.0f, 100.0f};

TEST(InputScriptTest, RefusesBadScriptsWithTheirLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"wait 2\nfly 1 2", "line 2: unknown command 'fly'"},
        {"tap 0.5", "line 1: 'tap' takes 2 arguments, got 1"},
        {"tap 1.5 0.2", "line 1: coordinates are fractions of the screen"},
        {"tap nan nan", "line 1: coordinates must be numbers"},
        {"press 0.5 inf", "line 1: coordinates must be numbers"},
        {"wheel nan", "line 1: 'wheel' needs a number"},
        {"wheel -inf", "line 1: 'wheel' needs a number"},
        {"wait -1", "line 1: 'wait' needs a whole number of frames"},
        {"wait 2147483647", "line 1: 'wait' lasts at most 5184000 frames"},
        {"wait 2147483648", "line 1: 'wait' needs a whole number of frames"},
        {"key warp", "line 1: unknown key 'warp'"},
        {"\n# comment\npointer pen", "line 3: 'pointer' is touch or mouse"},
    };
    for (const Case& c : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.Load(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error);
        // A failed load keeps nothing, not even the valid "wait 2" ahead of the bad line in the
        // first case.
        EXPECT_EQ(script.CommandCount(), 0u);
    }
}

TEST(InputScriptTest, OnlyRegularFilesOfBoundedSizeLoad) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "input-script-files";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path huge = folder / "huge.txt";
    { std::ofstream(huge) << "wait 1\n"; }
    // One byte over the limit. The block above closes the stream first, so its text is already
    // written when the file is stretched.
    std::filesystem::resize_file(huge, InputScript::kMaxFileBytes + 1);
    const struct {
        std::string path;
        std::string error;
    } cases[] = {
        {folder.string(), "cannot read script '" + folder.string() + "'"},
        {"/dev/zero", "cannot read script '/dev/zero'"},
        {huge.string(), "script '" + huge.string() + "' is longer than 16777216 bytes"},
    };
    for (const auto& c : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.LoadFile(c.path, error)) << c.path;
        EXPECT_EQ(error, c.error);
    }
    std::filesystem::remove_all(folder);
}

TEST(InputScriptTest, LengthOfManyLongWaitsStopsAtTheLargestInt) {
    std::string text;
    // 500 waits of 5184000 add up to 2592000000 frames, more than an int holds, so the length has
    // to saturate instead of wrapping.
    for (int i = 0; i < 500; ++i) text += "wait 5184000\n";
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Load(text, error)) << error;
    EXPECT_EQ(script.LengthInFrames(), 2147483647);
}

TEST(InputScriptTest, TapPressMoveReleaseOverFrames) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(
        script.Load("tap 0.5 0.5\nwait 2\npress 0.25 0.5\nwait 1\nmove 0.75 0.5\nwait 1\nrelease", error))
        << error;
    // The waits give 2 + 1 + 1 = 4 frames, and the commands after the last wait need one more.
    EXPECT_EQ(script.LengthInFrames(), 5);
    InputState state;
    std::vector<std::string> seen;
    for (int frame = 0; frame < 6; ++frame) {
        // BeginFrame has to come before Feed: it ages the touches of the previous frame, which is
        // how the tap fed in frame 0 shows as Ended in frame 1 and is gone by frame 2.
        state.BeginFrame();
        script.Feed(state, kScreen);
        std::string s;
        for (int i = 0; i < state.TouchCount(); ++i) {
            const Touch& t = state.GetTouch(i);
            s += std::to_string(static_cast<int>(t.phase)) + "@" +
                 std::to_string(static_cast<int>(t.position.x));
        }
        seen.push_back(s);
    }
    // Began=0 Moved=1 Stationary=2 Ended=3
    EXPECT_EQ(seen, (std::vector<std::string>{"0@100", "3@100", "0@50", "1@150", "3@150", ""}));
    EXPECT_TRUE(script.Finished());
}

TEST(InputScriptTest, RegisteredCommandsRunInOrderAndReportFailures) {
    InputScript script;
    std::vector<std::string> ran;
    // Returning false marks the command as failed. The script goes on regardless: the commands
    // after "scene Bad" still run in the same Feed.
    script.RegisterCommand("scene", 1, 1, [&](const std::vector<std::string>& a) {
        ran.push_back(a[0]);
        return a[0] != "Bad";
    });
    std::string error;
    ASSERT_TRUE(script.Load("scene Planet\nwait 1\nscene Bad\npointer mouse\ntap 0 1\nwheel -2", error))
        << error;
    InputState state;
    state.BeginFrame();
    script.Feed(state, kScreen);
    EXPECT_EQ(ran, (std::vector<std::string>{"Planet"}));
    state.BeginFrame();
    script.Feed(state, kScreen);
    EXPECT_EQ(ran.size(), 2u);
    EXPECT_EQ(script.Failures(), 1);
    // In mouse mode a tap is a press and a release of button 0 within one frame, so both edges
    // show together.
    EXPECT_TRUE(state.GetMouseButtonDown(0));
    EXPECT_TRUE(state.GetMouseButtonUp(0));
    EXPECT_FLOAT_EQ(state.MousePosition().y, 100.0f);
    EXPECT_FLOAT_EQ(state.MouseScrollDelta().y, -2.0f);
    EXPECT_EQ(state.TouchCount(), 0) << "mouse mode feeds no touches";
}

}  // namespace
