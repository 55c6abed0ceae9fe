#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/input/CameraController.h"
#include "game/input/InputController.h"
#include "tests/game/input/InputFeeds.h"
#include "tests/game/input/RigHarness.h"

using namespace engine;
using namespace game;
using namespace feeds;

namespace {

const Vector2 kCentre(RigHarness::kWidth / 2.0f, RigHarness::kHeight / 2.0f);

// Degrees a drag frame of `pixels` turns the camera at distance d, before the 11-degree cap.
float DragTurn(float pixels, float d) {
    return pixels * InputController::kAxisPerScreenHeight / RigHarness::kHeight * d / 7.0f;
}

// Where the rig puts the camera for a yaw and pitch at distance d, once eased.
Vector3 RigPose(float yaw, float pitch, float d) {
    return AngleAxis(yaw, Vectors::Up) * AngleAxis(180.0f, Vectors::Up) * AngleAxis(-pitch, Vectors::Right) *
           Vector3(0.0f, 0.0f, d);
}

TEST(InputCameraTest, DragOrbitsByPointerMotionScaledWithDistance) {
    RigHarness h(RigHarness::Stage::Rig);
    const float d = h.CameraDistance();
    h.Frame(Down(0, kCentre));
    // 15 pixels: still within the tap threshold, nothing turns.
    h.Frame(Move(0, kCentre + Vector2(15.0f, 0.0f)));
    EXPECT_FLOAT_EQ(h.Input()._rotX, 0.0f);
    // 30 pixels from the press: a drag; this frame's 15 pixels turn the yaw.
    h.Frame(Move(0, kCentre + Vector2(30.0f, 0.0f)));
    EXPECT_NEAR(h.Input()._rotX, DragTurn(15.0f, d), 1e-3f);
    h.Frame(Move(0, kCentre + Vector2(30.0f, 20.0f)));
    EXPECT_NEAR(h.Input()._rotY, InputController::kStartPitch + DragTurn(20.0f, d), 1e-3f);
    // One frame turns at most 11 degrees on each axis.
    h.Frame(Move(0, kCentre + Vector2(330.0f, 20.0f)));
    EXPECT_NEAR(h.Input()._rotX, DragTurn(15.0f, d) + 11.0f, 1e-3f);
    h.Frame(Up(0, kCentre + Vector2(330.0f, 20.0f)));
    const float yaw = h.Input()._rotX;
    const float pitch = h.Input()._rotY;
    h.Frames(120);
    EXPECT_LT(Distance(h.CameraPosition(), RigPose(yaw, pitch, d)), 0.05f);
}

TEST(InputCameraTest, PitchStaysBetweenMinus40And130) {
    RigHarness h(RigHarness::Stage::Rig);
    h.Frame(Down(0, kCentre));
    float y = kCentre.y;
    for (int i = 0; i < 40; ++i) h.Frame(Move(0, {kCentre.x, y += 100.0f}));
    EXPECT_FLOAT_EQ(h.Input()._rotY, 130.0f);
    for (int i = 0; i < 40; ++i) h.Frame(Move(0, {kCentre.x, y -= 100.0f}));
    EXPECT_FLOAT_EQ(h.Input()._rotY, -40.0f);
    h.Frame(Up(0, {kCentre.x, y}));
    h.Frames(150);
    EXPECT_LT(Distance(h.CameraPosition(), RigPose(0.0f, -40.0f, h.CameraDistance())), 0.05f);
}

TEST(InputCameraTest, MouseDragAndRightDragOrbit) {
    RigHarness h(RigHarness::Stage::Rig);
    const float d = h.CameraDistance();
    h.Frame(MouseButton(0, true, kCentre));
    h.Frame(MouseTo(kCentre + Vector2(25.0f, 0.0f)));
    h.Frame(MouseButton(0, false, kCentre + Vector2(25.0f, 0.0f)));
    EXPECT_NEAR(h.Input()._rotX, DragTurn(25.0f, d), 1e-3f);
    // The right button turns from the first pixel: no tap threshold.
    h.Frame(MouseButton(1, true, kCentre + Vector2(25.0f, 0.0f)));
    h.Frame(MouseTo(kCentre + Vector2(15.0f, 0.0f)));
    h.Frame(MouseButton(1, false, kCentre + Vector2(15.0f, 0.0f)));
    EXPECT_NEAR(h.Input()._rotX, DragTurn(25.0f, d) - DragTurn(10.0f, d), 1e-3f);
}

TEST(InputCameraTest, PinchMovesTheZoomPointAndStopsAtTheBand) {
    RigHarness h(RigHarness::Stage::Rig);
    const Vector2 a = kCentre - Vector2(100.0f, 0.0f);
    const Vector2 b = kCentre + Vector2(100.0f, 0.0f);
    const float start = h.ZoomDistance();
    h.Frame([&](InputState& s) {
        s.TouchDown(0, a);
        s.TouchDown(1, b);
    });
    // Widening by 30 pixels moves the zoom point 2 units towards the planet.
    h.Frame(Move(1, b + Vector2(30.0f, 0.0f)));
    EXPECT_NEAR(h.ZoomDistance(), start - 2.0f, 1e-3f);
    // Closing by 60 moves it 4 units away.
    h.Frame(Move(1, b - Vector2(30.0f, 0.0f)));
    EXPECT_NEAR(h.ZoomDistance(), start + 2.0f, 1e-3f);
    // Two fingers never orbit, and a pinch along the line between them does not twist.
    EXPECT_FLOAT_EQ(h.Input()._rotX, 0.0f);
    EXPECT_FLOAT_EQ(h.Input()._rotY, InputController::kStartPitch);

    // Near the minimum a wide pinch is cut short on the walk from the camera: 27 towards 23 leaves
    // the band (26) at t = 0.3, so it stops at t = 0.2.
    h.Rig()._zoomTarget->SetLocalPosition({0.0f, 0.0f, 27.0f});
    h.MainCamera().GetTransform().SetLocalPosition({0.0f, 0.0f, 27.0f});
    ASSERT_FLOAT_EQ(h.Rig()._zoomMin, 26.0f);
    h.Frame(Move(1, b + Vector2(30.0f, 0.0f)));
    EXPECT_NEAR(h.ZoomDistance(), 26.2f, 1e-3f);
    h.Frame([&](InputState& s) {
        s.TouchUp(0, a);
        s.TouchUp(1, b);
    });
}

TEST(InputCameraTest, TwoFingersTurningTurnTheYaw) {
    RigHarness h(RigHarness::Stage::Rig);
    const Vector2 a = kCentre - Vector2(100.0f, 0.0f);
    const float radius = 200.0f;
    h.Frame([&](InputState& s) {
        s.TouchDown(0, a);
        s.TouchDown(1, a + Vector2(radius, 0.0f));
    });
    const float turn = 10.0f * kDeg2Rad;
    h.Frame(Move(1, a + radius * Vector2(std::cos(turn), std::sin(turn))));
    EXPECT_NEAR(h.Input()._rotX, 10.0f, 1e-2f);
    // The finger distance did not change: no zoom.
    EXPECT_NEAR(h.ZoomDistance(), 48.0f, 1e-3f);
}

TEST(InputCameraTest, WheelZoomsWithinTheBandAndTheCameraFollows) {
    RigHarness h(RigHarness::Stage::Rig);
    const float start = h.ZoomDistance();
    // One step in: a unit, then the zoom point's height times 0.5 along its view line.
    h.Frame(Wheel(1.0f));
    const float pitch = InputController::kStartPitch * kDeg2Rad;
    EXPECT_NEAR(h.ZoomDistance(), (start - 1.0f) * (1.0f - 0.5f * std::sin(pitch)), 1e-3f);
    for (int i = 0; i < 10; ++i) h.Frame(Wheel(1.0f));
    h.Frames(5);
    EXPECT_GE(h.ZoomDistance(), h.Rig()._zoomMin - 1e-3f);
    EXPECT_LT(h.ZoomDistance(), h.Rig()._zoomMin + 2.0f);
    for (int i = 0; i < 10; ++i) h.Frame(Wheel(-1.0f));
    h.Frames(5);
    EXPECT_LE(h.ZoomDistance(), h.Rig()._zoomMax + 1e-3f);
    EXPECT_GT(h.ZoomDistance(), h.Rig()._zoomMax - 2.0f);
    h.Frames(120);
    EXPECT_NEAR(h.CameraDistance(), h.ZoomDistance(), 0.01f);
}

// The same drag and wheel, played at normal speed and in slow motion, leave the camera in the
// same place frame by frame.
TEST(InputCameraTest, CameraMovesTheSameAtAnyTimeScale) {
    auto play = [](float scale) {
        RigHarness h(RigHarness::Stage::Rig);
        Time::SetTimeScale(scale);
        std::vector<Vector3> path;
        h.Frame(Down(0, kCentre));
        for (int i = 1; i <= 10; ++i) {
            h.Frame(Move(0, kCentre + Vector2(12.0f * float(i), 6.0f * float(i))));
            path.push_back(h.CameraPosition());
        }
        h.Frame(Up(0, kCentre + Vector2(120.0f, 60.0f)));
        h.Frame(Wheel(1.0f));
        for (int i = 0; i < 20; ++i) {
            h.Frame();
            path.push_back(h.CameraPosition());
        }
        return path;
    };
    const std::vector<Vector3> normal = play(1.0f);
    const std::vector<Vector3> slow = play(0.25f);
    ASSERT_EQ(normal.size(), slow.size());
    EXPECT_GT(Distance(normal.front(), normal.back()), 5.0f);
    for (size_t i = 0; i < normal.size(); ++i) EXPECT_LT(Distance(normal[i], slow[i]), 1e-4f) << i;
}

}  // namespace
