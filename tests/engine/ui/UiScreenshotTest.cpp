// The interface drawn for real: a line of text in each script the game ships, rendered through
// the GL backend offscreen and read back. Skips when this machine has no GL context.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/sdl/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIText.h"

using namespace engine;

namespace {

// The same numbers serve as window size, UI screen size and canvas reference, so the canvas scale
// is 1 and one reference pixel is one captured pixel.
constexpr int kWidth = 960, kHeight = 720;

struct Line {
    const char* language;
    const char* text;
};

// Rows are created in this order and matched back by index, so rows[i] always shows kLines[i].
// Adding an entry makes every row thinner and its font smaller.
const Line kLines[] = {
    {"ar", "دمّر الكوكب!"},         {"he", "השמד את כוכב הלכת!"},      {"zh-Hans", "摧毁星球！"},
    {"ja", "惑星を破壊せよ！"},    {"ko", "행성을 파괴하라!"},        {"th", "ทำลายดาวเคราะห์!"},
    {"vi", "Hủy diệt hành tinh!"}, {"el", "Κατάστρεψε τον πλανήτη!"}, {"ru", "Уничтожь планету!"},
    {"pl", "Zniszcz planetę!"},
};

TEST(UiScreenshotTest, EveryScriptDrawsInkOnItsLine) {
    WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.headless = true;
    std::unique_ptr<Window> window = Window::Create(settings);
    // A window that could not be created gives no renderer either, so the one test below covers
    // both ways of lacking a GL context.
    std::unique_ptr<GlRenderer> renderer = window ? GlRenderer::Create(*window) : nullptr;
    if (!renderer) GTEST_SKIP() << "no GL context on this machine";
    {
        // The runtime takes ownership of the render system and, through it, of the renderer, while
        // the window is only lent as a raw pointer. This inner block ends the runtime while the
        // window still exists.
        Runtime runtime;
        runtime.AddSystem(std::make_unique<InputSystem>());
        auto& render = static_cast<RenderSystem&>(
            runtime.AddSystem(std::make_unique<RenderSystem>(std::move(renderer), window.get())));
        auto& ui = static_cast<UISystem&>(runtime.AddSystem(std::make_unique<UISystem>()));
        ui.SetScreenSize({float(kWidth), float(kHeight)});
        std::vector<Ref<RectTransform>> rows;
        // The callback fills rows by reference, so the scene may be built only while this block is
        // running.
        SceneManager::Register("Text", [&rows](Scene&) {
            Canvas* canvas = Canvas::Create("Canvas", {float(kWidth), float(kHeight)}, 0.5f);
            RectTransform* root = canvas->GetGameObject().GetComponent<RectTransform>();
            // Ten lines share 720 pixels, which gives 72 for each row and a font size of 43.2.
            const float h = float(kHeight) / float(std::size(kLines));
            for (size_t i = 0; i < std::size(kLines); ++i) {
                RectTransform* row = RectTransform::Create("Row", root);
                // Each row stretches across the full width and hangs from the top edge by its top
                // pivot. Row 0 covers y 648 to 720, and row 1 sits 72 lower.
                row->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
                row->SetPivot({0.5f, 1.0f});
                row->SetAnchoredPosition({0.0f, -h * float(i)});
                row->SetSizeDelta({0.0f, h});
                auto* text = row->GetGameObject().AddComponent<UIText>();
                text->SetText(kLines[i].text);
                text->SetLanguage(kLines[i].language);
                text->SetFontSize(h * 0.6f);
                text->SetAlignment(HorizontalAlign::Centre, VerticalAlign::Middle);
                rows.emplace_back(row);
            }
        });
        runtime.Start("Text");
        runtime.Frame(1.0f / 60.0f);
        runtime.Frame(1.0f / 60.0f);
        Image image;
        // The capture reads back what the frames above drew, so it must follow them and come
        // before the runtime goes away.
        ASSERT_TRUE(render.GetRenderer().CaptureFrame(image));
        ASSERT_EQ(image.Width(), kWidth);
        EXPECT_TRUE(image.WritePng(::testing::TempDir() + "ui_scripts.png"));
        // Count bright pixels (white text on the dark sky) within each row's rectangle.
        for (size_t i = 0; i < rows.size(); ++i) {
            const ScreenRect r = rows[i]->GetScreenRect();
            int ink = 0;
            // Two pixels are trimmed at both ends to keep a neighbour's strokes out of the count:
            // row 0 is scanned from y 650 to 717.
            for (int y = int(r.y) + 2; y < int(r.y + r.height) - 2; ++y)
                for (int x = 0; x < kWidth; ++x)
                    if (image.Pixel(x, y).g > 160) ++ink;
            // The scanned band holds 68 x 960 = 65280 pixels, so 300 is a low bar that a row
            // without glyphs still misses.
            EXPECT_GT(ink, 300) << kLines[i].language << " drew no glyphs";
        }
    }
}

}  // namespace
