#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/core/GameController.h"
#include "game/input/CameraController.h"
#include "game/input/FaceCamera.h"
#include "game/input/FollowCamera.h"
#include "game/input/InputController.h"
#include "game/input/ZoomBand.h"
#include "tests/game/input/RigHarness.h"

using namespace engine;
using namespace game;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Puts the zoom point and the camera at distance d on the rig's current view line.
void PlaceAt(RigHarness& h, float d) {
    h.Rig()._zoomTarget->SetLocalPosition({0.0f, 0.0f, d});
    h.MainCamera().GetTransform().SetLocalPosition({0.0f, 0.0f, d});
}

TEST(ZoomBandTest, ShortensAtTheFirstTenthOutside) {
    const ZoomBand band(17.0f, 25.0f);
    struct Case {
        float from, to, expected;
    };
    const Case cases[] = {
        {20.0f, 40.0f, 24.0f},  // 26 at t = 0.3 is the first outside: back to t = 0.2
        {20.0f, 24.0f, 24.0f},  // inside all the way
        {20.0f, 10.0f, 17.0f},  // 16 at t = 0.4 is the first below (17 is in): back to t = 0.3
        {30.0f, 20.0f, 30.0f},  // the start itself is outside
        {20.0f, 25.4f, 25.4f},  // every tenth up to 0.9 is inside: the end is kept, outside or not
    };
    for (const Case& c : cases) {
        const Vector3 result = band.ShortenInside({0.0f, 0.0f, -c.from}, {0.0f, 0.0f, -c.to});
        EXPECT_NEAR(result.z, -c.expected, 1e-4f) << c.from << " -> " << c.to;
    }
}

TEST(CameraRigTest, StartsOnTheLitSideAboveTheEquatorAndStaysStill) {
    RigHarness h(RigHarness::Stage::Rig);
    const Vector3 start = h.CameraPosition();
    // Yaw 0 looks from -z (the star's side), pitch 25 degrees north, at the start distance.
    EXPECT_LT(start.z, 0.0f);
    EXPECT_NEAR(std::asin(start.y / Magnitude(start)) * kRad2Deg, InputController::kStartPitch, 0.1f);
    EXPECT_NEAR(start.x, 0.0f, 1e-3f);
    EXPECT_GT(Dot(h.MainCamera().GetTransform().Forward(), -Normalized(start)), 0.9999f);
    h.Frames(30);
    EXPECT_LT(Distance(h.CameraPosition(), start), 1e-3f);
}

TEST(CameraRigTest, BandIsRestoredOneUnitAFrameAndScalesWithZoomValue) {
    RigHarness h(RigHarness::Stage::Rig);
    CameraController& rig = h.Rig();
    rig._defaultZoomMax = 25.0f;
    rig._defaultZoomMin = 17.0f;
    PlaceAt(h, 30.5f);
    std::vector<float> seen;
    for (int i = 0; i < 8; ++i) {
        h.Frame();
        seen.push_back(h.ZoomDistance());
    }
    const std::vector<float> expected = {29.5f, 28.5f, 27.5f, 26.5f, 25.5f, 24.5f, 24.5f, 24.5f};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-3f) << i;

    // A gas giant of scale 2 widens the band to 34..50; the point walks out to it.
    CameraController::ZoomValue = 2.0f;
    h.Frames(12);
    EXPECT_FLOAT_EQ(rig._zoomMin, 34.0f);
    EXPECT_FLOAT_EQ(rig._zoomMax, 50.0f);
    EXPECT_NEAR(h.ZoomDistance(), 34.5f, 1e-3f);
    // Another planet returns it to 17..25 within a few frames.
    CameraController::ZoomValue = 1.0f;
    h.Frames(12);
    EXPECT_FLOAT_EQ(rig._zoomMax, 25.0f);
    EXPECT_NEAR(h.ZoomDistance(), 24.5f, 1e-3f);
}

// The camera eases to the zoom point by 5 x the real frame time per frame, at any game speed.
TEST(CameraRigTest, CameraEasesToTheZoomPointInRealTime) {
    for (const float scale : {1.0f, 0.25f, 0.0f}) {
        RigHarness h(RigHarness::Stage::Rig);
        Time::SetTimeScale(scale);
        h.Rig()._zoomTarget->SetLocalPosition({0.0f, 0.0f, 30.0f});
        const float before = h.CameraDistance();
        h.Frame();
        EXPECT_NEAR(h.CameraDistance(), before + (30.0f - before) * 5.0f * kFrame, 1e-3f) << scale;
        h.Frames(120);
        EXPECT_NEAR(h.CameraDistance(), 30.0f, 0.01f) << scale;
    }
}

TEST(CameraRigTest, FighterModeTurnsThreeTimesAsFast) {
    float turned[2] = {};
    for (int shoot = 0; shoot < 2; ++shoot) {
        RigHarness h(RigHarness::Stage::Rig);
        // The rig hears of the new mode from the game controller.
        GameController::Control->SetGameType(
            static_cast<int>(shoot ? GameController::GameType::Shoot : GameController::GameType::Planet));
        EXPECT_EQ(h.Rig()._multiplyLerp, shoot ? 15 : 5);
        Transform& pivot = *h.Rig()._rotateTarget;
        const Quaternion start = pivot.LocalRotation();
        h.Rig()._camRot = AngleAxis(-InputController::kStartPitch - 30.0f, Vectors::Right);
        h.Frame();
        turned[shoot] = Angle(start, pivot.LocalRotation());
    }
    EXPECT_NEAR(turned[0], 30.0f * 5.0f * kFrame, 0.3f);
    EXPECT_NEAR(turned[1] / turned[0], 3.0f, 0.15f);
}

TEST(CameraRigTest, NothingMovesWhileTheFighterOwnsTheCamera) {
    RigHarness h(RigHarness::Stage::Rig);
    CameraController& rig = h.Rig();
    rig._cameraType = CameraController::CameraType::Fighter;
    const Vector3 camera = h.CameraPosition();
    const Quaternion pivot = rig._rotateTarget->LocalRotation();
    rig._camRot = AngleAxis(-80.0f, Vectors::Right);
    rig._controlRot = AngleAxis(90.0f, Vectors::Up);
    rig._zoomTarget->SetLocalPosition({0.0f, 0.0f, 70.0f});
    h.Frames(20);
    EXPECT_EQ(h.CameraPosition(), camera);
    EXPECT_EQ(rig._rotateTarget->LocalRotation(), pivot);
    EXPECT_EQ(rig.GetTransform().Rotation(), Quaternions::Identity);
    EXPECT_NEAR(h.ZoomDistance(), 70.0f, 1e-3f);
    // Handing the camera back lets it catch up.
    rig._cameraType = CameraController::CameraType::Default;
    h.Frames(120);
    EXPECT_GT(Angle(rig.GetTransform().Rotation(), Quaternions::Identity), 89.0f);
}

TEST(CameraRigTest, RotateMovementTurnsTheRigByTheDifferenceOverFifteen) {
    RigHarness h(RigHarness::Stage::Rig);
    struct Case {
        float left, right, degrees;
    };
    for (const Case& c : {Case{0.0f, 30.0f, 2.0f}, Case{30.0f, 0.0f, -2.0f}, Case{5.0f, 5.0f, 0.0f}}) {
        Transform& root = h.Rig().GetTransform();
        root.SetRotation(Quaternions::Identity);
        h.Rig().RotateMovement(c.left, c.right);
        const Vector3 right = root.Rotation() * Vectors::Right;
        // A positive turn about +y carries +x towards -z.
        EXPECT_NEAR(std::atan2(-right.z, right.x) * kRad2Deg, c.degrees, 1e-3f) << c.left << "," << c.right;
    }
}

TEST(CameraRigTest, FollowAndFaceCameraTrackTheCamera) {
    RigHarness h(RigHarness::Stage::Rig, [](Scene& scene) {
        GameObject* follower = scene.CreateGameObject("Follower");
        follower->GetTransform().SetPosition({5.0f, 7.0f, 5.0f});
        follower->AddComponent<FollowCamera>();
        GameObject* facer = scene.CreateGameObject("Facer");
        facer->GetTransform().SetPosition({3.0f, -4.0f, 2.0f});
        facer->AddComponent<FaceCamera>();
    });
    h.Rig()._controlRot = AngleAxis(70.0f, Vectors::Up);
    h.Frames(150);
    const Vector3 camera = h.CameraPosition();
    const Transform& follower = GameObject::Find("Follower")->GetTransform();
    const Transform& facer = GameObject::Find("Facer")->GetTransform();
    // The follower moves in physics steps, before the camera's frame.
    EXPECT_NEAR(follower.Position().x, camera.x, 0.5f);
    EXPECT_NEAR(follower.Position().z, camera.z, 0.5f);
    EXPECT_FLOAT_EQ(follower.Position().y, 7.0f);
    EXPECT_GT(Dot(facer.Forward(), Normalized(camera - facer.Position())), 0.999f);
}

}  // namespace
