// The panel controls in a running engine: the draggable window, the toggle canvas, and the two
// sliders bound to global shader floats.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GlobalShaderProperties.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/core/MasterController.h"
#include "game/input/InputController.h"
#include "game/ui/SliderUpdate.h"
#include "game/ui/UIIntensitySlider.h"
#include "game/ui/UIToggleCanvas.h"
#include "game/ui/UIWindow.h"
#include "tests/engine/ui/UITestFixture.h"

using namespace engine;
using namespace game;

namespace {

// Exercises the panel controls through simulated touches and frames, checking each result on the
// transform, colour, component or global float it should reach. The fixture clears the shared
// pointer flag and creates the controller whose colours the checks read. Window tests go from
// clamping arithmetic on plain vectors to real drags on a scaled canvas. Toggle and slider tests
// build their elements under the base fixture's root, set the component's fields, and then run a
// frame so the start state is applied. Globals and the pointer flag are shared state, so each test
// puts in the values it relies on before the control reads them.
class UIControlsTest : public UITestFixture {
protected:
    void SetUp() override {
        UITestFixture::SetUp();
        // The flag is static and keeps its value from one test to the next, so a press left over
        // from an earlier test would otherwise show here.
        InputController::_overUI = false;
        master = GameObject::Create("Master")->AddComponent<MasterController>();
    }
    MasterController* master = nullptr;
};

// The clamp is static and works on plain numbers, so this needs no engine. The allowed anchored
// position on each axis runs from pivot * panel - anchor * area up to that plus area - panel.
TEST(UIWindowClampTest, KeepsThePanelInsideForAnyPivotAndAnchor) {
    struct Case {
        Vector2 position, pivot, anchor, expected;
    };
    const Vector2 area{960, 540}, panel{300, 200};
    // With pivot and anchor centred, x may run from 150 - 480 = -330 to 330 and y from -170 to
    // 170. With both at the lower left corner the ranges are 0 to 660 and 0 to 340, and with both
    // at the upper right they are the same ranges negated. The last row mixes a centred pivot with
    // a corner anchor, giving 150 to 810 and 100 to 440.
    const Case cases[] = {
        {{12, -7}, {0.5f, 0.5f}, {0.5f, 0.5f}, {12, -7}},
        {{1000, -1000}, {0.5f, 0.5f}, {0.5f, 0.5f}, {330, -170}},
        {{-5, 400}, {0, 0}, {0, 0}, {0, 340}},
        {{10, -1000}, {1, 1}, {1, 1}, {0, -340}},
        {{-2000, 2000}, {0.5f, 0.5f}, {0, 0}, {150, 440}},
    };
    for (const Case& c : cases) {
        const Vector2 got = UIWindow::ClampInside(c.position, area, panel, c.pivot, c.anchor);
        EXPECT_EQ(got, c.expected) << "pivot " << c.pivot.x << ", anchor " << c.anchor.x;
    }
}

// On a 1920 x 1080 screen with a 960 x 540 canvas (2 pixels per unit), a drag moves the panel
// half its pixel distance, and a drag past the screen's edge leaves it touching the edge.
TEST_F(UIControlsTest, WindowDragsWithThePointerAndStaysOnScreen) {
    Canvas* small = Canvas::Create("Small", {960.0f, 540.0f}, 0.5f);
    // Places this canvas above the order-0 level, so its half-scale panel can be tested apart from
    // the fixture's own canvas.
    small->SetSortOrder(1);
    RectTransform* panel = RectTransform::Create("Customisation", small->GetComponent<RectTransform>());
    panel->SetSizeDelta({300, 200});
    panel->GetGameObject().AddComponent<UIImage>();
    auto* window = panel->GetGameObject().AddComponent<UIWindow>();
    // The static instance is already set when AddComponent returns, before a frame has run.
    EXPECT_EQ(UIWindow::instance, window);
    Frame();

    TouchDown(0, kCentre);
    TouchMove(0, kCentre + Vector2(100, 0));
    // The two moves together travel (200, -60) pixels, and the final position is exactly half of
    // that, so no distance is lost to starting the drag.
    TouchMove(0, kCentre + Vector2(200, -60));
    EXPECT_TRUE(window->IsDragging());
    TouchUp(0, kCentre + Vector2(200, -60));
    EXPECT_FALSE(window->IsDragging());
    EXPECT_EQ(panel->AnchoredPosition(), Vector2(100, -30));

    // The pointer starts on the panel's new centre and travels (750, 590) pixels, or (375, 295)
    // units. Added to (100, -30) that asks for (475, 265), which the clamp cuts to (330, 170).
    TouchDrag(0, kCentre + Vector2(200, -60), {1910, 1070}, 5);
    EXPECT_EQ(panel->AnchoredPosition(), Vector2(330, 170));
    EXPECT_EQ(panel->GetScreenRect().x + panel->GetScreenRect().width, 1920.0f) << "touching the right edge";
    EXPECT_EQ(panel->GetScreenRect().y + panel->GetScreenRect().height, 1080.0f) << "touching the top edge";

    // After the previous clamp the panel's centre lies at 960 + 2 * 330 = 1620 and 540 + 2 * 170 =
    // 880, so this press has to start there to catch it.
    TouchDrag(0, {1620, 880}, {5, 5}, 5);
    EXPECT_EQ(panel->AnchoredPosition(), Vector2(-330, -170));
    EXPECT_EQ(panel->GetScreenRect().x, 0.0f);
    EXPECT_EQ(panel->GetScreenRect().y, 0.0f);
}

TEST_F(UIControlsTest, ToggleCanvasShowsItsGroupWhileOn) {
    UIImage* toggleImage = Sprite("MenuToggle", {-600, 0}, {100, 100});
    auto* toggle = toggleImage->GetGameObject().AddComponent<Toggle>();
    UIImage* outline = Sprite("Outline", {0, 0}, {110, 110}, toggleImage->GetComponent<RectTransform>());
    // The outline is larger than the toggle and lies over it, so as a raycast target it could take
    // the tap meant for the toggle.
    outline->SetRaycastTarget(false);
    RectTransform* groupRect = Element("Group", {0, 0}, {400, 300});
    auto* group = groupRect->GetGameObject().AddComponent<CanvasGroup>();
    UIImage* inner = Sprite("Inner", {0, 0}, {200, 100}, groupRect);
    auto* button = inner->GetGameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.Subscribe(this, [&] { ++clicks; });

    // The toggle is found during AddComponent, but group and outline are assigned afterwards, so
    // the start state can only reach them on the frame below.
    auto* canvasToggle = toggleImage->GetGameObject().AddComponent<UIToggleCanvas>();
    canvasToggle->group = group;
    canvasToggle->outline = outline;
    EXPECT_EQ(canvasToggle->toggle.Get(), toggle) << "its own toggle by default";
    Frame();

    struct Expect {
        bool on;
        float alpha;
        Color outline;
    };
    // Checks the look of the group and then its behaviour: a real tap at the centre, where the
    // inner button sits, must click only while the group is on. Clicks are compared with the count
    // before the tap because the counter runs on across calls.
    auto check = [&](const Expect& e) {
        EXPECT_EQ(group->Alpha(), e.alpha) << "on " << e.on;
        EXPECT_EQ(group->Interactable(), e.on);
        EXPECT_EQ(group->BlocksRaycasts(), e.on);
        EXPECT_EQ(outline->GetColor(), e.outline);
        const int before = clicks;
        Tap(kCentre);
        EXPECT_EQ(clicks - before, e.on ? 1 : 0) << "the hidden group lets the pointer through";
    };
    check({false, 0.0f, master->_defaultColour});  // the state at start applied once
    Tap(kCentre + Vector2(-600, 0));
    EXPECT_TRUE(toggle->IsOn());
    check({true, 1.0f, master->_selectedColour});
    // The first change came from a tap and this one from code; both must reach the group and the
    // outline.
    toggle->SetIsOn(false);
    check({false, 0.0f, master->_defaultColour});
}

TEST_F(UIControlsTest, ToggleCanvasWithoutAToggleLogsItsName) {
    std::vector<std::string> errors;
    // Keeps error lines only, so messages of other levels cannot upset the count of one.
    const int sink = Log::AddSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    Element("LonelyMenu", {0, 0}, {50, 50})->GetGameObject().AddComponent<UIToggleCanvas>();
    Frame();
    // The sink refers to a local vector, and a failing ASSERT leaves the test at once, so it is
    // removed before the checks.
    Log::RemoveSink(sink);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("LonelyMenu"), std::string::npos) << errors[0];
}

// The creator's pop-up temperature slider: a button, and under the same parent the pop-up with
// a 400-unit track at the canvas's centre.
class SliderUpdateTest : public UIControlsTest {
protected:
    void SetUp() override {
        UIControlsTest::SetUp();
        RectTransform* holder = Element("TemperatureTool", {0, 0}, {1920, 1080});
        button = Sprite("TemperatureButton", {-700, 0}, {100, 100}, holder);
        icon = Sprite("Icon", {0, 0}, {50, 50}, button->GetComponent<RectTransform>());
        popup = Element("Popup", {0, 0}, {400, 40}, holder);
        slider = Sprite("Track", {0, 0}, {400, 40}, popup)->GetGameObject().AddComponent<Slider>();
        slider->SetRange(-1.0f, 1.0f);
        // The slider already stands at the default while the global holds 0.9. Applying the
        // default therefore changes nothing on the slider, and only an explicit write can bring
        // the global to 0.25.
        slider->SetValueWithoutNotify(0.25f);
        popup->GetGameObject().SetActive(false);
        GlobalShaderProperties::SetFloat("_Temperature", 0.9f);

        // The fields are filled between AddComponent and the first frame, because the start value
        // is applied on that frame and needs the slider, the name and the default.
        update = holder->GetGameObject().AddComponent<SliderUpdate>();
        update->_sliderButton = button;
        update->_shaderValue = "_Temperature";
        update->_defaultValue = 0.25f;
        update->_slider = slider;
        update->_sliderObject = &popup->GetGameObject();
        Frame();
    }
    // Reads the global itself, so a slider that moves without driving the shader value is caught.
    static float Temperature() { return GlobalShaderProperties::GetFloat("_Temperature"); }

    UIImage* button = nullptr;
    UIImage* icon = nullptr;
    RectTransform* popup = nullptr;
    Slider* slider = nullptr;
    SliderUpdate* update = nullptr;
};

TEST_F(SliderUpdateTest, StartsAtTheDefaultAndDrivesItsGlobal) {
    EXPECT_EQ(update->ShaderValue(), "_Temperature");
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    EXPECT_FLOAT_EQ(Temperature(), 0.25f) << "written at start even though the value did not change";
    slider->SetValue(-0.5f);
    EXPECT_FLOAT_EQ(Temperature(), -0.5f);
    // 7 lies outside the range of -1 to 1, so both the slider and the global must end at 1.
    update->SetSliderValue(7.0f);
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    EXPECT_FLOAT_EQ(Temperature(), 1.0f);
}

// The steps run in order on one pop-up, each starting from the state the one before left. The
// first argument of ElementDisplay forces it closed; the second resets the value, but only
// together with the first. That is why (false, true) on a closed pop-up opens it and keeps 0.75,
// while (true, true) returns it to 0.25.
TEST_F(SliderUpdateTest, PopupTogglesAndForcedClosesReset) {
    struct Step {
        const char* what;
        std::function<void()> act;
        bool shown;
        float value;
    };
    const Step steps[] = {
        {"toggle open", [&] { update->ElementDisplay(); }, true, 0.25f},
        {"player moves it", [&] { slider->SetValue(0.75f); }, true, 0.75f},
        {"toggle closed", [&] { update->ElementDisplay(); }, false, 0.75f},
        {"not forced: a toggle", [&] { update->ElementDisplay(false, true); }, true, 0.75f},
        {"forced close keeps the value", [&] { update->ElementDisplay(true, false); }, false, 0.75f},
        {"forced close of a closed pop-up", [&] { update->ElementDisplay(true, false); }, false, 0.75f},
        {"forced close with reset", [&] { update->ElementDisplay(true, true); }, false, 0.25f},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(popup->GetGameObject().ActiveSelf(), s.shown) << s.what;
        EXPECT_EQ(button->GetColor(), s.shown ? master->_selectedColour : master->_defaultColour) << s.what;
        EXPECT_EQ(icon->GetColor(), s.shown ? master->_selectedIconColour : master->_defaultIconColour)
            << s.what;
        EXPECT_FLOAT_EQ(slider->Value(), s.value) << s.what;
        // The global must follow the slider in each step, including the reset.
        EXPECT_FLOAT_EQ(Temperature(), s.value) << s.what;
    }
}

TEST_F(SliderUpdateTest, PointerOverTheSliderCountsAsOverTheInterface) {
    // The pop-up starts inactive, so it has to be opened before a touch can land on its track.
    update->ElementDisplay();
    Frame();
    TouchDown(0, kCentre);
    EXPECT_TRUE(InputController::_overUI);
    TouchUp(0, kCentre);
    EXPECT_FALSE(InputController::_overUI) << "the lifted finger left it";
}

TEST_F(UIControlsTest, SliderWithoutAGlobalDrivesNothing) {
    auto* slider = Sprite("Plain", {0, 0}, {400, 40})->GetGameObject().AddComponent<Slider>();
    // 0.6 differs from the default of 0.1 set below, so a default applied by mistake would show.
    slider->SetValueWithoutNotify(0.6f);
    auto* update = slider->GetGameObject().AddComponent<SliderUpdate>();
    update->_slider = slider;
    update->_defaultValue = 0.1f;
    Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 0.6f) << "no default forced on an unbound slider";
    // A forced close with reset has no effect on the value here, and it runs with neither a button
    // nor a pop-up object assigned.
    update->ElementDisplay(true, true);
    EXPECT_FLOAT_EQ(slider->Value(), 0.6f);
    slider->SetValue(0.3f);
    EXPECT_FALSE(GlobalShaderProperties::Has(""));
}

TEST_F(UIControlsTest, IntensitySlidersFollowAndDriveTheSky) {
    // Both globals must be set before the components are added, since the slider takes its value
    // during AddComponent without waiting for a frame.
    GlobalShaderProperties::SetFloat("GalaxyIntensity", 0.7f);
    GlobalShaderProperties::SetFloat("NebulaIntensity", 3.0f);
    auto* galaxySlider = Sprite("Galaxy", {0, 100}, {400, 40})->GetGameObject().AddComponent<Slider>();
    auto* galaxy = galaxySlider->GetGameObject().AddComponent<UIIntensitySlider>();
    EXPECT_FLOAT_EQ(galaxySlider->Value(), 0.7f) << "set from the global at creation";

    auto* nebulaSlider = Sprite("Nebula", {0, -100}, {400, 40})->GetGameObject().AddComponent<Slider>();
    auto* nebula = nebulaSlider->GetGameObject().AddComponent<UIIntensitySlider>();
    // A new component is of the Galaxy type, so after changing it SetInitialValue has to run again
    // to read the other global. The 3.0 found there exceeds the slider's maximum and becomes 1.0
    // on both sides.
    nebula->intensityType = UIIntensitySlider::IntensityType::Nebula;
    nebula->SetInitialValue();
    EXPECT_FLOAT_EQ(nebulaSlider->Value(), 1.0f);
    EXPECT_FLOAT_EQ(GlobalShaderProperties::GetFloat("NebulaIntensity"), 1.0f)
        << "the clamped value written back";
    // The second slider began as a Galaxy one, so this shows that switching it left the galaxy
    // value alone.
    EXPECT_FLOAT_EQ(GlobalShaderProperties::GetFloat("GalaxyIntensity"), 0.7f);

    galaxySlider->SetValue(0.2f);
    nebulaSlider->SetValue(0.4f);
    EXPECT_FLOAT_EQ(GlobalShaderProperties::GetFloat("GalaxyIntensity"), 0.2f);
    EXPECT_FLOAT_EQ(GlobalShaderProperties::GetFloat("NebulaIntensity"), 0.4f);
    EXPECT_EQ(galaxy->intensityType, UIIntensitySlider::IntensityType::Galaxy);
    // Set-up ran twice for this slider, once on creation and once through SetInitialValue, yet a
    // move must be handled once.
    EXPECT_EQ(nebulaSlider->onValueChanged.Count(), 1) << "one listener, however often it is set up";
}

}  // namespace
