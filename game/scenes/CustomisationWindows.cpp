/*
 * Builds the weapon customisation windows from a table of row kinds and wires their buttons to the
 * weapon controller. For each table entry AddCustomisationWindows sums the height, creates a
 * holder with a tweened frame inside, and lets one helper per row place itself under the last
 * through the cursor in WindowBuild. Button callbacks reach the controller, the screen and the
 * tween through Refs, so a press after one of them is gone skips it. Value labels and swatches go
 * either straight to the weapon controller or into the returned controls, which BindCustomisation
 * hands over for one weapon at a time.
 */
#include "game/scenes/CustomisationWindows.h"

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/scenes/PlanetScreenParts.h"
#include "game/ui/UIWindow.h"
#include "game/ui/WindowTween.h"
#include "game/weapons/WeaponBase.h"
#include "game/weapons/WeaponController.h"

namespace game {

using namespace engine;
using screens::Style;

namespace planetscreen {

namespace {

constexpr float kWindowWidth = 660.0f;
constexpr float kPadding = 24.0f;
// 660 - 2 x 24 = 612, the width that every row has to share out.
constexpr float kInnerWidth = kWindowWidth - 2.0f * kPadding;
constexpr float kTitleHeight = 84.0f;
constexpr float kRowGap = 16.0f;
constexpr float kStepperHeight = 84.0f;
constexpr float kStepButton = 72.0f;
constexpr float kStepValue = 110.0f;
constexpr float kStepGap = 8.0f;
constexpr float kSwatch = 58.0f;
// Leaves (58 - 40) / 2 = 9 units of the ring visible around the disc.
constexpr float kSwatchDisc = 40.0f;
// Caption, gap and swatch, 110 in all. The 40 has to match the caption height used in
// AddColourRow, or caption and swatches drift together or apart.
constexpr float kColourRowHeight = 40.0f + 12.0f + kSwatch;
constexpr float kHintHeight = 64.0f;
constexpr float kCaptionSize = 30.0f;
// Landscape: hanging from the top right, clear of the speed column and the top row.
constexpr Vector2 kLandscapeCorner{-170.0f, -170.0f};

// What one window holds, top to bottom.
enum class Row { Colour, Intensity, Speed, Count, Hint };

// One window's recipe. The name prefixes the object names, and the rows are built in the order
// listed. titleKey does not own its text, so it must view storage that lasts, such as a literal.
struct WindowKind {
    const char* name;
    std::string_view titleKey;
    std::vector<Row> rows;
};

// In the order of WeaponCustomisationType.
const std::array<WindowKind, UIPlanet::kCustomisationWindows>& Kinds() {
    // An entry's index is also its slot in UIPlanet's window array and in CustomisationControls.
    // Speed may stand in only one window, because the weapon controller holds a single speed label
    // and a second row would replace the first.
    static const std::array<WindowKind, UIPlanet::kCustomisationWindows> kinds{{
        {"Beam", "custom_beam", {Row::Colour, Row::Intensity}},
        {"Projectile", "custom_projectile", {Row::Colour, Row::Intensity, Row::Speed}},
        {"Cluster", "custom_cluster", {Row::Count, Row::Intensity, Row::Hint}},
        {"Creature", "custom_creature", {Row::Count}},
    }};
    return kinds;
}

// Must agree with the heights the row builders pass to NextItem: the window's size is summed from
// here before any row is placed.
float RowHeight(Row row) {
    switch (row) {
        case Row::Colour:
            return kColourRowHeight;
        case Row::Hint:
            return kHintHeight;
        default:
            return kStepperHeight;
    }
}

// One window being built: its panel, its name for the controls' object names, and where the next
// row goes.
struct WindowBuild {
    // Held by reference, so a WindowBuild must not outlive the Parts it was made from; callbacks
    // copy what they need.
    const Parts& parts;
    TweenPanel panel;
    std::string name;
    // Distance from the panel's top edge to the top of the next row, at first 84 + 16 = 100.
    float cursor = kTitleHeight + kRowGap;

    // The next row's item, kInnerWidth wide, centred, part of the panel's contents.
    RectTransform* NextItem(const std::string& itemName, float height) {
        // The item is placed by its centre, hence the half height. A first stepper row of 84 is
        // centred at -142 and moves the cursor from 100 to 200.
        RectTransform* item = screens::AddRect(
            panel.frame, name + itemName,
            Place({0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -cursor - height * 0.5f}, {kInnerWidth, height}));
        AddContent(panel, item);
        cursor += height + kRowGap;
        return item;
    }

    // Every press clicks, then changes the setting.
    void OnClick(Button* button, std::function<void(WeaponController&)> change) const {
        // The callback lives on after this WindowBuild, so it captures Refs and owns its change
        // function. Screen and controller are tested separately: without the screen the setting
        // still changes, only silently.
        const Ref<WeaponController> weapons(parts.weapons);
        const Ref<UIPlanet> screen(parts.screen);
        button->onClick.Subscribe(button, [weapons, screen, change = std::move(change)] {
            if (UIPlanet* s = screen.Get()) s->ButtonClickAudio();
            if (WeaponController* w = weapons.Get()) change(*w);
        });
    }
};

UIText* AddCaption(RectTransform* parent, std::string_view key, const RectPlacement& placement) {
    RectTransform* rect = screens::AddRect(parent, "Caption", placement);
    UIText* caption = screens::AddLabel(rect, key, kCaptionSize, FontWeight::Bold, HorizontalAlign::Natural);
    TintText(caption, Style::Muted());
    return caption;
}

// A button with a plain text ("+10") instead of an icon.
Button* AddTextButton(RectTransform* parent, const std::string& name, std::string_view text,
                      const RectPlacement& placement) {
    // Borrows the icon button for its background and press handling. The plus icon is a
    // placeholder, hidden at once so that the label can take its place.
    screens::IconButton button = screens::AddIconButton(parent, name, UiIcon::Plus, placement);
    button.icon->GetGameObject().SetActive(false);
    RectTransform* labelRect = screens::AddRect(button.rect, "Label", RectPlacement::Fill());
    UIText* label =
        screens::AddLabel(labelRect, {}, placement.size.y * 0.4f, FontWeight::Bold, HorizontalAlign::Centre);
    label->SetText(text);
    return button.button;
}

// The title bar: the window's name, its close button, and the handle that drags the window.
void AddTitleBar(WindowBuild& window, RectTransform* holder, std::string_view titleKey) {
    // The bar is 644 x 76 and centred 50 below the top edge, so it spans 12 to 88 and leaves 12
    // units before the first row at 100.
    RectTransform* bar =
        screens::AddRect(window.panel.frame, window.name + "TitleBar",
                         Place({0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -kTitleHeight * 0.5f - 8.0f},
                               {kWindowWidth - 16.0f, kTitleHeight - 8.0f}));
    AddContent(window.panel, bar);
    screens::AddPanel(bar, Color(1.0f, 1.0f, 1.0f, 0.06f), 28.0f);
    auto* drag = bar->GetGameObject().AddComponent<UIWindow>();
    drag->customisationRectTransform = holder;
    drag->canvas = window.parts.canvas->GetGameObject().GetComponent<Canvas>();

    // The inset of 100 on the right keeps the title off the close button, which takes up 6 + 64 =
    // 70.
    RectTransform* titleRect =
        screens::AddRect(bar, "Title", RectPlacement::Fill({24.0f, 0.0f}, {100.0f, 0.0f}));
    UIText* title = screens::AddLabel(titleRect, titleKey, 38.0f, FontWeight::Bold, HorizontalAlign::Natural);
    TintText(title, Style::Accent());

    screens::IconButton close =
        screens::AddIconButton(bar, window.name + "_Close", UiIcon::Close,
                               Place({1.0f, 0.5f}, {1.0f, 0.5f}, {-6.0f, 0.0f}, Vector2(64.0f)));
    const Ref<WindowTween> tween(window.panel.window);
    const Ref<UIPlanet> screen(window.parts.screen);
    // Wired by hand and not through OnClick, because closing acts on the window's tween and
    // changes no weapon setting.
    close.button->onClick.Subscribe(close.button, [tween, screen] {
        if (UIPlanet* s = screen.Get()) s->ButtonClickAudio();
        if (WindowTween* t = tween.Get()) t->TriggerTransition(true);
    });
}

// The palette's swatches: a ring that takes the highlight colours around a disc of the colour.
void AddColourRow(WindowBuild& window, std::vector<Ref<UIImage>>& swatches) {
    RectTransform* item = window.NextItem("_ColourRow", kColourRowHeight);
    AddCaption(item, "custom_colour", Place({0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {kInnerWidth, 40.0f}));
    const std::vector<Color>& palette = window.parts.weapons->_weaponColours;
    const auto count = static_cast<float>(palette.size());
    // Gaps shrink from 16 as the palette grows, to keep the row within 612: 8 swatches keep 16, 9
    // get (612 - 522) / 8 = 11.25, and 10 get about 3.6. The test on count avoids a division by
    // zero for a single swatch.
    const float gap = count > 1.0f ? std::min(16.0f, (kInnerWidth - count * kSwatch) / (count - 1.0f)) : 0.0f;
    const float rowWidth = count * kSwatch + (count - 1.0f) * gap;
    for (size_t i = 0; i < palette.size(); ++i) {
        // Centres measured from the middle of the row: three swatches with gaps of 16 make a row
        // of 206 and stand at -74, 0 and 74.
        const float x = -rowWidth * 0.5f + kSwatch * 0.5f + static_cast<float>(i) * (kSwatch + gap);
        RectTransform* swatch =
            screens::AddRect(item, window.name + "_Colour_" + std::to_string(i),
                             Place({0.5f, 0.0f}, {0.5f, 0.0f}, {x, 0.0f}, Vector2(kSwatch)));
        UIImage* ring = screens::AddPanel(swatch, Style::Panel(), kSwatch * 0.5f);
        auto* button = swatch->GetGameObject().AddComponent<Button>();
        button->SetTargetGraphic(ring);
        RectTransform* discRect =
            screens::AddRect(swatch, "Disc", RectPlacement::At({0.5f, 0.5f}, {}, Vector2(kSwatchDisc)));
        UIImage* disc = screens::AddPanel(discRect, palette[i], kSwatchDisc * 0.5f);
        // Without this the disc would catch presses meant for the button on the ring behind it.
        disc->SetRaycastTarget(false);
        // Stored in palette order, so a swatch's position equals the index its button passes to
        // ChangeWeaponColour. The ring is kept, not the disc, because the disc must go on showing
        // its own colour.
        swatches.emplace_back(ring);
        const int index = static_cast<int>(i);
        window.OnClick(button, [index](WeaponController& w) { w.ChangeWeaponColour(index); });
    }
}

// A caption on the leading side and the steppers on the trailing side round the value: "- 1.5 +",
// with the large steps outside when there are any. Returns the value's label.
UIText* AddStepper(WindowBuild& window, const std::string& setting, std::string_view captionKey,
                   std::function<void(WeaponController&, float)> change, float step, float largeStep) {
    RectTransform* item = window.NextItem("_" + setting + "Row", kStepperHeight);
    // A largeStep of 0 means no outer pair of buttons.
    const bool large = largeStep > 0.0f;
    // The caption gets what the controls leave. With two buttons they take 110 + 2 x 80 = 270 and
    // the caption 330; with four they take 430 and the caption 170.
    const float controlsWidth = kStepValue + (large ? 4.0f : 2.0f) * (kStepButton + kStepGap);
    AddCaption(item, captionKey,
               Place({0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f},
                     {kInnerWidth - controlsWidth - 12.0f, kStepperHeight}));

    // Placed from the trailing edge inwards.
    float right = 0.0f;
    // Every call uses up a slot, so the order of the calls below is the order on screen from the
    // trailing edge: plus ten, plus, value, minus, minus ten. With the large steps the offsets are
    // 0, 80, 160, 278 and 358.
    auto nextSlot = [&right](Vector2 size) {
        const RectPlacement placement = Place({1.0f, 0.5f}, {1.0f, 0.5f}, {-right, 0.0f}, size);
        right += size.x + kStepGap;
        return placement;
    };
    const Vector2 buttonSize(kStepButton);
    auto stepButton = [&](const std::string& suffix, float amount, RectPlacement placement, bool text) {
        const std::string name = window.name + "_" + setting + "_" + suffix;
        Button* button = nullptr;
        if (text) {
            button = AddTextButton(item, name, amount > 0.0f ? "+10" : "\u221210", placement);
        } else {
            button =
                screens::AddIconButton(item, name, amount > 0.0f ? UiIcon::Plus : UiIcon::Minus, placement)
                    .button;
        }
        // Each button keeps its own copy of change with its signed amount, so one function serves
        // both directions.
        window.OnClick(button, [change, amount](WeaponController& w) { change(w, amount); });
    };
    if (large) stepButton("Plus10", largeStep, nextSlot(buttonSize), true);
    stepButton("Plus", step, nextSlot(buttonSize), false);
    RectTransform* valueRect = screens::AddRect(item, window.name + "_" + setting + "_Value",
                                                nextSlot({kStepValue, kStepperHeight}));
    UIText* value = screens::AddLabel(valueRect, {}, 40.0f, FontWeight::Bold, HorizontalAlign::Centre);
    stepButton("Minus", -step, nextSlot(buttonSize), false);
    if (large) stepButton("Minus10", -largeStep, nextSlot(buttonSize), true);
    return value;
}

void AddHint(WindowBuild& window) {
    RectTransform* item = window.NextItem("_Hint", kHintHeight);
    UIText* hint =
        screens::AddLabel(item, "custom_hint_66", 28.0f, FontWeight::Regular, HorizontalAlign::Centre);
    hint->SetWrap(true);
    TintText(hint, Style::Muted());
}

// Follows the cursor's arithmetic, except that the gap after the last row gives way to the bottom
// padding. The beam window is 100 + 126 + 100 + 24 - 16 = 334 high.
float WindowHeight(const WindowKind& kind) {
    float height = kTitleHeight + kRowGap;
    for (Row row : kind.rows) height += RowHeight(row) + kRowGap;
    return height + kPadding - kRowGap;
}

}  // namespace

CustomisationControls AddCustomisationWindows(const Parts& parts, RectTransform* layer,
                                              float portraitBottom) {
    CustomisationControls controls;
    // The controller and the screen must both exist by now; neither pointer is checked.
    WeaponController& weapons = *parts.weapons;
    for (size_t type = 0; type < Kinds().size(); ++type) {
        const WindowKind& kind = Kinds()[type];
        const Vector2 full{kWindowWidth, WindowHeight(kind)};
        // The holder stands where the window rests and is what a drag moves; the frame inside it
        // grows down from its top edge.
        RectTransform* holder =
            screens::AddRect(layer, std::string(kind.name) + "Window",
                             Place({1.0f, 1.0f}, {1.0f, 1.0f}, kLandscapeCorner, full),
                             Place({0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, portraitBottom}, full));
        // The frame is placed at 198 x 0 under the holder's top edge, with the full size passed
        // separately.
        WindowBuild window{
            parts,
            AddTweenPanel(holder, std::string(kind.name) + "Frame",
                          Place({0.5f, 1.0f}, {0.5f, 1.0f}, {}, {full.x * 0.3f, 0.0f}), full, 0.12f),
            kind.name};
        AddTitleBar(window, holder, kind.titleKey);
        for (Row row : kind.rows) {
            switch (row) {
                case Row::Colour:
                    AddColourRow(window, controls.swatches[type]);
                    break;
                case Row::Intensity:
                    // Appends one label for each window with an intensity row, three in all, so
                    // that every one of them can show the value. Building the windows twice
                    // against one controller would add the labels again.
                    weapons._UIintensityText.emplace_back(AddStepper(
                        window, "Intensity", "custom_intensity",
                        [](WeaponController& w, float amount) { w.ChangeWeaponIntensity(amount); }, 0.5f,
                        0.0f));
                    break;
                case Row::Speed:
                    weapons._UIspeedText = AddStepper(
                        window, "Speed", "custom_speed",
                        [](WeaponController& w, float amount) { w.ChangeWeaponSpeed(amount); }, 1.0f, 0.0f);
                    break;
                case Row::Count:
                    // Types without a count row keep an empty Ref here, just as types without a
                    // colour row keep an empty swatch list.
                    controls.count[type] = AddStepper(
                        window, "Count", "custom_count",
                        [](WeaponController& w, float amount) {
                            // The steps are whole numbers (1 and 10, either sign), so the cast
                            // loses nothing.
                            w.ChangeWeaponCluster(static_cast<int>(amount));
                        },
                        1.0f, 10.0f);
                    break;
                case Row::Hint:
                    AddHint(window);
                    break;
            }
        }
        parts.screen->_weaponCustomisationWindow[type] = window.panel.window;
    }
    return controls;
}

void BindCustomisation(const CustomisationControls& controls, WeaponController& weapons,
                       const WeaponBase& weapon) {
    const auto type = static_cast<size_t>(weapon._weaponCustomisationType);
    // The unsigned cast turns a negative type into a huge value, so this one test rejects both
    // ends and leaves the previous binding in place.
    if (type >= controls.count.size()) return;
    // Both are replaced together, even when the window lacks one of them. Selecting a cluster
    // weapon hands over an empty swatch list, so the colours of the window bound before are no
    // longer drawn on.
    weapons._UIcolours = controls.swatches[type];
    weapons._UIclusterText = controls.count[type];
}

}  // namespace planetscreen

}  // namespace game
