/*
 * Feeds raw touch, mouse and key events into an InputState and checks what a game would read in
 * each frame. BeginFrame marks the frame border: it clears deltas and button edges, moves touch
 * phases on and removes touches that were already shown as ended. Events sent after it belong to
 * the new frame, so the position of each BeginFrame call decides what the following expectations
 * mean. The last test reads the same state through the static Input facade.
 */
#include "engine/input/InputState.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace engine {
namespace {

class InputStateTest : public ::testing::Test {
protected:
    // The first touch with fingerId; fails the test when there is none.
    const Touch& Find(int64_t fingerId) {
        // Touches are searched in list order, so if an ended and a live touch share an id, the
        // older one is returned.
        for (int i = 0; i < _state.TouchCount(); ++i) {
            if (_state.GetTouch(i).fingerId == fingerId) return _state.GetTouch(i);
        }
        // ADD_FAILURE records the failure and carries on; the fatal gtest macros cannot be used in
        // a function that returns a value.
        ADD_FAILURE() << "no touch " << fingerId;
        // Static, so the returned reference stays valid after the call.
        static const Touch none;
        return none;
    }

    InputState _state;
};

TEST_F(InputStateTest, ATouchGoesThroughItsPhasesOverFrames) {
    _state.BeginFrame();
    _state.TouchDown(7, {100.0f, 200.0f});
    ASSERT_EQ(_state.TouchCount(), 1);
    EXPECT_EQ(_state.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(_state.GetTouch(0).deltaPosition, Vector2(0.0f));

    _state.BeginFrame();
    EXPECT_EQ(_state.GetTouch(0).phase, TouchPhase::Stationary);

    _state.BeginFrame();
    _state.TouchMove(7, {110.0f, 195.0f});
    // Two moves in one frame add up: the delta runs from the position at the start of the frame,
    // (120 - 100, 190 - 200) = (20, -10).
    _state.TouchMove(7, {120.0f, 190.0f});
    EXPECT_EQ(_state.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(_state.GetTouch(0).position, Vector2(120.0f, 190.0f));
    EXPECT_EQ(_state.GetTouch(0).deltaPosition, Vector2(20.0f, -10.0f));

    _state.BeginFrame();
    EXPECT_EQ(_state.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(_state.GetTouch(0).deltaPosition, Vector2(0.0f));
    _state.TouchMove(7, {120.0f, 190.0f});  // same place: no movement
    EXPECT_EQ(_state.GetTouch(0).phase, TouchPhase::Stationary);

    _state.BeginFrame();
    // The up event brings its own position, which counts as a last movement of 5 pixels even
    // though the phase is Ended and not Moved.
    _state.TouchUp(7, {125.0f, 190.0f});
    ASSERT_EQ(_state.TouchCount(), 1);
    EXPECT_EQ(_state.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(_state.GetTouch(0).position, Vector2(125.0f, 190.0f));
    EXPECT_EQ(_state.GetTouch(0).deltaPosition, Vector2(5.0f, 0.0f));

    // An ended touch stays readable for the frame it ended in and is dropped only by the next
    // BeginFrame.
    _state.BeginFrame();
    EXPECT_EQ(_state.TouchCount(), 0);
}

// A touch that begins and ends between two BeginFrame calls must not lose its Began phase. The end
// is held back and appears one frame later, so code that polls once per frame sees both phases.
TEST_F(InputStateTest, ATapInsideOneFrameIsBeganThenEnded) {
    _state.BeginFrame();
    _state.TouchDown(1, {50.0f, 60.0f});
    _state.TouchMove(1, {52.0f, 60.0f});
    _state.TouchUp(1, {55.0f, 60.0f});
    _state.TouchDown(2, {300.0f, 300.0f});
    _state.TouchCancel(2);
    ASSERT_EQ(_state.TouchCount(), 2);
    EXPECT_EQ(Find(1).phase, TouchPhase::Began);
    // The position is that of the last move; the up at x 55 is not applied yet.
    EXPECT_EQ(Find(1).position, Vector2(52.0f, 60.0f));
    EXPECT_EQ(Find(2).phase, TouchPhase::Began);

    _state.BeginFrame();
    ASSERT_EQ(_state.TouchCount(), 2);
    EXPECT_EQ(Find(1).phase, TouchPhase::Ended);
    EXPECT_EQ(Find(1).position, Vector2(55.0f, 60.0f));
    // The delayed end also brings its movement: 55 - 52 = 3.
    EXPECT_EQ(Find(1).deltaPosition, Vector2(3.0f, 0.0f));
    // A cancel is held back in the same way, but keeps its own phase.
    EXPECT_EQ(Find(2).phase, TouchPhase::Canceled);
    // The ended touches take no more events.
    _state.TouchMove(1, {0.0f, 0.0f});
    EXPECT_EQ(Find(1).position, Vector2(55.0f, 60.0f));

    _state.BeginFrame();
    EXPECT_EQ(_state.TouchCount(), 0);
}

TEST_F(InputStateTest, SeveralTouchesKeepTheOrderTheyBeganIn) {
    _state.BeginFrame();
    _state.TouchDown(10, {1.0f, 1.0f});
    _state.TouchDown(20, {2.0f, 2.0f});
    _state.TouchDown(30, {3.0f, 3.0f});
    _state.BeginFrame();
    _state.TouchUp(20, {2.0f, 2.0f});
    _state.TouchUp(99, {0.0f, 0.0f});  // unknown finger: ignored
    // Finger 20 ended in the previous frame, so this call removes it. The remaining touches close
    // the gap without changing order.
    _state.BeginFrame();
    ASSERT_EQ(_state.TouchCount(), 2);
    EXPECT_EQ(_state.GetTouch(0).fingerId, 10);
    EXPECT_EQ(_state.GetTouch(1).fingerId, 30);

    // Two touches are already held, so this loop sends two more downs than there is room for. The
    // surplus is ignored and finger 10 keeps its place at the front.
    for (int id = 100; id < 100 + InputState::kMaxTouches; ++id) _state.TouchDown(id, {0.0f, 0.0f});
    EXPECT_EQ(_state.TouchCount(), InputState::kMaxTouches);
    EXPECT_EQ(_state.GetTouch(0).fingerId, 10);
}

// A down for a finger that is still held means its up never arrived. The old touch is ended where
// it was and a new one is added behind it, so for one frame the list holds two entries. The test
// reads them by index because Find would stop at the first match.
TEST_F(InputStateTest, ASecondDownForAHeldFingerEndsTheOldTouch) {
    _state.BeginFrame();
    _state.TouchDown(5, {10.0f, 10.0f});
    _state.BeginFrame();
    _state.TouchDown(5, {80.0f, 80.0f});
    ASSERT_EQ(_state.TouchCount(), 2);
    EXPECT_EQ(_state.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(_state.GetTouch(1).phase, TouchPhase::Began);
    // Later events for the id must reach the live touch and leave the ended one at (10, 10).
    _state.TouchMove(5, {90.0f, 80.0f});
    EXPECT_EQ(_state.GetTouch(1).position, Vector2(90.0f, 80.0f));
    EXPECT_EQ(_state.GetTouch(0).position, Vector2(10.0f, 10.0f));
    _state.BeginFrame();
    ASSERT_EQ(_state.TouchCount(), 1);
    EXPECT_EQ(_state.GetTouch(0).position, Vector2(90.0f, 80.0f));
}

TEST_F(InputStateTest, MouseButtonsReportHeldPressedAndReleased) {
    _state.BeginFrame();
    _state.MouseButton(0, true);
    EXPECT_TRUE(_state.GetMouseButton(0));
    EXPECT_TRUE(_state.GetMouseButtonDown(0));
    EXPECT_FALSE(_state.GetMouseButtonUp(0));
    EXPECT_FALSE(_state.GetMouseButton(1));

    _state.BeginFrame();
    _state.MouseButton(0, true);  // already held: not a new press
    EXPECT_TRUE(_state.GetMouseButton(0));
    EXPECT_FALSE(_state.GetMouseButtonDown(0));

    _state.BeginFrame();
    _state.MouseButton(0, false);
    EXPECT_FALSE(_state.GetMouseButton(0));
    EXPECT_TRUE(_state.GetMouseButtonUp(0));

    // A click inside one frame shows both edges.
    _state.BeginFrame();
    _state.MouseButton(1, true);
    _state.MouseButton(1, false);
    EXPECT_TRUE(_state.GetMouseButtonDown(1));
    EXPECT_TRUE(_state.GetMouseButtonUp(1));
    EXPECT_FALSE(_state.GetMouseButton(1));
    _state.BeginFrame();
    // Both edges last for one frame, even when press and release came together.
    EXPECT_FALSE(_state.GetMouseButtonDown(1));
    EXPECT_FALSE(_state.GetMouseButtonUp(1));
    EXPECT_FALSE(_state.GetMouseButton(3));
}

TEST_F(InputStateTest, MouseDeltaAndWheelAreTheFramesOwn) {
    _state.BeginFrame();
    _state.MouseMove({400.0f, 300.0f});
    EXPECT_EQ(_state.MouseDelta(), Vector2(0.0f));  // the first position is no jump
    // Movement accumulates from the first known position: 415 - 400 = 15 and 295 - 300 = -5. The
    // wheel steps below add up the same way, 1 + 2 = 3 vertically.
    _state.MouseMove({410.0f, 290.0f});
    _state.MouseMove({415.0f, 295.0f});
    _state.Wheel(0.0f, 1.0f);
    _state.Wheel(-0.5f, 2.0f);
    EXPECT_EQ(_state.MousePosition(), Vector2(415.0f, 295.0f));
    EXPECT_EQ(_state.MouseDelta(), Vector2(15.0f, -5.0f));
    EXPECT_EQ(_state.MouseScrollDelta(), Vector2(-0.5f, 3.0f));

    _state.BeginFrame();
    // The position carries over into the new frame, while delta and scroll start again from zero.
    EXPECT_EQ(_state.MousePosition(), Vector2(415.0f, 295.0f));
    EXPECT_EQ(_state.MouseDelta(), Vector2(0.0f));
    EXPECT_EQ(_state.MouseScrollDelta(), Vector2(0.0f));
}

TEST_F(InputStateTest, KeysReportHeldDownAndUp) {
    _state.BeginFrame();
    EXPECT_FALSE(_state.AnyKey());
    _state.Key(KeyCode::Space, true);
    _state.Key(KeyCode::None, true);  // an unmapped key is nothing
    EXPECT_TRUE(_state.GetKey(KeyCode::Space));
    EXPECT_TRUE(_state.GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(_state.GetKey(KeyCode::None));
    EXPECT_TRUE(_state.AnyKey());

    _state.BeginFrame();
    // A down for a key that is already held must not count as a new press.
    _state.Key(KeyCode::Space, true);
    EXPECT_FALSE(_state.GetKeyDown(KeyCode::Space));
    _state.Key(KeyCode::Space, false);
    EXPECT_TRUE(_state.GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(_state.GetKey(KeyCode::Space));
    EXPECT_FALSE(_state.AnyKey());

    _state.BeginFrame();
    EXPECT_FALSE(_state.GetKeyUp(KeyCode::Space));
    // AnyKey covers held mouse buttons as well as keys.
    _state.MouseButton(2, true);
    EXPECT_TRUE(_state.AnyKey());
}

TEST_F(InputStateTest, TheFacadeReadsTheCurrentStateOrAnIdleOne) {
    // The current state is a static pointer shared by the whole process, so the test sets it
    // explicitly before relying on the idle answers.
    Input::SetCurrent(nullptr);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::AnyKey());

    _state.BeginFrame();
    _state.TouchDown(3, {1.0f, 2.0f});
    _state.Key(KeyCode::F5, true);
    _state.Wheel(0.0f, -1.0f);
    // The facade reads through the pointer, so events applied before this call are visible too.
    Input::SetCurrent(&_state);
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F5));
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0.0f, -1.0f));
    // _state dies with the fixture, so the pointer must be cleared or later calls to Input would
    // read a destroyed object.
    Input::SetCurrent(nullptr);
    EXPECT_EQ(Input::TouchCount(), 0);
}

}  // namespace
}  // namespace engine
