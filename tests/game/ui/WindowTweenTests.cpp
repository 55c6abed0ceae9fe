// The panel tweens in a running engine: a WindowTween over a ScaleTween on the demo panel,
// driven frame by frame with real (unscaled) frame times.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Time.h"
#include "game/core/MasterController.h"
#include "game/input/InputController.h"
#include "tests/engine/ui/UITestFixture.h"
#include "tests/game/ui/DemoPanel.h"

using namespace engine;
using namespace game;

namespace {

// Steps a window tween and the contents tween it drives at a fixed 0.004 s a frame, and checks
// size, item scales, states and the open-window count along the way. Opening grows the frame and
// then hands over to the contents; closing runs the contents out before the frame shrinks. A
// request changes the count and colours at once, while the movement follows over the next frames,
// so many checks come directly after a call with no step between. Later tests cover ignored
// requests, time scale, item buttons and the contents tween alone.
constexpr float kDt = 1.0f / 250.0f;

class WindowTweenTest : public UITestFixture {
protected:
    void SetUp() override {
        UITestFixture::SetUp();
        InputController::_openUIs = 0;
        master = GameObject::Create("Master")->AddComponent<MasterController>();
        demo = std::make_unique<DemoPanel>(root);
    }
    // The time scale is global and one test ends with it at 0, so it is put back for whatever runs
    // next.
    void TearDown() override { Time::SetTimeScale(1.0f); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.Frame(kDt);
    }
    // Steps until pred holds; the number of frames it took, or -1 after `limit`.
    int StepUntil(const std::function<bool()>& pred, int limit = 2000) {
        // Checks before stepping, so a condition that already holds returns 0; callers therefore
        // accept 0 or more and treat only -1 as a timeout.
        for (int i = 0; i < limit; ++i) {
            if (pred()) return i;
            Step();
        }
        return pred() ? limit : -1;
    }
    void OpenFully() {
        demo->window->TriggerTransition(false);
        // A failed ASSERT here leaves only this helper; the test is marked failed but its own body
        // carries on.
        ASSERT_GE(StepUntil([&] { return demo->window->CheckIdle(); }), 0);
    }

    MasterController* master = nullptr;
    std::unique_ptr<DemoPanel> demo;
};

TEST_F(WindowTweenTest, OpensFrameThenContentsAndClosesContentsThenFrame) {
    WindowTween& window = *demo->window;
    ScaleTween& contents = *demo->contents;
    window.TriggerTransition(false);
    EXPECT_EQ(InputController::_openUIs, 1) << "counted at the request, not at the end";
    EXPECT_EQ(window.State(), WindowTween::CurrentState::Expand);
    EXPECT_EQ(demo->button->GetColor(), master->_selectedColour);
    EXPECT_EQ(demo->icon->GetColor(), master->_selectedIconColour);

    // The frame: height first, then width, 30 units a frame; the contents stay hidden meanwhile.
    int frames = 0;
    Vector2 last = demo->Size();
    // The cap of 100 frames ends the loop if the tween gets stuck, and the frame count below then
    // reports it.
    for (int f = 0; f < 100 && window.State() == WindowTween::CurrentState::Expand; ++f) {
        Step();
        const Vector2 now = demo->Size();
        // Only frames that changed the size are counted, so waiting frames do not enter the total.
        if (now != last) ++frames;
        // Judged by the size before the step: as long as the height was short of full, that step
        // must leave the width alone.
        if (last.y < DemoPanel::kFull.y) {
            EXPECT_EQ(now.x, DemoPanel::kCollapsed.x) << "height first";
        }
        // Both changes are added together, so width and height share one budget of 30 units a
        // frame. The small margin is for float rounding.
        EXPECT_LE(now.x - last.x + now.y - last.y, 30.0f + 1e-3f);
        // The state is read again after the step, because the step that fills the frame also
        // starts the contents.
        if (window.State() == WindowTween::CurrentState::Expand) {
            EXPECT_EQ(contents.State(), ScaleTween::CurrentState::Idle);
            for (int i = 0; i < 4; ++i)
                EXPECT_FALSE(demo->ItemActive(i)) << "contents before the frame is full";
        }
        last = now;
    }
    // At 0.004 s a frame, 0.04 s is 10 frames, and 0.067 s is 16.75, which takes 17.
    EXPECT_EQ(frames, 10 + 17) << "0.04 s of height and 0.067 s of width";
    EXPECT_EQ(demo->Size(), DemoPanel::kFull);
    EXPECT_EQ(contents.State(), ScaleTween::CurrentState::Expand) << "contents open once the frame is full";
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(demo->ItemActive(i));
    // Open describes the frame, which is now full, while idle also waits for the contents, so the
    // two differ during this phase.
    EXPECT_TRUE(window.CheckOpen());
    EXPECT_FALSE(window.CheckIdle()) << "contents still popping in";

    ASSERT_GE(StepUntil([&] { return window.CheckIdle(); }), 0);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(demo->ItemScale(i), 1.0f);
    EXPECT_EQ(InputController::_openUIs, 1);

    window.TriggerTransition(true);
    // The count drops with the request, before anything has moved.
    EXPECT_EQ(InputController::_openUIs, 0);
    EXPECT_EQ(demo->button->GetColor(), master->_defaultColour);
    EXPECT_EQ(demo->icon->GetColor(), master->_defaultIconColour);
    // The contents vanish first, the frame waiting at full size; then width, then height.
    frames = 0;
    last = demo->Size();
    for (int f = 0; f < 200 && !window.CheckIdle(); ++f) {
        Step();
        const Vector2 now = demo->Size();
        // Frames spent waiting for the contents leave the size unchanged, so this block starts
        // with the first real shrink and can demand that the items are gone.
        if (now != last) {
            ++frames;
            EXPECT_TRUE(contents.CheckIdle()) << "the frame shrank before the contents had gone";
            for (int i = 0; i < 4; ++i) EXPECT_FALSE(demo->ItemActive(i));
        }
        // The mirror of the opening: while there was still width to lose, the height must stay
        // full.
        if (last.x > DemoPanel::kCollapsed.x) {
            EXPECT_EQ(now.y, DemoPanel::kFull.y) << "width first";
        }
        last = now;
    }
    EXPECT_EQ(frames, 17 + 10);
    EXPECT_EQ(demo->Size(), DemoPanel::kCollapsed);
    EXPECT_FALSE(window.CheckOpen());
}

// The mend: close means close and open means open. A close request on a closed window used to
// open it (and count it open, blocking the planet beneath).
TEST_F(WindowTweenTest, CloseMeansCloseAndOpenMeansOpen) {
    WindowTween& window = *demo->window;
    window.TriggerTransition(true);
    // Five frames at 30 units each would show clearly if the request had started a movement.
    Step(5);
    EXPECT_EQ(window.State(), WindowTween::CurrentState::Idle);
    EXPECT_EQ(demo->Size(), DemoPanel::kCollapsed);
    EXPECT_EQ(InputController::_openUIs, 0);
    EXPECT_FALSE(demo->ItemActive(0));

    OpenFully();
    // A repeated open request must neither restart the tween nor count the window a second time.
    window.TriggerTransition(false);
    Step(5);
    EXPECT_TRUE(window.CheckOpen());
    EXPECT_EQ(demo->Size(), DemoPanel::kFull);
    EXPECT_EQ(InputController::_openUIs, 1);

    // Toggle is for buttons that do both.
    window.Toggle();
    EXPECT_EQ(InputController::_openUIs, 0);
    ASSERT_GE(StepUntil([&] { return window.CheckIdle(); }), 0);
    EXPECT_FALSE(window.CheckOpen());
    window.Toggle();
    // No frame has run since the call, so both the count and the state must change inside Toggle.
    EXPECT_EQ(InputController::_openUIs, 1);
    EXPECT_EQ(window.State(), WindowTween::CurrentState::Expand);
}

// Requests while anything moves are ignored and leave the open-window count alone, whichever
// state they ask for.
TEST_F(WindowTweenTest, RequestsWhileMovingAreIgnored) {
    WindowTween& window = *demo->window;
    ScaleTween& contents = *demo->contents;
    // Waits for a phase, goes one frame further into it, and then sends a close, an open and a
    // toggle. No frame runs between the requests and the checks, so any difference in size, state
    // or count comes from the requests themselves. The expected count is 1 in the opening phases
    // and 0 in the closing ones, because it changed with the request that began the movement.
    auto ignoredDuring = [&](const char* phase, const std::function<bool()>& reached, int openUIs) {
        ASSERT_GE(StepUntil(reached), 0) << phase;
        Step();
        // The extra frame could have ended a very short phase, so it is confirmed before the
        // requests are sent.
        ASSERT_TRUE(reached()) << phase;
        ASSERT_FALSE(window.CheckIdle()) << phase;
        const Vector2 size = demo->Size();
        window.TriggerTransition(true);
        window.TriggerTransition(false);
        window.Toggle();
        EXPECT_EQ(InputController::_openUIs, openUIs) << phase;
        EXPECT_EQ(demo->Size(), size) << phase;
        EXPECT_TRUE(reached()) << phase << ": the request changed nothing";
    };
    window.TriggerTransition(false);
    ignoredDuring(
        "frame opening", [&] { return window.State() == WindowTween::CurrentState::Expand; }, 1);
    ignoredDuring(
        "contents opening", [&] { return contents.State() == ScaleTween::CurrentState::Expand; }, 1);
    // The close below would itself be ignored if the contents were still popping in.
    ASSERT_GE(StepUntil([&] { return window.CheckIdle(); }), 0);
    window.TriggerTransition(true);
    ignoredDuring(
        "contents closing", [&] { return contents.State() == ScaleTween::CurrentState::Shrink; }, 0);
    // Idle contents are part of the condition, which keeps this phase apart from the one before,
    // when the contents are still leaving.
    ignoredDuring(
        "frame closing",
        [&] { return window.State() == WindowTween::CurrentState::Shrink && contents.CheckIdle(); }, 0);
}

// Notes the four answers at six points of one cycle and compares them with a table at the end. The
// window counts as open from the moment its frame is full until a close is requested, and as idle
// only when neither it nor its contents move.
TEST_F(WindowTweenTest, CheckIdleAndCheckOpenThroughACycle) {
    WindowTween& window = *demo->window;
    ScaleTween& contents = *demo->contents;
    struct Row {
        const char* phase;
        bool windowIdle, windowOpen, contentsIdle, contentsOpen;
    };
    std::vector<Row> seen;
    auto record = [&](const char* phase) {
        seen.push_back(
            {phase, window.CheckIdle(), window.CheckOpen(), contents.CheckIdle(), contents.CheckOpen()});
    };
    record("closed");
    window.TriggerTransition(false);
    Step();
    record("frame opening");
    StepUntil([&] { return contents.State() == ScaleTween::CurrentState::Expand; });
    record("contents opening");
    StepUntil([&] { return window.CheckIdle(); });
    record("open");
    window.TriggerTransition(true);
    // Recorded with no step after the request, so the row shows that the window stops counting as
    // open at once.
    record("contents closing");
    StepUntil([&] { return window.State() == WindowTween::CurrentState::Shrink && contents.CheckIdle(); });
    Step();
    record("frame closing");
    const Row expected[] = {
        {"closed", true, false, true, false},
        {"frame opening", false, false, true, false},
        {"contents opening", false, true, false, false},
        {"open", true, true, true, true},
        {"contents closing", false, false, false, false},
        {"frame closing", false, false, true, false},
    };
    // The loop below indexes the table by position, so a difference in length has to stop the test
    // first.
    ASSERT_EQ(seen.size(), std::size(expected));
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].windowIdle, expected[i].windowIdle) << expected[i].phase;
        EXPECT_EQ(seen[i].windowOpen, expected[i].windowOpen) << expected[i].phase;
        EXPECT_EQ(seen[i].contentsIdle, expected[i].contentsIdle) << expected[i].phase;
        EXPECT_EQ(seen[i].contentsOpen, expected[i].contentsOpen) << expected[i].phase;
    }
}

// Slow motion, normal speed and a paused game open and close the panel alike, frame for frame.
TEST_F(WindowTweenTest, RunsTheSameAtAnyTimeScale) {
    // Opens and closes the panel once, recording six values a frame: the two sides of the frame
    // and four item scales. Each direction gets 200 frames, or 0.8 s, which must be enough to
    // finish, because the next trace starts on the same panel where this one ended.
    auto trace = [&](float timeScale) {
        Time::SetTimeScale(timeScale);
        std::vector<float> values;
        auto sample = [&] {
            values.push_back(demo->Size().x);
            values.push_back(demo->Size().y);
            for (int i = 0; i < 4; ++i) values.push_back(demo->ItemScale(i));
        };
        demo->window->TriggerTransition(false);
        for (int f = 0; f < 200; ++f) {
            Step();
            sample();
        }
        demo->window->TriggerTransition(true);
        for (int f = 0; f < 200; ++f) {
            Step();
            sample();
        }
        EXPECT_TRUE(demo->window->CheckIdle()) << "time scale " << timeScale;
        EXPECT_EQ(demo->Size(), DemoPanel::kCollapsed) << "time scale " << timeScale;
        return values;
    };
    const std::vector<float> normal = trace(1.0f);
    // At a scale of 0 the scaled frame time is zero, so a tween using it would stand still, and
    // one dividing by the scale would produce infinities or NaN.
    for (float scale : {0.25f, 0.0f}) {
        const std::vector<float> other = trace(scale);
        ASSERT_EQ(other.size(), normal.size());
        for (size_t i = 0; i < other.size(); ++i) {
            // Checked ahead of the comparison so that a bad number is reported as such and not as
            // a plain mismatch.
            ASSERT_TRUE(std::isfinite(other[i])) << "time scale " << scale << " sample " << i;
            // Exact equality is intended: with the same unscaled steps the same arithmetic must
            // run, whatever the scale.
            ASSERT_EQ(other[i], normal[i]) << "time scale " << scale << " sample " << i;
        }
    }
}

TEST_F(WindowTweenTest, ItemButtonsWaitForTheOpeningToFinish) {
    ScaleTween& contents = *demo->contents;
    OpenFully();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(demo->ItemButtonEnabled(i));
    // The item buttons must go dead within the request itself, since no frame runs before the
    // check.
    demo->window->TriggerTransition(true);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(demo->ItemButtonEnabled(i)) << "no clicks while leaving";
    StepUntil([&] { return demo->window->CheckIdle(); });
    demo->window->TriggerTransition(false);
    StepUntil([&] { return contents.State() == ScaleTween::CurrentState::Expand; });
    // Ten frames are 0.04 s into the pop-in, and the ASSERT that follows makes sure the contents
    // are still moving when the buttons are checked.
    Step(10);
    ASSERT_FALSE(contents.CheckIdle());
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(demo->ItemButtonEnabled(i)) << "no clicks while popping in";
    StepUntil([&] { return contents.CheckIdle(); });
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(demo->ItemButtonEnabled(i));
}

// The contents alone: staggered starts in real time, the delay spent once, closed means closed.
TEST_F(WindowTweenTest, ContentsStaggerAndSpendTheirDelayOnce) {
    ScaleTween& contents = *demo->contents;
    // 0.098 s is 24.5 frames, so the delay runs out between two frames and the first item shows at
    // about frame 25.
    contents._delayTransition = 0.098f;
    // This ignored request must not use up the delay either, as the first opening below still
    // expects the full wait.
    contents.TriggerTransition(true);
    EXPECT_EQ(contents.State(), ScaleTween::CurrentState::Idle) << "closing closed contents does nothing";
    EXPECT_FALSE(demo->ItemActive(0));

    // Opens the contents and notes for each item the first frame with a scale above zero; -1 stays
    // for an item that did not appear. It returns with the contents open, so they must be closed
    // before it is used again.
    auto startFrames = [&] {
        std::vector<int> started(4, -1);
        contents.TriggerTransition(false);
        for (int f = 0; f < 200 && !contents.CheckIdle(); ++f) {
            Step();
            for (int i = 0; i < 4; ++i)
                if (started[size_t(i)] < 0 && demo->ItemScale(i) > 0.0f) started[size_t(i)] = f;
        }
        return started;
    };
    // At 250 frames a second the stagger of 0.2 s starts an item every 12.5 frames.
    auto expectStarts = [](const std::vector<int>& started, int offset, const char* what) {
        // With an offset of 25 the fourth item is due at 25 + 37.5 = 62.5, and the tolerance of 1
        // accepts frame 62 or 63.
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(started[size_t(i)], offset + 12.5 * i, 1.0) << what << ", item " << i;
    };
    expectStarts(startFrames(), 25, "after 0.098 s of delay, at 0, 0.05, 0.10 and 0.15 s");
    // The delay is counted down in the field itself, so a spent delay stays at or below zero.
    EXPECT_LE(contents._delayTransition, 0.0f);
    contents.TriggerTransition(false);
    EXPECT_TRUE(contents.CheckOpen()) << "opening open contents does nothing";
    contents.TriggerTransition(true);
    StepUntil([&] { return contents.CheckIdle(); });
    // The second opening begins with no wait, but the items keep the same spacing.
    expectStarts(startFrames(), 0, "the delay is used up");
}

}  // namespace
