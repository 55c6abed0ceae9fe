/*
 * Checks how a camera maps between world, screen and viewport. Screen points carry pixels in x and
 * y, with y going up, and the distance along the forward axis in z. For several poses, points are
 * taken to the world and back, and the same points go through the view-projection matrix and the
 * screen rays, so the three routes have to agree. Separate tests then fix the axis directions and
 * the frustum planes.
 */
#include "engine/render/CameraProjection.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// The tests' expected pixel values rely on this size of 640 by 360, and their depths on the clip
// range of 0.1 to 100, which both modes share.
CameraProjection MakeCamera(const Vector3& position, const Quaternion& rotation, bool orthographic) {
    CameraProjection camera;
    camera.SetPixelSize(640, 360);
    camera.SetPose(position, rotation);
    if (orthographic) {
        camera.SetOrthographic(4.0f, 0.1f, 100.0f);
    } else {
        camera.SetPerspective(60.0f, 0.1f, 100.0f);
    }
    return camera;
}

struct Pose {
    Vector3 position;
    Quaternion rotation;
    bool orthographic;
};

class CameraPoses : public ::testing::TestWithParam<Pose> {};

TEST_P(CameraPoses, CentreRayIsTheForwardAxis) {
    const CameraProjection camera =
        MakeCamera(GetParam().position, GetParam().rotation, GetParam().orthographic);
    // (320, 180) is the middle of 640 by 360. The ray starts on the near plane, 0.1 along the
    // forward axis, and not at the camera position.
    const Ray ray = camera.ScreenPointToRay({320.0f, 180.0f});
    ExpectNear(ray.direction, camera.Forward());
    ExpectNear(ray.origin, camera.Position() + camera.Forward() * camera.NearClip());
    ExpectNear(camera.ViewportPointToRay({0.5f, 0.5f}).direction, camera.Forward());
}

TEST_P(CameraPoses, WorldToScreenRoundTripsAndAgreesWithTheMatrices) {
    const CameraProjection camera =
        MakeCamera(GetParam().position, GetParam().rotation, GetParam().orthographic);
    // Covers the centre, two opposite corners and depths from 0.5 to 99, which stay inside the
    // clip range.
    const Vector3 screens[] = {{320, 180, 5}, {0, 0, 1}, {640, 360, 50}, {17, 301, 0.5f}, {600, 12, 99}};
    for (const Vector3& screen : screens) {
        const Vector3 world = camera.ScreenToWorldPoint(screen);
        // The tolerance grows with depth, as rounding errors do: 0.002 up to z = 1, and 0.198 at z
        // = 99.
        ExpectNear(camera.WorldToScreenPoint(world), screen, 2e-3f * std::max(1.0f, screen.z));
        // The GPU path must put the point on the same pixel.
        const Vector4 clip = camera.ViewProjection() * Vector4(world, 1.0f);
        // Dividing by w gives -1 to 1 across the screen, so ndc.x = 0 lands on 0.5 * 640 = 320.
        // The y axis is not flipped.
        const Vector2 ndc = Vector2(clip) / clip.w;
        EXPECT_NEAR((ndc.x * 0.5f + 0.5f) * 640.0f, screen.x, 0.05f);
        EXPECT_NEAR((ndc.y * 0.5f + 0.5f) * 360.0f, screen.y, 0.05f);
        // A screen ray passes through the world point.
        const Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
        const Vector3 toPoint = world - ray.origin;
        // The cross product is zero when the point lies on the ray's line; its length grows with
        // the distance from that line.
        ExpectNear(Cross(toPoint, ray.direction), Vectors::Zero, 2e-3f * std::max(1.0f, screen.z));
    }
}

// Euler(90, 0, 0) looks along the y axis, where a view built from a fixed y-up vector would break
// down. The last pose is the orthographic one.
INSTANTIATE_TEST_SUITE_P(Poses, CameraPoses,
                         ::testing::Values(Pose{{0, 0, 0}, Quaternions::Identity, false},
                                           Pose{{3, -2, 7}, Euler(20, 130, 5), false},
                                           Pose{{0, 10, 0}, Euler(90, 0, 0), false},
                                           Pose{{1, 2, 3}, Euler(-30, 45, 0), true}));

TEST(CameraProjection, LeftHandedAxes) {
    const CameraProjection camera = MakeCamera({0, 0, -10}, Quaternions::Identity, false);
    // x right, y up, +z in front of the camera.
    const Vector3 right = camera.WorldToScreenPoint({1, 0, 0});
    const Vector3 up = camera.WorldToScreenPoint({0, 1, 0});
    EXPECT_GT(right.x, 320.0f);
    EXPECT_NEAR(right.y, 180.0f, 1e-3f);
    EXPECT_GT(up.y, 180.0f);
    // The camera stands at z = -10, so the origin is 10 in front of it and z = -20 is 10 behind,
    // which gives a negative depth.
    EXPECT_NEAR(camera.WorldToScreenPoint({0, 0, 0}).z, 10.0f, 1e-4f);
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -20}).z, 0.0f);

    // Turning 90 degrees about y looks along +x.
    const CameraProjection turned = MakeCamera({0, 0, 0}, Euler(0, 90, 0), false);
    ExpectNear(turned.Forward(), Vectors::Right);
    ExpectNear(turned.ScreenPointToRay({320, 180}).direction, Vectors::Right);
}

TEST(CameraProjection, FrustumPlanesContainWhatIsOnScreen) {
    const CameraProjection camera = MakeCamera({0, 0, 0}, Euler(10, 30, 0), false);
    // A plane holds an inward normal in xyz and its offset in w, so a negative sum means outside;
    // the small margin absorbs rounding.
    auto inside = [&](const Vector3& p) {
        for (const Vector4& plane : camera.FrustumPlanes()) {
            if (Dot(Vector3(plane), p) + plane.w < -1e-3f) return false;
        }
        return true;
    };
    EXPECT_TRUE(inside(camera.ScreenToWorldPoint({320, 180, 10})));
    EXPECT_TRUE(inside(camera.ScreenToWorldPoint({5, 5, 90})));
    // The rejected points lie left of the screen, past the far plane at 100, before the near plane
    // at 0.1, and behind the camera.
    EXPECT_FALSE(inside(camera.ScreenToWorldPoint({-50, 180, 10})));
    EXPECT_FALSE(inside(camera.ScreenToWorldPoint({320, 180, 120})));
    EXPECT_FALSE(inside(camera.ScreenToWorldPoint({320, 180, 0.05f})));
    EXPECT_FALSE(inside(camera.Position() - camera.Forward() * 5.0f));
}

}  // namespace
}  // namespace engine
