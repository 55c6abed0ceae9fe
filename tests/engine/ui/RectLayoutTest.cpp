/*
 * Pins down how anchors, pivots, offsets, canvas scaling and transform scale combine into screen
 * rectangles. Each test builds elements under the fixture's canvas, runs a layout directly or
 * through a frame, and compares the resulting rectangles. The origin is the bottom left with y
 * pointing up, and element sizes are given in reference pixels that the canvas scale turns into
 * screen pixels. A rectangle reflects the last layout, so a setter shows up in it only after
 * another one.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/UITestFixture.h"

namespace engine {
namespace {

void ExpectRect(const ScreenRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

using RectLayoutTest = UITestFixture;

// Match 0 takes the width ratio and 1 the height ratio; between them the blend is geometric. For
// 1080x1920 at 0.5, the ratios 0.5625 and 1.7778 multiply to 1, so the scale is 1, where a plain
// average would give about 1.17. The canvas size is the screen divided by the scale: 768 / (1024 /
// 1920) = 1440.
TEST_F(RectLayoutTest, CanvasScalesFromTheReferenceResolution) {
    struct Case {
        Vector2 screen;
        float match;
        float scale;
        Vector2 canvasSize;  // reference pixels
    };
    const Case cases[] = {
        {{1920, 1080}, 0.5f, 1.0f, {1920, 1080}},              // 16:9, the reference itself
        {{3840, 2160}, 0.0f, 2.0f, {1920, 1080}},              // 16:9 at twice the pixels
        {{1024, 768}, 0.0f, 1024.0f / 1920.0f, {1920, 1440}},  // 4:3 matching width: taller canvas
        {{1024, 768}, 1.0f, 768.0f / 1080.0f, {1440, 1080}},   // 4:3 matching height: narrower
        {{2560, 1080}, 1.0f, 1.0f, {2560, 1080}},              // 21:9 matching height: wider canvas
        {{2560, 1080}, 0.0f, 2560.0f / 1920.0f, {1920, 810}},
        {{1080, 1920}, 0.5f, 1.0f, {1080, 1920}},  // portrait: the blend cancels out
        {{1080, 1920}, 0.0f, 0.5625f, {1920, 3413.333f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        canvas->SetMatchWidthOrHeight(c.match);
        ui->Layout(c.screen);
        EXPECT_NEAR(canvas->ScaleFactor(c.screen), c.scale, 1e-4f);
        EXPECT_NEAR(root->Size().x, c.canvasSize.x, 1e-2f);
        EXPECT_NEAR(root->Size().y, c.canvasSize.y, 1e-2f);
        // Whatever the scale, the root covers the whole screen, because its size was divided by
        // the same factor.
        ExpectRect(root->GetScreenRect(), 0, 0, c.screen.x, c.screen.y);
    }
}

TEST_F(RectLayoutTest, StretchedAnchorsFollowTheParentAndScaleWithTheScreen) {
    RectTransform* panel = RectTransform::Create("Panel", root);
    // The first pair insets the left and bottom edges, the second the right and top: 1920 - 10 -
    // 30 = 1880 wide and 1080 - 20 - 40 = 1020 high.
    panel->Stretch({10, 20}, {30, 40});
    RectTransform* half = RectTransform::Create("Half", panel);
    half->SetAnchors({0.5f, 0.0f}, {1.0f, 1.0f});
    // With no size delta the element fills its anchor area, the right half of the panel: x = 10 +
    // 940 = 950, width 940.
    half->SetSizeDelta({0, 0});

    ui->Layout({1920, 1080});
    ExpectRect(panel->GetScreenRect(), 10, 20, 1880, 1020);
    ExpectRect(half->GetScreenRect(), 950, 20, 940, 1020);
    EXPECT_NEAR(panel->OffsetMin().x, 10, 1e-4f);
    // OffsetMax is measured from the upper anchor, so an inset from the top reads as a negative
    // number.
    EXPECT_NEAR(panel->OffsetMax().y, -40, 1e-4f);

    ui->Layout({3840, 2160});
    ExpectRect(panel->GetScreenRect(), 20, 40, 3760, 2040);
    ExpectRect(half->GetScreenRect(), 1900, 40, 1880, 2040);
}

TEST_F(RectLayoutTest, PivotAndAnchorPlaceAFixedSizeElement) {
    RectTransform* corner = RectTransform::Create("TopRight", root);
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    corner->SetAnchoredPosition({-10, -20});
    corner->SetSizeDelta({200, 100});
    RectTransform* bottomLeft = RectTransform::Create("BottomLeft", root);
    bottomLeft->SetAnchors({0, 0}, {0, 0});
    bottomLeft->SetPivot({0, 0});
    bottomLeft->SetAnchoredPosition({100, 50});
    bottomLeft->SetSizeDelta({200, 100});
    RectTransform* bar = RectTransform::Create("Bar", root);
    bar->SetAnchors({0.25f, 0.5f}, {0.75f, 0.5f});
    bar->SetSizeDelta({0, 40});

    ui->Layout({1920, 1080});
    // The pivot lands at (1920 - 10, 1080 - 20) = (1910, 1060). Being the element's own top right
    // corner, it puts the lower left at (1710, 960).
    ExpectRect(corner->GetScreenRect(), 1710, 960, 200, 100);
    ExpectRect(bottomLeft->GetScreenRect(), 100, 50, 200, 100);
    // Split anchors set the width, half of 1920, while the meeting y anchors leave the height to
    // the size delta: 40 centred on 540 starts at 520.
    ExpectRect(bar->GetScreenRect(), 480, 520, 960, 40);
}

TEST_F(RectLayoutTest, OffsetSettersMoveOneCornerOnly) {
    RectTransform* a = RectTransform::Create("A", root);
    // An off-centre pivot makes this strict: changing the size alone would shift both corners, so
    // each setter has to move the anchored position as well.
    a->SetPivot({0.3f, 0.8f});
    a->SetAnchors({0.1f, 0.2f}, {0.6f, 0.9f});
    a->SetOffsetMin({5, 6});
    a->SetOffsetMax({-7, -8});
    EXPECT_NEAR(a->OffsetMin().x, 5, 1e-4f);
    EXPECT_NEAR(a->OffsetMin().y, 6, 1e-4f);
    EXPECT_NEAR(a->OffsetMax().x, -7, 1e-4f);
    EXPECT_NEAR(a->OffsetMax().y, -8, 1e-4f);
    ui->Layout({1920, 1080});
    // The anchors span 192 to 1152 across and 216 to 972 up, an area of 960x756. The offsets take
    // 5 + 7 = 12 from its width and 6 + 8 = 14 from its height.
    ExpectRect(a->GetScreenRect(), 192 + 5, 216 + 6, 960 - 12, 756 - 14);
}

TEST_F(RectLayoutTest, TransformScaleScalesAroundThePivotAndChildrenFollow) {
    RectTransform* popup = RectTransform::Create("Popup", root);
    popup->SetAnchors({0, 0}, {0, 0});
    popup->SetPivot({0, 0});
    popup->SetAnchoredPosition({100, 100});
    popup->SetSizeDelta({200, 100});
    RectTransform* inner = RectTransform::Create("Inner", popup);
    inner->Stretch({10, 10}, {10, 10});
    RectTransform* centred = Element("Centred", {0, 0}, {100, 50});

    popup->GetTransform().SetLocalScale({2, 2, 1});
    centred->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    ui->Layout({1920, 1080});
    ExpectRect(popup->GetScreenRect(), 100, 100, 400, 200);
    // The inset of 10 is doubled along with the popup: 100 + 10 x 2 = 120, and the local 180x80
    // becomes 360x160.
    ExpectRect(inner->GetScreenRect(), 120, 120, 360, 160);
    // The default pivot is the middle, so halving keeps the centre at (960, 540).
    ExpectRect(centred->GetScreenRect(), 960 - 25, 540 - 12.5f, 50, 25);
    EXPECT_FLOAT_EQ(inner->PixelScale().x, 2.0f);
    // Local size stays in reference pixels, whatever the scale.
    EXPECT_NEAR(inner->Size().x, 180, 1e-4f);
}

TEST_F(RectLayoutTest, FrameLaysOutOnceAndInactiveSubtreesKeepTheirLastRect) {
    RectTransform* a = Element("A", {0, 0}, {100, 100});
    EXPECT_FALSE(a->LaidOut());
    Frame();
    ASSERT_TRUE(a->LaidOut());
    ExpectRect(a->GetScreenRect(), 910, 490, 100, 100);
    a->GetGameObject().SetActive(false);
    a->SetAnchoredPosition({100, 0});
    Frame();
    // The move made while inactive is stored but not laid out, so x stays at 910. Reactivation
    // applies it: 960 + 100 - 50 = 1010.
    EXPECT_NEAR(a->GetScreenRect().x, 910, 1e-3f);
    a->GetGameObject().SetActive(true);
    Frame();
    EXPECT_NEAR(a->GetScreenRect().x, 1010, 1e-3f);
}

}  // namespace
}  // namespace engine
