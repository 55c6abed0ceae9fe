// The frame and contents arithmetic on its own: sizes per step, axis order, clamps, the stagger
// clock and the curves.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "game/ui/ScaleStagger.h"
#include "game/ui/WindowFrame.h"

using namespace engine;
using namespace game;

namespace {

// Steps the window frame and the item stagger by hand, with no scene or clock, and compares sizes
// and step counts with numbers worked out beforehand. A frame grows one axis after the other by a
// distance per step; a stagger starts its items one after another and turns their progress into
// scales through curves. Both follow the same pattern: begin, then step until the call reports the
// end. The loops that wait for an opening are capped, so a transition that never ends fails the
// test instead of hanging it.
WindowFrame Frame(Vector2 start, Vector2 full) {
    WindowFrame frame;
    // The current size equals the start size, so the frame begins closed; the full size is what it
    // opens to.
    frame._startScale = start;
    frame._currentScale = start;
    frame._rectSize = full;
    return frame;
}

// 600 x 400 from 100 x 100 at 7500 units/s in steps of 1/250 s (30 units): 10 steps of height,
// then 17 of width (the last clamped), as in 0.04 s and 0.067 s.
TEST(WindowFrameTest, OpensHeightThenWidthAndClosesWidthThenHeight) {
    WindowFrame frame = Frame({100, 100}, {600, 400});
    const float step = 7500.0f / 250.0f;
    frame.BeginExpand();
    int steps = 0;
    int heightSteps = 0;
    bool finished = false;
    while (!finished && steps < 100) {
        const Vector2 before = frame._currentScale;
        finished = frame.Step(step);
        ++steps;
        const Vector2 after = frame._currentScale;
        // Looks at the height before the step: the step that completes it, from 370 to 400, still
        // belongs to the height and must not widen the frame.
        if (before.y < 400.0f) {
            EXPECT_EQ(after.x, 100.0f) << "the width waits for the full height";
            EXPECT_EQ(after.y, std::min(before.y + step, 400.0f));
            heightSteps = steps;
        } else {
            EXPECT_EQ(after.x, std::min(before.x + step, 600.0f));
        }
        EXPECT_LE(after.x, 600.0f);
        EXPECT_LE(after.y, 400.0f);
    }
    EXPECT_TRUE(finished);
    EXPECT_EQ(heightSteps, 10);
    // The height needs 300 / 30 = 10 steps. The width needs 500 / 30, about 16.7, so 17, and the
    // last one covers only the 20 units from 580 to 600.
    EXPECT_EQ(steps, 10 + 17);
    EXPECT_TRUE(frame.Idle());
    EXPECT_EQ(frame._currentScale, Vector2(600, 400));
    EXPECT_FALSE(frame._scaleY);
    EXPECT_FALSE(frame.Step(step)) << "an idle frame does not move";

    frame.BeginShrink();
    steps = 0;
    int widthSteps = 0;
    finished = false;
    while (!finished && steps < 100) {
        const Vector2 before = frame._currentScale;
        finished = frame.Step(step);
        ++steps;
        // Closing mirrors opening: the width collapses first, and the height stays at 400 as long
        // as the step began with width left to lose.
        if (before.x > 100.0f) {
            EXPECT_EQ(frame._currentScale.y, 400.0f) << "the height waits for the collapsed width";
            widthSteps = steps;
        }
        EXPECT_GE(frame._currentScale.x, 100.0f);
        EXPECT_GE(frame._currentScale.y, 100.0f);
    }
    EXPECT_EQ(widthSteps, 17);
    EXPECT_EQ(steps, 17 + 10);
    EXPECT_EQ(frame._currentScale, Vector2(100, 100));
    EXPECT_TRUE(frame._scaleY) << "ready to open height first again";
}

TEST(WindowFrameTest, OneLongStepStopsAtEachAxisEnd) {
    // A stalled frame's huge step still takes one axis per step and never overshoots.
    struct Case {
        Vector2 start, full;
        int stepsToOpen;
    };
    // The second case starts at full height yet takes 2 steps, as the height phase uses one even
    // with nothing to move. With both axes already full, a single step finishes.
    const Case cases[] = {{{100, 100}, {600, 400}, 2}, {{100, 400}, {600, 400}, 2}, {{50, 50}, {50, 50}, 1}};
    for (const Case& c : cases) {
        WindowFrame frame = Frame(c.start, c.full);
        frame.BeginExpand();
        int steps = 0;
        while (!frame.Step(1e6f) && steps < 10) ++steps;
        // The loop does not count the step that ended it, hence the extra 1.
        EXPECT_EQ(steps + 1, c.stepsToOpen) << c.full.x << "x" << c.full.y;
        EXPECT_EQ(frame._currentScale, c.full);
    }
}

ScaleStagger Stagger(int count, float length) {
    ScaleStagger stagger;
    stagger._length = length;
    stagger._scaleInCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // Ends at 2 where the scale-in curve ends at 1, so the scales tell which of the two curves was
    // used.
    stagger._scaleOutCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
    stagger.SetCount(count);
    return stagger;
}

TEST(ScaleStaggerTest, FourItemsOverAFifthOfASecondStartAQuarterApart) {
    ScaleStagger stagger = Stagger(4, 0.2f);
    const float dt = 0.001f;
    // -1 marks an item that has not started; its time is noted once, at the first step that moves
    // it.
    std::array<float, 4> started{-1, -1, -1, -1};
    stagger.Begin(true);
    float t = 0.0f;
    bool finished = false;
    for (int frame = 0; frame < 1000 && !finished; ++frame) {
        finished = stagger.Step(dt);
        for (int i = 0; i < 4; ++i)
            if (started[size_t(i)] < 0.0f && stagger._transition[size_t(i)] > 0.0f) started[size_t(i)] = t;
        t += dt;
    }
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(started[size_t(i)], 0.05f * float(i), 2.0f * dt) << "item " << i;
    EXPECT_TRUE(finished);
    // The last item starts at 0.15 s and takes 1/6 s.
    EXPECT_NEAR(t, 0.15f + 1.0f / 6.0f, 3.0f * dt);
    for (float p : stagger._transition) EXPECT_EQ(p, 1.0f);

    // Closing moves all four together, down the scale-out curve.
    stagger.Begin(false);
    // An item covers its range in 1/6 s, so a step of 0.01 s moves it by 0.06. That takes 1 /
    // 0.06, about 16.7, so 17 steps, of which the loop counts all but the last.
    int frames = 0;
    while (!stagger.Step(0.01f)) {
        ++frames;
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(stagger._transition[i], stagger._transition[0]);
            EXPECT_FLOAT_EQ(stagger._scale[i], 2.0f * stagger._transition[i]);
        }
    }
    EXPECT_EQ(frames + 1, 17);
}

TEST(ScaleStaggerTest, NoLengthStartsAllTogetherAndTheCurvesGiveTheScale) {
    ScaleStagger stagger = Stagger(3, 0.0f);
    const CurveKey in[] = {{0.0f, 0.0f}, {0.5f, 1.5f}, {1.0f, 1.0f}};
    stagger._scaleInCurve = AnimationCurve(in);
    stagger.Begin(true);
    stagger.Step(0.05f);
    for (size_t i = 0; i < 3; ++i) {
        // 0.05 s at 6 per second is 0.3. Between the keys at 0 and 0.5 that is 0.3 / 0.5 of the
        // way to 1.5, which gives 0.9.
        EXPECT_FLOAT_EQ(stagger._transition[i], 0.3f);
        EXPECT_FLOAT_EQ(stagger._scale[i], 0.9f) << "three fifths of the way to the 1.5 key";
    }
    EXPECT_EQ(stagger._time, 0.0f) << "no stagger clock without a length";
    stagger.Step(0.05f);
    // The progress is now 0.6, a fifth of the way from the 1.5 key to the final 1.0: 1.5 - 0.1 =
    // 1.4.
    EXPECT_FLOAT_EQ(stagger._scale[0], 1.4f);
}

TEST(ScaleStaggerTest, EmptyAndStalledTransitionsEndAtOnce) {
    ScaleStagger empty = Stagger(0, 0.2f);
    empty.Begin(true);
    // With no items there is nothing to wait for, so the first step must report the end rather
    // than leave the stagger running.
    EXPECT_TRUE(empty.Step(0.01f));
    EXPECT_TRUE(empty.Idle());

    // One long step clamps every started item at its end; the staggered ones wait their turn.
    ScaleStagger stalled = Stagger(4, 0.2f);
    stalled.Begin(true);
    // The start times are checked against the clock before this step, when only the first item was
    // due. The second step then finds the clock past every start time.
    EXPECT_FALSE(stalled.Step(1.0f));
    EXPECT_EQ(stalled._transition, (std::vector<float>{1, 0, 0, 0}));
    EXPECT_TRUE(stalled.Step(1.0f));
    EXPECT_EQ(stalled._transition, (std::vector<float>{1, 1, 1, 1}));
}

TEST(ScaleStaggerTest, OpeningShowsWaitingItemsAtTheCurveStart) {
    ScaleStagger stagger = Stagger(2, 0.2f);
    // A start value of 0.25 instead of 0 shows that the waiting scale is read from the curve.
    stagger._scaleInCurve = AnimationCurve::Linear(0.0f, 0.25f, 1.0f, 1.0f);
    // Leftovers from an earlier use. Begin has to replace them itself, before a step, or the
    // waiting items would be drawn at the old size.
    stagger._scale = {7.0f, 7.0f};
    stagger.Begin(true);
    EXPECT_EQ(stagger._scale, (std::vector<float>{0.25f, 0.25f}));
}

}  // namespace
