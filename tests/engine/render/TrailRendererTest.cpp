/*
 * Moves an object in steps shorter than the trail's point spacing, then checks that points were
 * laid, that the submitted strip ends at the object, and that the points expire once emission
 * stops.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

namespace {

TEST(TrailRendererTest, SlowMovesStillLayPointsAndOldOnesFade) {
    Runtime runtime;
    SceneManager::Register("S", [](Scene&) {});
    runtime.Start("S");
    GameObject* comet = GameObject::Create("comet");
    auto* trail = comet->AddComponent<TrailRenderer>();
    trail->SetTime(0.5f);
    trail->SetMinVertexDistance(0.1f);
    // 0.06 units a frame: less than the spacing, so points come every other frame.
    for (int i = 0; i < 20; ++i) {
        comet->GetTransform().SetPosition({0.06f * float(i), 0, 0});
        runtime.Frame(1.0f / 60.0f);
    }
    // A point every second frame, 0.12 units apart, gives about 10 over the 20 frames; 9 leaves
    // room for rounding.
    EXPECT_GE(trail->PointCount(), 9);
    RenderFrame frame;
    trail->Submit(frame);
    ASSERT_EQ(frame.strips.size(), 1u);
    // Strips share one point array, so a strip's last point is at firstPoint + pointCount - 1.
    const auto& last = frame.stripPoints[frame.strips[0].firstPoint + frame.strips[0].pointCount - 1];
    EXPECT_NEAR(last.position.x, 0.06f * 19.0f, 1e-5f) << "the ribbon reaches the object";
    trail->SetEmitting(false);
    // 40 frames are about 0.67 s, longer than the 0.5 s a point lives.
    for (int i = 0; i < 40; ++i) runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(trail->PointCount(), 0) << "points older than the trail's time are gone";
}

}  // namespace
