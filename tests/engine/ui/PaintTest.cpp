/*
 * Checks which quads the UI system writes into a UiBatch: their order, rectangles, colours and
 * textures, and how they group into draw commands. Paint clears the shared batch, lays the
 * canvases out for a screen size and then paints, so assertions index a fresh result at six
 * vertices per quad. The text tests also run whole engine frames before they look at a label's
 * layout, and the last test reads the batches a RenderSystem collected instead of the fixture's
 * own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/UiBatch.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIText.h"
#include "tests/engine/ui/UITestFixture.h"

namespace engine {
namespace {

class PaintTest : public UITestFixture {
protected:
    // Layout has to run before painting, because the quads follow the rectangles it computes for
    // this screen. The reference returned is the fixture's own batch, so the next call overwrites
    // what an earlier one produced.
    UiBatch& Paint(Vector2 screen = {1920, 1080}, bool overlay = false) {
        batch.Clear();
        ui->Layout(screen);
        ui->Paint(batch, screen, overlay);
        return batch;
    }
    // The quad drawn by vertices [6 * index, 6 * index + 6): its rect from the first and third corner.
    ScreenRect QuadRect(size_t index) const {
        const auto v = batch.Vertices();
        const Vector2 a = v[index * 6].position;
        const Vector2 c = v[index * 6 + 2].position;
        return {a.x, a.y, c.x - a.x, c.y - a.y};
    }
    // The font size of 40 is in reference pixels, so it equals 40 screen pixels only while the
    // canvas scale and the label's own scale are both 1.
    UIText* Label(const std::string& utf8, std::string_view language, Vector2 size = {600, 200}) {
        RectTransform* rect = Element("Label", {0, 0}, size);
        UIText* text = rect->GetGameObject().AddComponent<UIText>();
        text->SetText(utf8);
        text->SetLanguage(language);
        text->SetFontSize(40);
        return text;
    }
    static size_t CountMode(const UiBatch& b, UiBatch::Mode mode) {
        size_t n = 0;
        // Vertices carry their mode as a float, so the enum is converted before comparing;
        // dividing by six then turns the vertex count into quads.
        for (const auto& v : b.Vertices()) n += v.mode == static_cast<float>(mode) ? 1 : 0;
        return n / 6;
    }

    UiBatch batch;
};

TEST_F(PaintTest, ImagesPaintInTreeOrderWithTintAlphaRadiusAndFill) {
    UIImage* panel = Sprite("Panel", {0, 0}, {400, 200});
    panel->SetColor({1, 0, 0, 1});
    panel->SetCornerRadius(12);
    panel->SetStateTint({0.5f, 1, 1, 1});
    UIImage* bar = Sprite("Bar", {0, 0}, {200, 20}, panel->GetComponent<RectTransform>());
    bar->SetFillMethod(UIImage::FillMethod::Horizontal);
    bar->SetFillOrigin(UIImage::FillOrigin::Right);
    bar->SetFillAmount(0.25f);
    auto texture = std::make_shared<Texture2D>(4, 4);
    UIImage* icon = Sprite("Icon", {300, 0}, {64, 64});
    icon->SetTexture(texture);
    icon->SetUvRect({0.5f, 0, 0.5f, 1});
    root->GetGameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);

    Paint({3840, 2160});  // canvas scale 2
    ASSERT_EQ(batch.Vertices().size(), 18u);
    const auto v = batch.Vertices();
    // 400x200 reference pixels double to 800x400 around the centre (1920, 1080): x = 1920 - 400 =
    // 1520 and y = 1080 - 200 = 880.
    EXPECT_EQ(QuadRect(0), (ScreenRect{1520, 880, 800, 400}));
    EXPECT_FLOAT_EQ(v[0].radius, 24.0f);
    // The state tint multiplies the image colour to {0.5, 0, 0, 1}; the group's 0.5 then lowers
    // alpha alone, so the red channel is not premultiplied.
    EXPECT_EQ(v[0].color, (Color{0.5f, 0, 0, 0.5f}));
    // The whole bar would span x 1720 to 2120. Filling from the right keeps its far edge, so a
    // quarter starts at 2120 - 100 = 2020.
    EXPECT_EQ(QuadRect(1), (ScreenRect{2020, 1060, 100, 40}));  // the right quarter of 400 px
    EXPECT_FLOAT_EQ(v[12].uv.x, 0.5f);
    EXPECT_EQ(v[12].mode, static_cast<float>(UiBatch::Mode::Textured));
    ASSERT_EQ(batch.Commands().size(), 1u);  // solid quads share the textured run
    EXPECT_EQ(batch.Commands()[0].texture, texture.get());

    // A fill of zero and an inactive object must each emit no quad at all, not an empty one, which
    // leaves just the panel's six vertices.
    bar->SetFillAmount(0.0f);
    icon->GetGameObject().SetActive(false);
    Paint({3840, 2160});
    EXPECT_EQ(batch.Vertices().size(), 6u);
    root->GetComponent<CanvasGroup>()->SetAlpha(0.0f);
    Paint({3840, 2160});
    EXPECT_TRUE(batch.Empty());
}

TEST_F(PaintTest, CanvasesPaintBySortOrderAndOverlayCanvasesSeparately) {
    Canvas* top = Canvas::Create("Top");
    top->SetSortOrder(10);
    Sprite("TopImage", {0, 0}, {10, 10}, top->GetComponent<RectTransform>())->SetColor(Color::Blue());
    Canvas* overlay = Canvas::Create("Overlay");
    overlay->SetOverlay(true);
    // The negative order would put this canvas ahead of the others if the two passes were mixed;
    // the count of 18 below shows it is left out of the normal pass.
    overlay->SetSortOrder(-5);
    Sprite("OverlayImage", {0, 0}, {10, 10}, overlay->GetComponent<RectTransform>())
        ->SetColor(Color::Green());
    Sprite("BaseImage", {0, 0}, {10, 10})->SetColor(Color::Red());
    auto material = std::make_shared<Material>(nullptr, "Icon");
    UIImage* shaded = Sprite("Shaded", {20, 0}, {10, 10});
    shaded->SetMaterial(material);

    Paint();
    ASSERT_EQ(batch.Vertices().size(), 18u);
    EXPECT_EQ(batch.Vertices()[0].color, Color::Red());
    // A different material ends the current run even though neither image has a texture, so the
    // red image is command 0 and the shaded one command 1.
    EXPECT_EQ(batch.Commands()[1].material, material.get());
    // TopImage was created before the base images, yet its quad starts at vertex 12, behind both
    // of them: the canvas sort order decides, not creation order.
    EXPECT_EQ(batch.Vertices()[12].color, Color::Blue());
    Paint({1920, 1080}, true);
    ASSERT_EQ(batch.Vertices().size(), 6u);
    EXPECT_EQ(batch.Vertices()[0].color, Color::Green());
}

TEST_F(PaintTest, ArabicAndJapaneseTextPaintGlyphsFromTheUploadedAtlas) {
    struct Case {
        const char* text;
        const char* language;
        bool rightToLeft;
    };
    const Case cases[] = {
        {"مرحبا بالعالم", "ar", true},
        {"惑星を破壊する", "ja", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        UIText* text = Label(c.text, c.language);
        text->SetColor({1, 1, 0, 1});
        Frame();
        Paint();
        const size_t glyphs = CountMode(batch, UiBatch::Mode::AlphaMask);
        EXPECT_GE(glyphs, 5u);
        // Both sides must agree for QuadRect(q) to stand for glyph q below. The space in the
        // Arabic text can have no quad, since every quad is later required to hold ink.
        EXPECT_EQ(glyphs, text->LastLayout().quads.size());
        ASSERT_FALSE(text->LastLayout().lines.empty());
        EXPECT_EQ(text->LastLayout().lines[0].rightToLeft, c.rightToLeft);
        EXPECT_NEAR(text->LastLayout().fontSize, 40.0f, 0.5f);

        // Every glyph lies inside the label and samples texels that hold its coverage.
        const Texture2D* page = ui->Text().PageTexture(0);
        ASSERT_NE(page, nullptr);
        const ScreenRect box = text->GetComponent<RectTransform>()->GetScreenRect();
        int inked = 0;
        for (size_t q = 0; q < glyphs; ++q) {
            const ScreenRect r = QuadRect(q);
            EXPECT_GE(r.x, box.x - 1);
            EXPECT_LE(r.x + r.width, box.x + box.width + 1);
            EXPECT_LE(r.y + r.height, box.y + box.height + 1);
            // Both axes are multiplied by the page width, so the texel coordinates are right for a
            // square page.
            const Vector2 uv0 = batch.Vertices()[q * 6].uv * static_cast<float>(page->Width());
            const Vector2 uv1 = batch.Vertices()[q * 6 + 2].uv * static_cast<float>(page->Width());
            float coverage = 0.0f;
            // The v coordinate may run up or down between the two corners, hence the min and max;
            // u is expected to grow from left to right.
            for (int y = static_cast<int>(std::min(uv0.y, uv1.y));
                 y < static_cast<int>(std::max(uv0.y, uv1.y)); ++y)
                for (int x = static_cast<int>(uv0.x); x < static_cast<int>(uv1.x); ++x)
                    coverage += page->GetPixel(x, y).r;
            inked += coverage > 0.0f;
            EXPECT_EQ(batch.Vertices()[q * 6].color, (Color{1, 1, 0, 1}));
        }
        EXPECT_EQ(inked, static_cast<int>(glyphs));
        EXPECT_EQ(batch.Commands().back().texture, page);
        // The label has to be gone before the next case, because that pass again reads its glyphs
        // from quad 0 of the batch.
        Destroy(&text->GetGameObject());
        Frame();
    }
}

TEST_F(PaintTest, TextLayoutIsCachedAcrossFramesAndColourChanges) {
    UIText* text = Label("Planet destroyed", "en");
    Frames(3);
    // Shaping and line layout are counted apart: shaping depends on the text, while layout also
    // depends on the box and the pixel size. Three frames must cost one of each.
    EXPECT_EQ(text->Layout().ShapeCount(), 1u);
    EXPECT_EQ(text->Layout().LayoutCount(), 1u);
    text->SetColor(Color::Red());
    Frame();
    EXPECT_EQ(text->Layout().LayoutCount(), 1u);
    // Halving the width from 600 to 300 forces a new layout, but the glyphs already shaped are
    // reused, so only the second counter moves.
    text->GetComponent<RectTransform>()->SetSizeDelta({300, 200});
    Frame();
    EXPECT_EQ(text->Layout().ShapeCount(), 1u);
    EXPECT_EQ(text->Layout().LayoutCount(), 2u);
    // A tween scaling the label lays it out at the new pixel size.
    text->GetTransform().SetLocalScale({1.5f, 1.5f, 1});
    Frame();
    // 40 reference pixels x canvas scale 1 x local scale 1.5 = 60.
    EXPECT_NEAR(text->LastLayout().fontSize, 60.0f, 0.5f);
}

TEST_F(PaintTest, PaintersRegisterWithTheRenderSystem) {
    // This system joins a runtime that SetUp has already started, and its 1280x720 renderer
    // replaces the 1920x1080 screen size set there, as the ScreenSize check below confirms.
    runtime.AddSystem(
        std::make_unique<RenderSystem>(std::make_unique<NullRenderer>(Vector2Int{1280, 720}), nullptr));
    Sprite("Base", {0, 0}, {100, 100});
    Canvas* overlay = Canvas::Create("Overlay");
    overlay->SetOverlay(true);
    Sprite("Top", {0, 0}, {100, 100}, overlay->GetComponent<RectTransform>());
    Frame();
    const RenderFrame& frame = RenderSystem::Instance()->LastFrame();
    EXPECT_EQ(frame.ui.Vertices().size(), 6u);
    EXPECT_EQ(frame.overlay.Vertices().size(), 6u);
    EXPECT_EQ(ui->ScreenSize(), Vector2(1280, 720));
    // 1280x720 at a reference of 1920x1080: a 100-pixel square is 66.7 pixels wide.
    EXPECT_NEAR(frame.ui.Vertices()[2].position.x - frame.ui.Vertices()[0].position.x, 66.667f, 1e-2f);
}

}  // namespace
}  // namespace engine
