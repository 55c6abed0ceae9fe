// The screens' placement on every screen shape, and the `ui NAME` script command.

#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputScript.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/OrientedLayout.h"
#include "game/ui/RectPlacement.h"
#include "game/ui/ScreenCanvas.h"
#include "game/ui/UIScriptCommands.h"
#include "tests/engine/ui/UITestFixture.h"

using namespace engine;
using namespace game;

namespace {

// Checks how rectangles are placed on screens of different shape and how a script line presses a
// button by name. Placements are tried on a bare rectangle first, then through a layout component
// that picks the landscape or portrait one as the screen size changes between frames. The screen
// size belongs to the application and not to the fixture, so it is saved before a test and put
// back after it.
class ScreenLayoutTest : public UITestFixture {
protected:
    void SetUp() override {
        UITestFixture::SetUp();
        _screen = {Application::ScreenWidth(), Application::ScreenHeight()};
    }
    void TearDown() override {
        // Restored before the base fixture shuts down, so later tests find the size they expect
        // even after a test that turned the screen.
        Application::SetScreen(_screen.x, _screen.y, 96.0f);
        UITestFixture::TearDown();
    }

private:
    Vector2Int _screen{0, 0};
};

// Fill takes positive margins on both sides; the far corner's offset is stored negated, so margins
// of 30 and 40 become -30 and -40. At uses one point as both anchor and pivot.
TEST_F(ScreenLayoutTest, PlacementFillsInsetByEachMarginOrSitsAtACorner) {
    RectTransform* rect = RectTransform::Create("Filled", root);
    RectPlacement::Fill({10.0f, 20.0f}, {30.0f, 40.0f}).ApplyTo(*rect);
    EXPECT_EQ(rect->OffsetMin(), Vector2(10.0f, 20.0f));
    EXPECT_EQ(rect->OffsetMax(), Vector2(-30.0f, -40.0f));
    const RectPlacement corner = RectPlacement::At({1.0f, 0.0f}, {-5.0f, 6.0f}, {70.0f, 80.0f});
    // Applied to the rectangle that was just filled, so it also shows that a placement replaces
    // the earlier one completely enough for these values to hold.
    corner.ApplyTo(*rect);
    EXPECT_EQ(rect->AnchorMin(), Vector2(1.0f, 0.0f));
    EXPECT_EQ(rect->Pivot(), Vector2(1.0f, 0.0f));
    EXPECT_EQ(rect->SizeDelta(), Vector2(70.0f, 80.0f));
}

TEST_F(ScreenLayoutTest, CanvasAndPlacementsFollowTheScreenAsItTurns) {
    root->GetGameObject().AddComponent<ScreenCanvas>();
    RectTransform* rect = RectTransform::Create("Turning", root);
    auto* layout = rect->GetGameObject().AddComponent<OrientedLayout>();
    layout->_landscape = RectPlacement::At({0.0f, 1.0f}, {20.0f, -20.0f}, {300.0f, 100.0f});
    layout->_portrait = RectPlacement::At({0.5f, 0.0f}, {0.0f, 40.0f}, {900.0f, 120.0f});

    struct Case {
        int width, height;
        bool portrait;
    };
    // The cases alternate between landscape and portrait, so each step after the first is a real
    // turn, on long and on nearly square screens.
    for (const Case c :
         {Case{2520, 1080, false}, Case{1080, 2340, true}, Case{1024, 768, false}, Case{1536, 2048, true}}) {
        Application::SetScreen(c.width, c.height, 96.0f);
        Frame();
        Canvas* canvas = root->GetGameObject().GetComponent<Canvas>();
        EXPECT_EQ(canvas->ReferenceResolution(),
                  c.portrait ? ScreenCanvas::kPortraitReference : ScreenCanvas::kLandscapeReference)
            << c.width << "x" << c.height;
        EXPECT_EQ(rect->SizeDelta().x, c.portrait ? 900.0f : 300.0f) << c.width << "x" << c.height;
        // The fixed side keeps thumb size: 1080 units along the height in landscape and along the
        // width in portrait.
        const float units = c.portrait ? c.width / canvas->ScaleFactor({float(c.width), float(c.height)})
                                       : c.height / canvas->ScaleFactor({float(c.width), float(c.height)});
        // At 1536 x 2048 the scale factor has to be about 1.42, as 1536 / 1.42 is near 1080; at
        // 1024 x 768 it is about 0.71, from the height.
        EXPECT_NEAR(units, 1080.0f, 0.5f) << c.width << "x" << c.height;
    }

    // A drag may move it in between; only a turn puts it back.
    rect->SetAnchoredPosition({5.0f, 5.0f});
    // The screen size is unchanged in this frame, so the layout must not write its placement again
    // and undo the move.
    Frame();
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(5.0f, 5.0f));
}

// A command passes only when it really pressed something. A missing name, an element without a
// button and a button that takes no input all count as failures and leave the click count alone.
TEST_F(ScreenLayoutTest, UiCommandPressesOnlyAnActiveInteractableButton) {
    InputScript script;
    RegisterUIScriptCommands(script);
    int clicks = 0;
    RectTransform* rect = Element("FireButton", {0.0f, 0.0f}, {100.0f, 100.0f});
    auto* button = rect->GetGameObject().AddComponent<Button>();
    button->onClick.Subscribe(button, [&] { ++clicks; });
    Element("NoButton", {200.0f, 0.0f}, {100.0f, 100.0f});

    struct Case {
        std::string line;
        bool passes;
        int clicksAfter;
    };
    // The click counts are running totals: only the first line adds one, and the failing lines
    // must leave it at 1.
    const Case cases[] = {
        {"ui FireButton", true, 1},
        {"ui Missing", false, 1},
        {"ui NoButton", false, 1},
    };
    // Runs one command line as the program's script runner would.
    auto run = [&](const std::string& line) {
        std::string error;
        EXPECT_TRUE(script.Load(line, error)) << error;
        InputState state;
        // Loading only parses the line; feeding it an input state is what runs the command and can
        // record a failure.
        script.Feed(state, {1920.0f, 1080.0f});
        return script.Failures() == 0;
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.line), c.passes) << c.line;
        EXPECT_EQ(clicks, c.clicksAfter) << c.line;
    }

    // Faded out of use: a group above that takes no presses.
    root->GetGameObject().AddComponent<CanvasGroup>()->SetInteractable(false);
    // The group sits on the root, above the button, so the command has to look at the parents and
    // not just at the button itself.
    EXPECT_FALSE(run("ui FireButton"));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
