// The demo panel drawn for real through the GL backend: once while the frame widens and once while
// the contents pop in. Skips when this machine has no GL context.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/sdl/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "game/core/MasterController.h"
#include "game/input/InputController.h"
#include "tests/game/ui/DemoPanel.h"

using namespace engine;
using namespace game;

namespace {

// Renders the demo panel in a headless window and checks pixels of two captured frames against the
// sizes and scales the tweens report. The window and renderer come first, since without them the
// test skips; the runtime then gets its input, render and interface systems, and starting the
// scene builds the panel. Fixed time steps place the captures at known moments. The canvas and the
// screen have the same size, so one canvas unit is one pixel.
constexpr int kWidth = 1280, kHeight = 720;
constexpr float kDt = 1.0f / 250.0f;

// The limits are loose enough to allow for blending. No colour passes both tests, since orange
// needs red above 180 with blue below 150, while panel blue needs blue above red.
bool PanelBlue(Rgba8 p) { return p.b > 40 && p.b > p.r + 20 && p.g < 80; }
bool ItemOrange(Rgba8 p) { return p.r > 180 && p.b < 150; }

TEST(WindowScreenshotTest, DemoPanelMidOpening) {
    WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.headless = true;
    std::unique_ptr<Window> window = Window::Create(settings);
    // A missing window gives a null renderer too, so the single check below covers both failures.
    std::unique_ptr<GlRenderer> renderer = window ? GlRenderer::Create(*window) : nullptr;
    if (!renderer) GTEST_SKIP() << "no GL context on this machine";
    InputController::_openUIs = 0;
    Runtime runtime;
    runtime.AddSystem(std::make_unique<InputSystem>());
    // The render system takes over the renderer but gets only a plain pointer to the window, which
    // is declared before the runtime and so outlives it.
    auto& render = static_cast<RenderSystem&>(
        runtime.AddSystem(std::make_unique<RenderSystem>(std::move(renderer), window.get())));
    auto& ui = static_cast<UISystem&>(runtime.AddSystem(std::make_unique<UISystem>()));
    ui.SetScreenSize({float(kWidth), float(kHeight)});
    std::unique_ptr<DemoPanel> demo;
    // The panel is built when Start loads the scene, so demo is null until then.
    SceneManager::Register("WindowDemo", [&demo](Scene&) {
        GameObject::Create("Master")->AddComponent<MasterController>();
        Canvas* canvas = Canvas::Create("Canvas", {float(kWidth), float(kHeight)}, 0.5f);
        demo = std::make_unique<DemoPanel>(canvas->GetComponent<RectTransform>());
    });
    ASSERT_TRUE(runtime.Start("WindowDemo"));
    runtime.Frame(kDt);
    demo->window->TriggerTransition(false);

    // 0.06 s in: full height, the width a third of the way out.
    for (int i = 0; i < 15; ++i) runtime.Frame(kDt);
    const Vector2 size = demo->Size();
    EXPECT_EQ(size.y, DemoPanel::kFull.y);
    EXPECT_GT(size.x, DemoPanel::kCollapsed.x);
    EXPECT_LT(size.x, DemoPanel::kFull.x);
    Image frame;
    ASSERT_TRUE(render.GetRenderer().CaptureFrame(frame));
    EXPECT_TRUE(frame.WritePng(::testing::TempDir() + "window_frame_opening.png"));
    const int cx = kWidth / 2, cy = kHeight / 2;
    EXPECT_TRUE(PanelBlue(frame.Pixel(cx, cy + 180))) << "full height already";
    // Samples 30 pixels inside the right edge and then 20 outside it, using the width reported for
    // this frame, so the drawing must agree with the tween.
    EXPECT_TRUE(PanelBlue(frame.Pixel(cx + int(size.x / 2) - 30, cy)));
    EXPECT_FALSE(PanelBlue(frame.Pixel(cx + int(size.x / 2) + 20, cy))) << "not yet this wide";
    EXPECT_FALSE(ItemOrange(frame.Pixel(cx - 225, cy))) << "no contents before the frame is full";

    // Then the contents: 0.1 s after the frame filled, the first two items are popping in.
    while (demo->contents->State() != ScaleTween::CurrentState::Expand) runtime.Frame(kDt);
    // 25 frames of 0.004 s make 0.1 s. Items start 0.05 s apart, so the first two are growing, the
    // fourth is not due until 0.15 s, and the third is just at its start and left unchecked.
    for (int i = 0; i < 25; ++i) runtime.Frame(kDt);
    EXPECT_GT(demo->ItemScale(0), demo->ItemScale(1));
    EXPECT_GT(demo->ItemScale(1), 0.0f);
    EXPECT_EQ(demo->ItemScale(3), 0.0f);
    Image contents;
    ASSERT_TRUE(render.GetRenderer().CaptureFrame(contents));
    EXPECT_TRUE(contents.WritePng(::testing::TempDir() + "window_contents_opening.png"));
    EXPECT_TRUE(ItemOrange(contents.Pixel(cx - 225, cy))) << "the first item is in";
    EXPECT_TRUE(PanelBlue(contents.Pixel(cx + 225, cy))) << "the last item has not started";
    // Lets go of the panel while the runtime it was built in still exists.
    demo.reset();
}

}  // namespace
