// Every icon drawn for real through the GL backend offscreen, as a labelled sheet on a dark panel
// (docs/screenshots/ui-icons.png): each draws inside its square, no two look alike, the planets are
// in colour and the others take their tint; every weapon and tab of the weapon catalogue draws its
// icon at the size of the weapon menu's buttons; a quad wider than tall keeps the drawing square
// and centred, and the tint's alpha fades it. Skips when there is no GL context.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/sdl/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIText.h"
#include "game/content/UiIcons.h"
#include "game/content/WeaponCatalogue.h"
#include "game/core/MasterController.h"
#include "game/scenes/GameScenes.h"

using namespace engine;
using namespace game;

namespace {

constexpr int kColumns = 10;
// Count doubles as the number of icons, which holds while the enumerators run from zero without
// gaps. The loops below cast each index back to an icon.
constexpr int kIconCount = static_cast<int>(UiIcon::Count);
// Rounds up so that a partly filled last row gets its space: 41 icons give 50 / 10 = 5 rows.
constexpr int kRows = (kIconCount + kColumns - 1) / kColumns;
constexpr float kIcon = 96.0f;
constexpr float kButton = 116.0f;
// A cell's height holds 4 units above the button, the button's 116, and the label, whose centre is
// 14 below the button and whose lower edge is 12 further down: 146 of 152.
constexpr float kCellWidth = 140.0f, kCellHeight = 152.0f, kMargin = 28.0f;
// Below the grid, every icon again at the smallest size the screens use.
constexpr float kSmall = 40.0f, kSmallPitch = 54.0f;
// The sheet's height reserves two rows for the small icons, so 25 in a row gives room for 50. More
// icons need another row there.
constexpr int kSmallColumns = 25;
constexpr int kSheetWidth = int(kColumns * kCellWidth + 2 * kMargin);
constexpr int kSheetHeight = int(kRows * kCellHeight + 2 * kMargin + 2 * kSmallPitch + 8.0f);

const Color kPanel{0.05f, 0.06f, 0.09f, 1.0f};

// The cells shown as a selected button: orange background, dark icon (a planet keeps white).
bool Selected(UiIcon icon) {
    // Icons listed here are also left out of the tint check below, because their dark shapes blend
    // with a strongly coloured plate at the edges.
    switch (icon) {
        case UiIcon::Laser:
        case UiIcon::TabExplosives:
        case UiIcon::PlanetCube:
        case UiIcon::SpeedNormal:
        case UiIcon::Achievements:
        case UiIcon::Check:
            return true;
        default:
            return false;
    }
}

// Depends on enum order: the planets must stay contiguous, from PlanetEarth to PlanetCube.
bool IsPlanet(UiIcon icon) { return icon >= UiIcon::PlanetEarth && icon <= UiIcon::PlanetCube; }

// The largest gap in any one colour channel, ignoring alpha. The 8-bit channels are promoted to
// int, so the subtraction may go negative: (10, 200, 30) against (12, 150, 30) gives 50.
int Difference(Rgba8 a, Rgba8 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Spread between the strongest and weakest channel: 0 for any grey, 110 for (200, 180, 90).
int Chroma(Rgba8 p) { return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}); }

// A GL window, the runtime drawing the UI into it, and one scene built by the test.
class IconRender {
public:
    // Builds the window, the renderer, the systems and the scene in that order. If the window or
    // the renderer cannot be made it returns early with _render still null, and the build callback
    // has not been called.
    IconRender(int width, int height, std::function<void(RectTransform&)> build) {
        WindowSettings settings;
        settings.width = width;
        settings.height = height;
        settings.headless = true;
        _window = Window::Create(settings);
        std::unique_ptr<GlRenderer> renderer = _window ? GlRenderer::Create(*_window) : nullptr;
        if (!renderer) return;
        InitialiseGameContent();
        _runtime.AddSystem(std::make_unique<InputSystem>());
        // The runtime owns the render system; this pointer is kept to read the frame back later.
        _render = static_cast<RenderSystem*>(
            &_runtime.AddSystem(std::make_unique<RenderSystem>(std::move(renderer), _window.get())));
        auto& ui = static_cast<UISystem&>(_runtime.AddSystem(std::make_unique<UISystem>()));
        ui.SetScreenSize({float(width), float(height)});
        // The callback holds references to the test's local variables, so the scene must not be
        // loaded once that test has returned.
        SceneManager::Register("IconSheet", [build = std::move(build), width, height](Scene&) {
            // The canvas has the same size as the screen, so one layout unit is one pixel and the
            // tests can count pixels from layout sizes.
            Canvas* canvas = Canvas::Create("Canvas", {float(width), float(height)}, 0.5f);
            build(*canvas->GetGameObject().GetComponent<RectTransform>());
        });
        _started = _runtime.Start("IconSheet");
    }

    // False means that the machine cannot draw and the test should skip. Started being false is a
    // real failure.
    bool Available() const { return _render != nullptr; }
    bool Started() const { return _started; }

    // Requires Available, since the renderer is reached through _render. Two frames are run first,
    // so the picture read back is from the second.
    bool Capture(Image& image) {
        _runtime.Frame(1.0f / 60.0f);
        _runtime.Frame(1.0f / 60.0f);
        return _render->GetRenderer().CaptureFrame(image);
    }

private:
    // Declared before the runtime and therefore destroyed after it, because the render system
    // holds a raw pointer to this window.
    std::unique_ptr<Window> _window;
    Runtime _runtime;
    RenderSystem* _render = nullptr;
    bool _started = false;
};

// Both anchors sit at the parent's top-left corner and y points up, so positions inside the parent
// have a negative y: {100, -100} is 100 right of that corner and 100 below it.
RectTransform* Place(RectTransform& parent, const std::string& name, Vector2 centre, Vector2 size) {
    RectTransform* rect = RectTransform::Create(name, &parent);
    rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect->SetAnchoredPosition(centre);
    rect->SetSizeDelta(size);
    return rect;
}

UIImage* AddIcon(RectTransform& rect, UiIcon icon, Color colour) {
    auto* image = rect.GetGameObject().AddComponent<UIImage>();
    image->SetMaterial(UiIcons::Get(icon));
    image->SetColor(colour);
    return image;
}

// Marks the pixels of rect that differ clearly from the background colour.
std::vector<bool> Ink(const Image& image, const ScreenRect& rect, Rgba8 background) {
    // Row by row, one entry for each pixel. Two masks can be compared entry by entry only when
    // their rectangles have the same size.
    std::vector<bool> ink;
    for (int y = int(rect.y); y < int(rect.y + rect.height); ++y)
        for (int x = int(rect.x); x < int(rect.x + rect.width); ++x)
            ink.push_back(Difference(image.Pixel(x, y), background) > 48);
    return ink;
}

TEST(UiIconsScreenshotTest, EveryIconDrawsItsOwnPictureInItsSquare) {
    // Filled in enum order while the scene is built, so index i is the same icon here as in the
    // checks.
    std::vector<Ref<RectTransform>> icons;
    std::vector<Ref<RectTransform>> buttons;
    IconRender render(kSheetWidth, kSheetHeight, [&](RectTransform& root) {
        // Created for its colour fields, so the sheet uses the colours that the controller
        // defines.
        const auto& colours = *GameObject::Create("Master")->AddComponent<MasterController>();
        RectTransform* panel = RectTransform::Create("Panel", &root);
        panel->Stretch({8.0f, 8.0f}, {8.0f, 8.0f});
        auto* background = panel->GetGameObject().AddComponent<UIImage>();
        background->SetColor(kPanel);
        background->SetCornerRadius(24.0f);
        for (int i = 0; i < kIconCount; ++i) {
            const auto icon = static_cast<UiIcon>(i);
            const std::string name(UiIcons::Name(icon));
            // The integer division and remainder pick row and column. Icon 12 is in column 2 of
            // row 1: x = 28 + 140 * 2.5 = 378 and y = -28 - 152 - 58 - 4 = -242.
            const Vector2 centre{kMargin + kCellWidth * (float(i % kColumns) + 0.5f),
                                 -kMargin - kCellHeight * float(i / kColumns) - kButton / 2.0f - 4.0f};
            // The plate shares the icon's centre and has to end up beneath it, since the icon's
            // pixels are later told apart from the plate's colour.
            RectTransform* button = Place(root, name + "Button", centre, {kButton, kButton});
            auto* plate = button->GetGameObject().AddComponent<UIImage>();
            plate->SetColor(Selected(icon) ? colours._selectedColour : colours._defaultColour);
            plate->SetCornerRadius(28.0f);
            RectTransform* iconRect = Place(root, name, centre, {kIcon, kIcon});
            Color tint = Selected(icon) ? colours._selectedIconColour : colours._defaultIconColour;
            // A white tint leaves the planets' own colours as they are.
            if (IsPlanet(icon)) tint = Color::White();
            AddIcon(*iconRect, icon, tint);
            RectTransform* labelRect = Place(
                root, name + "Label", {centre.x, centre.y - kButton / 2.0f - 14.0f}, {kCellWidth, 24.0f});
            auto* label = labelRect->GetGameObject().AddComponent<UIText>();
            label->SetText(name);
            label->SetFontSize(17.0f);
            label->SetColor({0.8f, 0.84f, 0.92f, 1.0f});
            label->SetAlignment(HorizontalAlign::Centre, VerticalAlign::Middle);
            icons.emplace_back(iconRect);
            buttons.emplace_back(button);

            // The small grid starts below the last full row. Icon 26 is in its column 1 and row 1,
            // so x = 28 + 54 * 1.5 + 36 = 145.
            const Vector2 small{
                kMargin + kSmallPitch * (float(i % kSmallColumns) + 0.5f) + 36.0f,
                -kMargin - kCellHeight * float(kRows) - kSmallPitch * (float(i / kSmallColumns) + 0.5f)};
            AddIcon(*Place(root, name + "Small", small, {kSmall, kSmall}), icon,
                    IsPlanet(icon) ? Color::White() : colours._defaultIconColour);
        }
    });
    // Has to come before the checks: without a renderer the scene was not built and both lists are
    // empty.
    if (!render.Available()) GTEST_SKIP() << "no GL context on this machine";
    ASSERT_TRUE(render.Started());
    Image sheet;
    ASSERT_TRUE(render.Capture(sheet));
    // The path is relative to the working directory. A failed write is reported, but the pixel
    // checks still run.
    EXPECT_TRUE(sheet.WritePng("docs/screenshots/ui-icons.png"));

    std::vector<std::vector<bool>> masks;
    for (int i = 0; i < kIconCount; ++i) {
        const auto icon = static_cast<UiIcon>(i);
        const std::string name(UiIcons::Name(icon));
        const ScreenRect square = icons[size_t(i)]->GetScreenRect();
        const ScreenRect plate = buttons[size_t(i)]->GetScreenRect();
        // The plate's colour just inside its corner, outside the icon's square.
        const Rgba8 background = sheet.Pixel(int(plate.x + 4.0f), int(plate.y + plate.height / 2.0f));
        masks.push_back(Ink(sheet, square, background));
        const auto drawn = std::count(masks.back().begin(), masks.back().end(), true);
        // The square has 9216 pixels, so the count must be above 460 and below 7372. An empty
        // square or a solid block fails.
        EXPECT_GT(drawn, long(kIcon * kIcon * 0.05f)) << name << " draws too little";
        EXPECT_LT(drawn, long(kIcon * kIcon * 0.8f)) << name << " fills its whole square";

        // Counts pixels that are both ink and clearly coloured, so the plate itself does not add
        // to it.
        int saturated = 0;
        for (int y = int(square.y); y < int(square.y + square.height); ++y)
            for (int x = int(square.x); x < int(square.x + square.width); ++x)
                if (Difference(sheet.Pixel(x, y), background) > 48 && Chroma(sheet.Pixel(x, y)) > 60)
                    ++saturated;
        if (IsPlanet(icon)) {
            // With 2000 pixels drawn, a planet needs more than 500 coloured ones, while a tinted
            // icon must stay under 100.
            EXPECT_GT(saturated, drawn / 4) << name << " is in colour";
        } else if (!Selected(icon)) {
            EXPECT_LT(saturated, drawn / 20) << name << " takes its tint";
        }
    }
    // Compares each pair once, by shape alone: two icons with the same outline in different
    // colours fail. The masks must differ in more than 368 of the 9216 pixels.
    for (int a = 0; a < kIconCount; ++a)
        for (int b = a + 1; b < kIconCount; ++b) {
            int differing = 0;
            for (size_t k = 0; k < masks[size_t(a)].size(); ++k)
                differing += masks[size_t(a)][k] != masks[size_t(b)][k];
            EXPECT_GT(differing, int(kIcon * kIcon * 0.04f))
                << UiIcons::Name(UiIcon(a)) << " looks like " << UiIcons::Name(UiIcon(b));
        }
}

TEST(UiIconsScreenshotTest, EveryWeaponAndTabOfTheCatalogueDrawsItsIcon) {
    constexpr float kTile = 104.0f, kPitch = 120.0f;
    struct Shown {
        // A view, not a copy, so the catalogue's text has to outlive the list.
        std::string_view name;
        Ref<RectTransform> rect;
    };
    std::vector<Shown> shown;
    IconRender render(1280, 360, [&](RectTransform& root) {
        RectTransform* panel = RectTransform::Create("Panel", &root);
        panel->Stretch();
        panel->GetGameObject().AddComponent<UIImage>()->SetColor(kPanel);
        auto add = [&](std::string_view name, UiIcon icon) {
            // The number added so far is the next slot, so tabs continue the grid where the
            // weapons stop. The 1280 by 360 window holds three rows of ten; a longer catalogue
            // needs a taller one.
            const int i = int(shown.size());
            const Vector2 centre{kPitch * (float(i % 10) + 0.5f), -kPitch * (float(i / 10) + 0.5f)};
            RectTransform* rect = Place(root, std::string(name), centre, Vector2(kTile));
            AddIcon(*rect, icon, Color::White());
            shown.push_back({name, rect});
        };
        for (const game::WeaponRow& row : game::WeaponCatalogue::Rows()) add(row.entryName, row.icon);
        for (const game::WeaponTabRow& tab : game::WeaponCatalogue::Tabs()) add(tab.name, tab.icon);
    });
    if (!render.Available()) GTEST_SKIP() << "no GL context on this machine";
    ASSERT_TRUE(render.Started());
    Image image;
    ASSERT_TRUE(render.Capture(image));
    // The panel fills the window and the first tile starts 8 pixels in, so this corner pixel shows
    // the bare panel.
    const Rgba8 background = image.Pixel(2, 2);
    for (const Shown& icon : shown) {
        const std::vector<bool> ink = Ink(image, icon.rect->GetScreenRect(), background);
        const auto drawn = std::count(ink.begin(), ink.end(), true);
        // A tile has 10816 pixels, so the limits are 540 and 8652.
        EXPECT_GT(drawn, long(kTile * kTile * 0.05f)) << icon.name << " draws too little";
        EXPECT_LT(drawn, long(kTile * kTile * 0.8f)) << icon.name << " fills its whole square";
    }
}

TEST(UiIconsScreenshotTest, AWideQuadKeepsTheDrawingSquareAndTheTintsAlphaFadesIt) {
    constexpr float kSide = 96.0f;
    Ref<RectTransform> square, wide, faded;
    IconRender render(640, 360, [&](RectTransform& root) {
        RectTransform* panel = RectTransform::Create("Panel", &root);
        panel->Stretch();
        panel->GetGameObject().AddComponent<UIImage>()->SetColor(Color::Black());
        square = Place(root, "Square", {100.0f, -100.0f}, {kSide, kSide});
        AddIcon(*square, UiIcon::Close, Color::White());
        // Three times as wide as tall and centred at x 400, it spans 256 to 544 and splits into
        // three squares of 96, clear of the other two icons.
        wide = Place(root, "Wide", {400.0f, -100.0f}, {3.0f * kSide, kSide});
        AddIcon(*wide, UiIcon::Close, Color::White());
        faded = Place(root, "Faded", {100.0f, -250.0f}, {kSide, kSide});
        AddIcon(*faded, UiIcon::Close, {1.0f, 1.0f, 1.0f, 0.5f});
    });
    if (!render.Available()) GTEST_SKIP() << "no GL context on this machine";
    ASSERT_TRUE(render.Started());
    Image image;
    ASSERT_TRUE(render.Capture(image));
    const Rgba8 black{0, 0, 0, 255};

    const ScreenRect s = square->GetScreenRect();
    const ScreenRect w = wide->GetScreenRect();
    const std::vector<bool> squareInk = Ink(image, s, black);
    // The middle third starts at x 352 and the plain square at 52. Both are whole pixels, so the
    // same drawing covers the same pixels and the masks can be compared for equality.
    const std::vector<bool> middleInk = Ink(image, {w.x + kSide, w.y, kSide, kSide}, black);
    EXPECT_EQ(squareInk, middleInk) << "the wide quad draws the same picture in its middle square";
    // The left and right thirds must stay entirely black, which rules out a stretched or repeated
    // drawing.
    for (const ScreenRect side :
         {ScreenRect{w.x, w.y, kSide, kSide}, ScreenRect{w.x + 2 * kSide, w.y, kSide, kSide}}) {
        const std::vector<bool> ink = Ink(image, side, black);
        EXPECT_EQ(std::count(ink.begin(), ink.end(), true), 0) << "nothing beside the middle square";
    }

    // The cross's centre is fully covered: white at full alpha, half as bright at half alpha.
    const ScreenRect f = faded->GetScreenRect();
    const Rgba8 full = image.Pixel(int(s.x + s.width / 2), int(s.y + s.height / 2));
    const Rgba8 half = image.Pixel(int(f.x + f.width / 2), int(f.y + f.height / 2));
    EXPECT_GT(full.r, 245);
    // Half alpha over black gives 127.5; the tolerance accepts 116 to 140.
    EXPECT_NEAR(half.r, 128, 12);
}

}  // namespace
