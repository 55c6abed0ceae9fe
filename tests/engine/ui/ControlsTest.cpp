/*
 * Drives sliders, toggles and scroll views with simulated fingers and a mouse, and checks their
 * values, events and layout. The fixtures build the controls in code and subscribe to their
 * events, appending what they hear to a vector, so the tests see the order of events and also the
 * ones that should not come. Pointer positions are offsets from kCentre, the middle of the canvas.
 * A frame has to run after building, so that the controls are started and laid out before they are
 * touched.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/UiBatch.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UITestFixture.h"

namespace engine {
namespace {

class SliderTest : public UITestFixture {
protected:
    // A 400x40 track at the canvas centre: fill area and handle slide area stretch over it.
    void SetUp() override {
        UITestFixture::SetUp();
        UIImage* track = Sprite("Slider", {0, 0}, {400, 40});
        slider = track->GetGameObject().AddComponent<Slider>();
        RectTransform* fillArea = RectTransform::Create("FillArea", track->GetComponent<RectTransform>());
        fillArea->Stretch();
        fill = RectTransform::Create("Fill", fillArea);
        // With no size of its own the fill covers exactly the span between its anchors, which the
        // slider moves with the value.
        fill->SetSizeDelta({0, 0});
        fill->GetGameObject().AddComponent<UIImage>();
        RectTransform* slideArea = RectTransform::Create("SlideArea", track->GetComponent<RectTransform>());
        slideArea->Stretch();
        handle = RectTransform::Create("Handle", slideArea);
        // The handle keeps a width of 20 around its anchor and takes its height from the slide
        // area.
        handle->SetSizeDelta({20, 0});
        handle->GetGameObject().AddComponent<UIImage>();
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        slider->onValueChanged.Subscribe(this, [this](float v) { values.push_back(v); });
        Frame();
    }
    // The screen point at share t of the track's length.
    static Vector2 Along(float t) { return kCentre + Vector2(-200.0f + 400.0f * t, 0.0f); }

    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> values;
};

TEST_F(SliderTest, PressJumpsAndDragFollowsWithWholeNumbers) {
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    // On a range of 0 to 10, share 0.26 is 2.6 and rounds to 3, 0.74 is 7.4 and rounds to 7, and
    // 1.3 is clamped to 10.
    TouchDown(0, Along(0.26f));
    EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
    TouchMove(0, Along(0.74f) + Vector2(0, 150));  // off the track: the drag still owns the finger
    EXPECT_FLOAT_EQ(slider->Value(), 7.0f);
    TouchMove(0, Along(1.3f));
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
    TouchUp(0, Along(1.3f));
    // Three events and no fourth: lifting the finger where it already was changes nothing.
    EXPECT_EQ(values, (std::vector<float>{3.0f, 7.0f, 10.0f}));
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 1.0f);
    EXPECT_FLOAT_EQ(handle->AnchorMin().x, 1.0f);

    // The anchors move with the value at once, but the screen rectangles are read after a frame
    // has laid them out.
    Frame();
    EXPECT_NEAR(fill->GetScreenRect().width, 400.0f, 1e-3f);
    // The handle is centred on the track's end at +200, so its left edge is half its width before
    // that.
    EXPECT_NEAR(handle->GetScreenRect().x, kCentre.x + 200.0f - 10.0f, 1e-3f);
}

TEST_F(SliderTest, ValueSettersClampRoundAndNotifyOnlyWhenAsked) {
    slider->SetRange(-1, 1);
    slider->SetValue(0.25f);
    // Clamped to 1 without an event, which makes the next call a change to the value already held.
    slider->SetValueWithoutNotify(5.0f);
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    slider->SetValue(1.0f);  // unchanged: no event
    slider->SetWholeNumbers(true);
    slider->SetValue(-0.4f);
    // Neither the silent 1 nor the change to whole numbers shows up here. The last call rounds
    // -0.4 to 0, the middle of -1 to 1, hence the normalized 0.5.
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.0f}));
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.5f);
}

TEST_F(SliderTest, ReversedDirectionsMapThePointerBackwards) {
    struct Case {
        Slider::Direction direction;
        Vector2 point;
        float value;
    };
    RectTransform* track = slider->GetComponent<RectTransform>();
    // From right to left, share 0.2 reads as 0.8. The track is 40 high, so 10 above its centre is
    // (20 + 10) / 40 = 0.75 from the bottom and 0.25 from the top.
    const Case cases[] = {
        {Slider::Direction::RightToLeft, Along(0.2f), 0.8f},
        {Slider::Direction::BottomToTop, kCentre + Vector2(0, 10), 0.75f},
        {Slider::Direction::TopToBottom, kCentre + Vector2(0, 10), 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        slider->SetDirection(c.direction);
        Tap(c.point);
        EXPECT_NEAR(slider->Value(), c.value, 1e-4f);
    }
    EXPECT_FLOAT_EQ(fill->AnchorMin().y, 0.75f);  // top to bottom fills from the top
    // Turning the slider vertical must not resize the track.
    EXPECT_FLOAT_EQ(track->SizeDelta().x, 400.0f);
}

class ToggleTest : public UITestFixture {
protected:
    // Places the boxes 300 apart with index 1 in the middle. At() repeats the same formula for the
    // pointer, so the two must change together. A null group makes a toggle that stands alone.
    Toggle* MakeToggle(int index, ToggleGroup* group) {
        UIImage* box = Sprite("Toggle" + std::to_string(index), {-300.0f + 300.0f * index, 0}, {100, 100});
        Toggle* toggle = box->GetGameObject().AddComponent<Toggle>();
        UIImage* check = Sprite("Check", {0, 0}, {60, 60}, box->GetComponent<RectTransform>());
        toggle->SetCheckmark(check);
        toggle->SetGroup(group);
        toggle->onValueChanged.Subscribe(this, [this, index](bool on) { changes.push_back({index, on}); });
        return toggle;
    }
    static Vector2 At(int index) { return kCentre + Vector2(-300.0f + 300.0f * index, 0); }

    std::vector<std::pair<int, bool>> changes;
};

TEST_F(ToggleTest, GroupKeepsExactlyOneOnUnlessSwitchingOffIsAllowed) {
    ToggleGroup* group = root->GetGameObject().AddComponent<ToggleGroup>();
    Toggle* toggles[3] = {MakeToggle(0, group), MakeToggle(1, group), MakeToggle(2, group)};
    Frame();
    EXPECT_TRUE(toggles[0]->IsOn());  // the group switched its first toggle on at Start
    EXPECT_TRUE(toggles[0]->Checkmark()->Enabled());
    EXPECT_FALSE(toggles[1]->Checkmark()->Enabled());
    // Drops what was announced while the group started, so that the next comparison holds the
    // tap's events alone.
    changes.clear();

    Tap(At(1));
    // The toggle that loses its place reports first, then the one that was tapped.
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, false}, {1, true}}));
    EXPECT_FALSE(toggles[0]->Checkmark()->Enabled());
    EXPECT_TRUE(toggles[1]->Checkmark()->Enabled());
    changes.clear();
    Tap(At(1));  // the last one on stays on
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_TRUE(changes.empty());

    // Setting a toggle silently still keeps the group's rule: the other one goes off, and neither
    // announces it.
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_FALSE(toggles[1]->IsOn());
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(group->FirstActiveToggle(), toggles[2]);

    group->SetAllowSwitchOff(true);
    Tap(At(2));
    EXPECT_FALSE(group->AnyTogglesOn());
    // With switching off allowed, the same kind of tap that was ignored above now leaves the group
    // with none on.
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{2, false}}));

    // A disabled toggle leaves the group until it is enabled again.
    toggles[0]->GetGameObject().SetActive(false);
    EXPECT_EQ(group->Toggles().size(), 2u);
    toggles[0]->GetGameObject().SetActive(true);
    EXPECT_EQ(group->Toggles().size(), 3u);
}

TEST_F(ToggleTest, ToggleWithoutGroupFlipsOnEveryClick) {
    Toggle* toggle = MakeToggle(1, nullptr);
    Frame();
    Tap(At(1));
    Tap(At(1));
    EXPECT_FALSE(toggle->IsOn());
    // The first event is "on", so a toggle without a group starts off; nothing switches it on at
    // start.
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{1, true}, {1, false}}));
}

class ScrollViewTest : public UITestFixture {
protected:
    // A 400x400 viewport at the canvas centre with a 1200-high column of 12 buttons, top aligned.
    void SetUp() override {
        UITestFixture::SetUp();
        UIImage* viewport = Sprite("Scroll", {0, 0}, {400, 400});
        viewport->GetGameObject().AddComponent<RectMask>();
        scroll = viewport->GetGameObject().AddComponent<ScrollView>();
        scroll->SetHorizontal(false);
        content = RectTransform::Create("Content", viewport->GetComponent<RectTransform>());
        // Anchored and pivoted at the viewport's top edge, so an anchored y of 0 shows the top of
        // the list and 1200 - 400 = 800 shows its end.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1200});
        scroll->SetContent(content);
        for (int i = 0; i < 12; ++i) {
            RectTransform* row = RectTransform::Create("Row" + std::to_string(i), content);
            row->SetAnchors({0, 1}, {1, 1});
            row->SetPivot({0.5f, 1});
            // Row i starts 100 * i below the content's top and is 90 high, which leaves a gap of
            // 10.
            row->SetAnchoredPosition({0, -100.0f * i});
            row->SetSizeDelta({-20, 90});
            row->GetGameObject().AddComponent<UIImage>();
            row->GetGameObject().AddComponent<Button>()->onClick.Subscribe(
                this, [this, i] { clicks.push_back(i); });
        }
        Frame();
    }

    ScrollView* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<int> clicks;
};

TEST_F(ScrollViewTest, DragOnAButtonScrollsInsteadOfClickingAndGlidesAfterwards) {
    TouchDrag(0, kCentre + Vector2(0, 150), kCentre + Vector2(0, 350), 10);
    EXPECT_TRUE(clicks.empty());
    const float released = content->AnchoredPosition().y;
    // The content follows the finger from where the drag began (past the threshold), plus the
    // glide of the release frame.
    EXPECT_NEAR(released, 190.0f, 10.0f);
    // Upward speed left over from the drag feeds the glide checked next.
    EXPECT_GT(scroll->Velocity().y, 100.0f);
    Frames(30);
    EXPECT_GT(content->AnchoredPosition().y, released + 20.0f);  // inertia
    Frames(300);
    // Compared with exact zero: the glide has to come to a stop, not just get slower. By then the
    // content may not have passed its end at 800.
    EXPECT_EQ(scroll->Velocity().y, 0.0f);
    EXPECT_LE(content->AnchoredPosition().y, 800.0f + 1e-3f);

    // A short tap still clicks the row under it.
    scroll->SetNormalizedPosition({0, 1});
    Frame();
    // The viewport's top is at +200, so +150 is 50 below it, within the 90 of row 0 now that the
    // list is back at its top.
    Tap(kCentre + Vector2(0, 150));
    EXPECT_EQ(clicks, std::vector<int>{0});
}

TEST_F(ScrollViewTest, PullingPastTheTopResistsAndSpringsBack) {
    TouchDown(0, kCentre);
    // The list is already at its top, so dragging down in ten steps of 30 pulls it past the end.
    for (int i = 1; i <= 10; ++i) TouchMove(0, kCentre - Vector2(0, 30.0f * i));
    // 300 pixels of pull move the content less than that.
    const float pulled = content->AnchoredPosition().y;
    EXPECT_LT(pulled, -20.0f);
    EXPECT_GT(pulled, -300.0f);
    TouchUp(0, kCentre - Vector2(0, 300));
    Frames(60);
    // Once released it must return to rest at the top, where the normalized y is 1, not 0.
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 0.5f);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 1.0f, 1e-3f);
}

TEST_F(ScrollViewTest, WheelScrollsUnderTheMouse) {
    // Without a glide the offset after one frame is the wheel's step alone and can be compared
    // exactly.
    scroll->SetInertia(false);
    Feed([](InputState& s) {
        s.MouseMove(kCentre);
        s.Wheel(0, -2);  // towards the player: show what lies below
    });
    Frame();
    EXPECT_NEAR(content->AnchoredPosition().y, 2.0f * scroll->ScrollSensitivity(), 1e-3f);
    // The viewport reaches 200 right of the centre, so at 500 the wheel turns outside it and the
    // offset must stay as it was.
    Feed([](InputState& s) { s.MouseMove(kCentre + Vector2(500, 0)); });
    Feed([](InputState& s) { s.Wheel(0, -2); });
    Frame();
    EXPECT_NEAR(content->AnchoredPosition().y, 2.0f * scroll->ScrollSensitivity(), 1e-3f);
}

TEST_F(ScrollViewTest, ContentIsClippedToTheViewportForPaintAndPointer) {
    scroll->SetNormalizedPosition({0, 0.5f});  // rows 4 to 7 in view
    Frame();
    UiBatch batch;
    ui->Paint(batch, {1920, 1080}, false);
    ASSERT_EQ(batch.Commands().size(), 2u);  // the viewport's own image, then the clipped rows
    const UiBatch::Command& clipped = batch.Commands()[1];
    EXPECT_TRUE(clipped.scissor);
    // The 400 x 400 viewport around (960, 540) starts at (760, 340).
    EXPECT_EQ(clipped.scissorRect, (ScreenRect{760, 340, 400, 400}));
    // Rows wholly outside the viewport are not drawn: 4 fully visible, 2 cut by the edges.
    EXPECT_LE(clipped.vertexCount / 6, 6u);
    EXPECT_GE(clipped.vertexCount / 6, 4u);
    EXPECT_FALSE(batch.Commands()[0].scissor);

    // A row that lies outside the viewport cannot be pressed there.
    GameObject* row0 = &content->GetTransform().GetChild(0)->GetGameObject();
    const ScreenRect r0 = row0->GetComponent<RectTransform>()->GetScreenRect();
    // The viewport ends at 340 + 400 = 740. Scrolled by 400, row 0 lies 310 above that, so the
    // point tested is still on the 1080 high canvas and the mask alone can keep the pointer from
    // it.
    EXPECT_GT(r0.y, 740.0f);
    EXPECT_EQ(ui->Raycast({r0.x + 10, r0.y + 10}), nullptr);
}

}  // namespace
}  // namespace engine
