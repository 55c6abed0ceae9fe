/*
 * Builds screens from the root down: a canvas, rectangles under it, then images, buttons and texts
 * added to those rectangles as components. AddIconButton is itself put together from AddRect,
 * AddPanel and AddLabel. Highlight colours are read from MasterController at the moment a widget
 * is made, so the controller has to exist by then for its colours to be used. The only state kept
 * between calls is the shared click sound.
 */
#include "game/scenes/ScreenWidgets.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/core/MasterController.h"
#include "game/localisation/UILocalisedBidiText.h"
#include "game/ui/OrientedLayout.h"
#include "game/ui/RightToLeftMirror.h"
#include "game/ui/ScreenCanvas.h"

namespace game {

using namespace engine;

namespace screens {

namespace {

// MasterController's highlight colours; a bare test scene without one gets the menus' usual dark
// button with a light icon.
Color DefaultColour() {
    return MasterController::Control ? MasterController::Control->_defaultColour
                                     : Color(0.13f, 0.16f, 0.24f, 0.92f);
}
Color DefaultIconColour() {
    return MasterController::Control ? MasterController::Control->_defaultIconColour
                                     : Color(0.86f, 0.9f, 1.0f, 1.0f);
}

}  // namespace

Color Style::Panel() { return {0.05f, 0.07f, 0.12f, 0.86f}; }
Color Style::Text() { return {0.93f, 0.95f, 1.0f, 1.0f}; }
// Uses the controller's selected colour, with a fixed orange when there is no controller.
Color Style::Accent() {
    return MasterController::Control ? MasterController::Control->_selectedColour
                                     : Color(0.98f, 0.55f, 0.16f, 1.0f);
}
Color Style::Muted() { return {0.62f, 0.68f, 0.8f, 1.0f}; }

RectTransform* AddScreenCanvas(const std::string& name, int sortOrder) {
    // Starts from the landscape reference size; the ScreenCanvas added below is what follows the
    // orientation.
    Canvas* canvas = Canvas::Create(name, ScreenCanvas::kLandscapeReference, 1.0f);
    canvas->SetSortOrder(sortOrder);
    canvas->GetGameObject().AddComponent<ScreenCanvas>();
    return canvas->GetComponent<RectTransform>();
}

RectTransform* AddRect(RectTransform* parent, const std::string& name, const RectPlacement& landscape,
                       std::optional<RectPlacement> portrait) {
    RectTransform* rect = RectTransform::Create(name, parent);
    if (portrait) {
        auto* layout = rect->GetGameObject().AddComponent<OrientedLayout>();
        layout->_landscape = landscape;
        layout->_portrait = *portrait;
        // Applied at once, so the rectangle has a valid placement as soon as it is returned.
        // Without a portrait placement no layout component is added and the one placement serves
        // both orientations.
        layout->Apply();
    } else {
        landscape.ApplyTo(*rect);
    }
    return rect;
}

UIImage* AddPanel(RectTransform* rect, Color colour, float cornerRadius) {
    // The raycast target is left as the image has it; callers that want a purely decorative panel
    // switch it off on the returned image.
    auto* image = rect->GetGameObject().AddComponent<UIImage>();
    image->SetColor(colour);
    image->SetCornerRadius(cornerRadius);
    return image;
}

IconButton AddIconButton(RectTransform* parent, const std::string& name, UiIcon icon,
                         const RectPlacement& landscape, std::optional<RectPlacement> portrait,
                         std::string_view labelKey) {
    IconButton result;
    result.rect = AddRect(parent, name, landscape, portrait);
    const Vector2 size = landscape.size;
    // All inner measures derive from the landscape size's shorter side. A portrait placement of
    // another size moves and resizes the button but leaves the corner radius, icon size and font
    // size as they are.
    const float side = std::min(size.x, size.y);
    result.background = AddPanel(result.rect, DefaultColour(), side * 0.3f);
    result.button = result.rect->GetGameObject().AddComponent<Button>();
    result.button->SetTargetGraphic(result.background);

    RectTransform* iconRect = RectTransform::Create("Icon", result.rect);
    if (labelKey.empty()) {
        // Centred, a square of two thirds of the button's short side.
        iconRect->SetAnchors(Vector2(0.5f), Vector2(0.5f));
        iconRect->SetSizeDelta(Vector2(side * 0.66f));
    } else {
        // A square at the leading edge as tall as the short side allows.
        iconRect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        iconRect->SetPivot({0.0f, 0.5f});
        // For a side of 100 the icon spans 18 to 82 from the left edge and the label starts at 96,
        // which leaves 14 between them.
        iconRect->SetAnchoredPosition({side * 0.18f, 0.0f});
        iconRect->SetSizeDelta(Vector2(side * 0.64f));
    }
    result.icon = iconRect->GetGameObject().AddComponent<UIImage>();
    result.icon->SetMaterial(UiIcons::Get(icon));
    result.icon->SetColor(DefaultIconColour());
    // The icon lies over the background, which is the button's target graphic, so it must not take
    // the pointer itself.
    result.icon->SetRaycastTarget(false);

    if (!labelKey.empty()) {
        RectTransform* labelRect = RectTransform::Create("Label", result.rect);
        labelRect->Stretch({side * 0.96f, 0.0f}, {side * 0.22f, 0.0f});
        // The font size is 0.36 of the short side, so a button 100 tall gets a label of 36.
        result.label = AddLabel(labelRect, labelKey, side * 0.36f, FontWeight::Bold, HorizontalAlign::Left);
        // Right-to-left languages lead with the icon at the right edge.
        result.rect->GetGameObject().AddComponent<RightToLeftMirror>();
    }
    return result;
}

UIText* AddLabel(RectTransform* rect, std::string_view key, float size, FontWeight weight,
                 HorizontalAlign align, VerticalAlign vertical) {
    GameObject& object = rect->GetGameObject();
    auto* text = object.AddComponent<UIText>();
    text->SetFontSize(size);
    text->SetWeight(weight);
    text->SetAlignment(align, vertical);
    text->SetColor(Style::Text());
    text->SetOverflow(TextOverflow::Ellipsis);
    text->SetRaycastTarget(false);
    // An empty key skips both best fit and localisation: a plain text keeps its fixed size and is
    // cut with an ellipsis when too long.
    if (!key.empty()) {
        // Long translations shrink to fit rather than spill out of their button.
        text->SetBestFit(true, size * 0.55f, size);
        auto* localised = object.AddComponent<Vextane::UILocalisedBidiText>();
        // The key is set before the companion is created. The companion is a text of its own, so
        // it is given the same best-fit range, down to 55% of the size.
        localised->jsonKey = std::string(key);
        localised->CreateCompanion()->SetBestFit(true, size * 0.55f, size);
    }
    return text;
}

std::shared_ptr<const AudioClip> ButtonClickClip() {
    // A function-local static runs the synthesis on the first call only; later calls return the
    // same clip.
    static const auto clip = [] {
        ClickParams click;
        click.duration = 0.04f;
        click.frequency = 1700.0f;
        click.brightness = 0.45f;
        click.gain = 0.5f;
        return std::make_shared<const AudioClip>(Synth::Click("ButtonClick", click));
    }();
    return clip;
}

}  // namespace screens

}  // namespace game
