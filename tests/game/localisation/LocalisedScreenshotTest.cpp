// Labelled texts from the shipped tables drawn for real through the GL backend offscreen, in
// Arabic, Japanese and Thai: every row draws glyphs, and the right-to-left companions put Arabic
// on the right while the other languages stay on the left. Skips when there is no GL context.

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
#include "game/localisation/LocalisationController.h"
#include "game/localisation/UILocalisedBidiText.h"
#include "game/localisation/UILocalisedText.h"

using namespace engine;
using namespace Vextane;

namespace {

// The window, the UI screen and the canvas share this size, so a row's screen rectangle can be
// used directly as pixel coordinates in the captured image.
constexpr int kWidth = 960, kHeight = 540;

// The last row is a plain labelled text; the others are right-to-left capable.
const char* const kKeys[] = {"menu_planet", "weapon_black_hole", "planet_reset", "ach_trick_or_treat_desc",
                             "button_achievements"};
// Rows 0 to 3 get a companion and row 4 does not, so a key added to kKeys must go on the correct
// side of this index.
constexpr size_t kBidiRows = 4;

// What one row drew: the number of bright pixels and their average column, which stays 0 when
// nothing was drawn.
struct RowInk {
    int pixels = 0;
    float meanX = 0.0f;
};

// Counts pixels whose green is above 160. It takes its lines from the rectangle but scans the full
// image width, so text is found on whichever side it lands.
RowInk InkIn(const Image& image, const ScreenRect& r) {
    RowInk ink;
    double sumX = 0.0;
    // Two lines are left out at the top and bottom so that a neighbour's edge does not count. A
    // row from 0 to 108 is scanned from 2 to 105.
    for (int y = int(r.y) + 2; y < int(r.y + r.height) - 2; ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (image.Pixel(x, y).g > 160) {
                ++ink.pixels;
                // The sum needs a double: a float is exact for whole numbers only up to
                // 16,777,216, which 35,000 pixels at column 480 would already pass.
                sumX += x;
            }
    if (ink.pixels > 0) ink.meanX = float(sumX / ink.pixels);
    return ink;
}

TEST(LocalisedScreenshotTest, ArabicJapaneseAndThaiLabelsDrawOnTheirSide) {
    WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.headless = true;
    std::unique_ptr<Window> window = Window::Create(settings);
    std::unique_ptr<GlRenderer> renderer = window ? GlRenderer::Create(*window) : nullptr;
    if (!renderer) GTEST_SKIP() << "no GL context on this machine";
    {
        // The runtime takes over the renderer and is destroyed at the end of this block, while the
        // window is still alive.
        Runtime runtime;
        runtime.AddSystem(std::make_unique<InputSystem>());
        // The renderer has been moved away after this, so later code reaches it through render.
        // The cast is valid because the system was created as that type in the same call.
        auto& render = static_cast<RenderSystem&>(
            runtime.AddSystem(std::make_unique<RenderSystem>(std::move(renderer), window.get())));
        auto& ui = static_cast<UISystem&>(runtime.AddSystem(std::make_unique<UISystem>()));
        ui.SetScreenSize({float(kWidth), float(kHeight)});
        // The scene builder fills this list by reference when Start runs, so it has to be declared
        // before the scene is registered.
        std::vector<Ref<RectTransform>> rows;
        SceneManager::Register("LocalisedText", [&rows](Scene&) {
            GameObject::Create("Localisation")->AddComponent<LocalisationController>();
            Canvas* canvas = Canvas::Create("Canvas", {float(kWidth), float(kHeight)}, 0.5f);
            RectTransform* root = canvas->GetGameObject().GetComponent<RectTransform>();
            // Five rows in 540 pixels give 108 each, and a font size of 108 * 0.45 = 48.6.
            const float h = float(kHeight) / float(std::size(kKeys));
            for (size_t i = 0; i < std::size(kKeys); ++i) {
                RectTransform* row = RectTransform::Create(kKeys[i], root);
                row->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
                row->SetPivot({0.5f, 1.0f});
                row->SetAnchoredPosition({0.0f, -h * float(i)});
                // The anchors stretch the row across the canvas, so -40 makes it 920 wide, 20 in
                // from each edge. The height is not stretched and is h itself.
                row->SetSizeDelta({-40.0f, h});
                auto* text = row->GetGameObject().AddComponent<UIText>();
                text->SetFontSize(h * 0.45f);
                // The alignment comes before CreateCompanion, which derives the companion's right
                // side from it.
                text->SetAlignment(HorizontalAlign::Left, VerticalAlign::Middle);
                if (i < kBidiRows) {
                    auto* label = row->GetGameObject().AddComponent<UILocalisedBidiText>();
                    label->jsonKey = kKeys[i];
                    label->CreateCompanion();
                } else {
                    row->GetGameObject().AddComponent<UILocalisedText>()->jsonKey = kKeys[i];
                }
                rows.emplace_back(row);
            }
        });
        ASSERT_TRUE(runtime.Start("LocalisedText"));
        LocalisationController* service = LocalisationController::controller;
        ASSERT_NE(service, nullptr);
        for (Language language : {Language::Arabic, Language::Japanese, Language::Thai}) {
            service->SetLocalisation(language);
            // A failed switch keeps the previous language, so going on would capture the wrong
            // texts under this name.
            ASSERT_EQ(service->currentLanguage, language);
            runtime.Frame(1.0f / 60.0f);
            runtime.Frame(1.0f / 60.0f);
            Image image;
            ASSERT_TRUE(render.GetRenderer().CaptureFrame(image));
            const std::string name(LanguageName(language));
            EXPECT_TRUE(image.WritePng(::testing::TempDir() + "localised_" + name + ".png"));
            for (size_t i = 0; i < rows.size(); ++i) {
                const RowInk ink = InkIn(image, rows[i]->GetScreenRect());
                EXPECT_GT(ink.pixels, 200) << name << " " << kKeys[i] << " drew no glyphs";
                if (i >= kBidiRows) continue;
                // Evenly inked text of width w on the left has its mean near 20 + w / 2, below the
                // middle at 480 unless it fills the whole 920.
                const bool right = ink.meanX > float(kWidth) / 2.0f;
                EXPECT_EQ(right, language == Language::Arabic)
                    << name << " " << kKeys[i] << " at x " << ink.meanX;
            }
        }
    }
}

}  // namespace
