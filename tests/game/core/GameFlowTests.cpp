/*
 * Runs the game frame by frame through GameHarness and checks its speed and sound control, the
 * wipe between scenes and the choice of graphics level. Scene tests ask MasterController for a
 * scene, then step frames while ScreenTransition covers the screen, the scene changes and the wipe
 * uncovers it again. Much of the state is static, such as the time scale, the controller
 * instances, the graphics level and the current Preferences, so it can outlive a single test.
 * Preferences and the device's shader level therefore have to be set before a harness is built,
 * and the preferences pointer is cleared before its object goes away.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"
#include "engine/render/RenderSystem.h"
#include "game/core/GameController.h"
#include "game/core/Graphics.h"
#include "game/core/MasterController.h"
#include "game/core/ScreenTransition.h"
#include "game/core/SpeedControl.h"
#include "tests/support/GameHarness.h"

using namespace engine;
using namespace game;

namespace {

// Counts the persistent scene's root objects of that name. Objects already marked for destruction
// may still be in the list, so they are skipped and a duplicate on its way out is not counted.
int Count(const char* name) {
    int n = 0;
    for (GameObject* go : SceneManager::PersistentScene().RootObjects())
        if (go->Name() == name && !go->IsDestroying()) ++n;
    return n;
}

TEST(GameControllerTest, SpeedSwitchPitchTable) {
    GameHarness game("Planet");
    GameController& gc = *GameController::Control;
    // No step expects -1, so the first comparison fails if the event never arrives.
    float heard = -1.0f;
    // The address of heard serves as the subscriber's key, and the same address must be given to
    // Unsubscribe.
    GameController::onSlowMoClick.Subscribe(&heard, [&](float p) { heard = p; });
    struct Step {
        float request;
        float timeScale;
        float pitch;
    };
    // Pressing a speed again returns to normal; at exactly 0.1 the pitch stays where it was.
    const Step steps[] = {{0.25f, 0.25f, 0.5f},  {0.25f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f},
                          {0.05f, 0.05f, 0.05f}, {0.1f, 0.1f, 0.05f}, {10.0f, 10.0f, 2.0f},
                          {10.0f, 1.0f, 1.0f},   {0.1f, 0.1f, 1.0f}};
    // Each step starts from the state the last one left, so the order matters. The request for 0.1
    // keeps pitch 0.05 when it follows 0.05, but pitch 1 when it follows a return to normal.
    for (const Step& s : steps) {
        gc.SetSpeed(s.request);
        EXPECT_FLOAT_EQ(Time::TimeScale(), s.timeScale) << "request " << s.request;
        EXPECT_FLOAT_EQ(gc.pitch, s.pitch) << "request " << s.request;
        EXPECT_FLOAT_EQ(heard, s.pitch);
    }
    // The event is static and the handler captures a local by reference, so it has to be removed
    // before heard goes out of scope.
    GameController::onSlowMoClick.Unsubscribe(&heard);
}

TEST(GameControllerTest, ScriptSpeedsMustBeFinite) {
    GameHarness game("Planet");
    // The script loads although three values are unusable; those lines fail as they run. The last
    // line still takes effect, so a refused speed does not stop the script.
    ASSERT_TRUE(game.LoadScript("speed inf\nspeed nan\nspeed -inf\nspeed 0.5\n"));
    game.Frames(2);
    EXPECT_EQ(game.ScriptFailures(), 3);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
}

TEST(GameControllerTest, AtMostTwoSoundsStartPerFrame) {
    GameHarness game("Planet");
    GameController& gc = *GameController::Control;
    auto clip = std::make_shared<const AudioClip>(Synth::Click("click", {}));
    // The third call finds two sounds already started in this frame and leaves the counter at 2.
    for (int i = 0; i < 3; ++i) gc.PlaySound(clip, false);
    EXPECT_EQ(gc.soundsForFrame, 2);
    game.Frames(1);
    EXPECT_EQ(gc.soundsForFrame, 0) << "the counter clears after the frame's other work";
    gc.PlaySound(clip, true);
    EXPECT_EQ(gc.soundsForFrame, 1);
}

TEST(SpeedControlTest, SpeedUpSettingsAndArrows) {
    GameHarness game("Planet");
    auto* control = GameObject::Create("speed")->AddComponent<SpeedControl>();
    const float gcPitch = GameController::Control->pitch;
    // Settings 3 and 2 speed time up to 25 and 10 times, while 7 falls back to normal speed just
    // as 0 does.
    for (auto [setting, scale] : {std::pair{3, 25.0f}, {2, 10.0f}, {0, 1.0f}, {7, 1.0f}}) {
        control->ChangeSpeed(setting);
        EXPECT_FLOAT_EQ(Time::TimeScale(), scale);
    }
    EXPECT_FLOAT_EQ(GameController::Control->pitch, gcPitch) << "the speed-up leaves the pitch alone";
}

TEST(SceneFlowTest, LoadBehindTheWipeThenUncover) {
    GameHarness game;
    game.Frames(5);
    ScreenTransition& wipe = *ScreenTransition::Instance;
    EXPECT_FALSE(wipe._transition) << "the first scene-loaded notice starts no wipe";
    EXPECT_FALSE(wipe._firstOpen);
    MasterController::Control->LoadScene("Planet");
    // A second request while loading, and one during the wipe, change nothing.
    MasterController::Control->LoadScene("Solar");
    game.Frames(3);
    ASSERT_TRUE(wipe._transition);
    MasterController::Control->LoadScene("Solar");
    bool activatedEarly = false;
    // The condition is evaluated as the frames pass and ends the run once Planet is active. It
    // therefore catches the frame of the change itself: _swipeOn with Covered() still false would
    // mean that the scene changed before the screen was hidden. RunUntil gives false if 600 frames
    // are not enough.
    ASSERT_TRUE(game.RunUntil(
        [&] {
            if (SceneManager::ActiveScene().Name() == "Planet" && !wipe.Covered() && wipe._swipeOn)
                activatedEarly = true;
            return SceneManager::ActiveScene().Name() == "Planet";
        },
        600));
    EXPECT_FALSE(activatedEarly) << "the new scene is shown only once the screen is covered";
    EXPECT_TRUE(wipe._transition) << "the scene-loaded notice starts the uncovering wipe";
    // _swipeOn is true while the wipe covers the screen and false while it uncovers it.
    EXPECT_FALSE(wipe._swipeOn);
    ASSERT_TRUE(game.RunUntil([&] { return !wipe._transition; }, 600));
    // A finished uncovering leaves every column at exactly 0, ready for the next wipe to start
    // from.
    for (int c = 0; c < wipe.ColumnCount(); ++c) EXPECT_EQ(wipe._columnTransition[size_t(c)], 0.0f);
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Planet");
}

TEST(SceneFlowTest, AScriptSceneChangeDuringAWipeFails) {
    GameHarness game;
    game.Frames(5);
    // The wait of 3 puts the second change inside the wipe begun by the first, and five frames are
    // enough to reach that line while the wipe still runs.
    ASSERT_TRUE(game.LoadScript("scene Planet\nwait 3\nscene Solar\n"));
    game.Frames(5);
    ASSERT_TRUE(ScreenTransition::Instance->_transition);
    EXPECT_EQ(game.ScriptFailures(), 1) << "the second change was dropped, so its line fails";
    ASSERT_TRUE(game.RunUntil([&] { return SceneManager::ActiveScene().Name() == "Planet"; }, 600));
}

TEST(SceneFlowTest, ADirectReloadLeavesTheScreenUncovered) {
    GameHarness game("Planet");
    game.Frames(2);
    // ResetScene loads the scene directly, without covering the screen first.
    MasterController::Control->ResetScene();
    game.Frames(2);
    EXPECT_FALSE(ScreenTransition::Instance->_transition) << "nothing to uncover after a direct load";
    // The next load still covers, then uncovers: the direction never inverts.
    MasterController::Control->LoadScene("Solar");
    ASSERT_TRUE(game.RunUntil([] { return SceneManager::ActiveScene().Name() == "Solar"; }, 600));
    EXPECT_FALSE(ScreenTransition::Instance->_swipeOn);
}

TEST(SceneFlowTest, ATourKeepsOnePersistentSetAndLogsNothing) {
    // The count is taken before the harness is built, so errors logged during start-up are
    // included as well.
    const int errors = Log::ErrorCount();
    GameHarness game;
    ASSERT_TRUE(
        game.LoadScript("wait 10\nscene Planet\nwait 220\nscene MainMenu\nwait 220\nscene Solar\n"
                        "wait 220\nscene MainMenu\nwait 220\n"));
    // The waits add up to 10 + 4 * 220 = 890 frames, which leaves 10 for the four scene lines.
    // Longer waits need a larger number here.
    game.Frames(900);
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "MainMenu");
    // MainMenu is entered again twice on the tour, so a controller made anew on a visit and kept
    // would raise this count above 1.
    EXPECT_EQ(Count("MasterController"), 1);
    EXPECT_EQ(Count("ScreenTransition"), 1);
    EXPECT_EQ(Log::ErrorCount(), errors);
}

TEST(SceneFlowTest, TheWipeRunsInRealTimeWhenPaused) {
    GameHarness game;
    game.Frames(2);
    GameController::Control->SetSpeed(0.0f);
    // Setting this flag starts a wipe without any scene load.
    ScreenTransition::_sceneTransition = true;
    game.Frames(40);
    ScreenTransition& wipe = *ScreenTransition::Instance;
    // A step computed from scaled time could divide by zero at time scale 0, which would show up
    // as NaN in a column.
    for (float p : wipe._columnTransition) EXPECT_FALSE(std::isnan(p));
    EXPECT_GT(wipe._columnTransition[0], 0.5f) << "time scale 0 does not stop the wipe";
}

// Each pair holds a device shader level and the graphics level expected from it when nothing is
// stored.
class GraphicsTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(GraphicsTest, DefaultLevelFollowsTheShaderLevelAndIsStored) {
    const auto [shaderLevel, expected] = GetParam();
    const std::string dir = ::testing::TempDir() + "graphics-" + std::to_string(shaderLevel);
    // A level stored by an earlier run would be used in place of the default, so the directory is
    // emptied first. Its name holds the shader level, which keeps the two cases apart.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Preferences prefs(std::filesystem::path(dir) / "preferences.json");
    Preferences::SetInstance(&prefs);
    Graphics::_deviceShaderLevel = shaderLevel;
    {
        // The enclosing block ends this game before the file is read again, so the second game
        // starts afresh.
        GameHarness game;
        EXPECT_EQ(Graphics::_graphicsLevel, expected);
        const RenderSettings& s = RenderSystem::Instance()->Settings();
        // Level 1 renders at half scale without HDR and with the low profile; level 2 renders at
        // 0.75 with HDR and the high profile.
        EXPECT_FLOAT_EQ(s.renderScale, expected == 1 ? 0.5f : 0.75f);
        EXPECT_EQ(s.hdr, expected >= 2);
        EXPECT_EQ(s.profile, expected >= 2 ? PostProfile::High : PostProfile::Low);
        // Level 3 is the default of neither case, so finding it after the restart shows that it
        // came from the file.
        Graphics::_graphicsLevel = 3;
        MasterController::Control->GetComponent<Graphics>()->ChangeGraphics();
    }
    // A restart reads the stored level back.
    Preferences reread(std::filesystem::path(dir) / "preferences.json");
    // A second object reads the same path, so the level must have reached the disk and not just
    // the memory of the first one.
    ASSERT_EQ(reread.Load(), PreferencesLoad::Loaded);
    Preferences::SetInstance(&reread);
    {
        GameHarness game;
        EXPECT_EQ(Graphics::_graphicsLevel, 3);
        EXPECT_FLOAT_EQ(RenderSystem::Instance()->Settings().renderScale, 1.0f);
        EXPECT_EQ(reread.GetString("Version"), "0.1.0");
    }
    // The shader level is static, and GraphicsLevelTest expects the default of 2 that belongs to
    // 35.
    Graphics::_deviceShaderLevel = 35;
    Preferences::SetInstance(nullptr);  // the preferences above die with this test
}

TEST(GraphicsLevelTest, StoredLevelsOutOfRangeGiveTheDefault) {
    const std::string dir = ::testing::TempDir() + "graphics-range";
    // 4 and -1 lie just outside the valid levels 0 to 3, and the two extremes would expose
    // arithmetic done before the range check.
    for (int stored : {INT_MAX, 4, -1, INT_MIN}) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Preferences prefs(std::filesystem::path(dir) / "preferences.json");
        prefs.SetInt("Resolution", stored);
        Preferences::SetInstance(&prefs);
        GameHarness game;
        EXPECT_EQ(Graphics::_graphicsLevel, 2) << stored;
        // StepLevel moves one level up and wraps at the number of levels given: with 4, level 2
        // goes to 3 and then 3 goes to 0.
        Graphics::StepLevel(4);
        EXPECT_EQ(Graphics::_graphicsLevel, 3) << stored;
        Graphics::StepLevel(4);
        EXPECT_EQ(Graphics::_graphicsLevel, 0) << "past the last pip, from " << stored;
        Preferences::SetInstance(nullptr);
    }
}

// The two values sit on either side of the step: 34 still gives level 1, and 35 is the first to
// give level 2.
INSTANTIATE_TEST_SUITE_P(ShaderLevels, GraphicsTest, ::testing::Values(std::pair{34, 1}, std::pair{35, 2}));

}  // namespace
