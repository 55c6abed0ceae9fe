/*
 * Supplies the pieces the planet screen's parts are assembled from, on top of the general screen
 * widgets. A tile is an icon button whose icon is moved to the top and given a label below. A
 * tween panel is a frame carrying two components, one for the frame's size and one for its
 * contents. AddTweenPanel has to come first, since AddContent registers items with the content
 * tween it returns.
 */
#include "game/scenes/PlanetScreenParts.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/localisation/UILocalisedBidiText.h"
#include "game/ui/ScaleTween.h"
#include "game/ui/WindowTween.h"

namespace game {

using namespace engine;

namespace planetscreen {

namespace {

// "MeteorShower" -> "meteor_shower"; a run of capitals stays one word ("UFO" -> "ufo").
std::string SnakeCase(std::string_view name) {
    // An underscore goes in only between a lower-case letter and a capital, so a digit before a
    // capital adds none: "Mk2Laser" -> "mk2laser".
    std::string result;
    for (size_t i = 0; i < name.size(); ++i) {
        // The cast matters: the cctype functions are undefined for negative char values.
        const auto c = static_cast<unsigned char>(name[i]);
        if (std::isupper(c) && i > 0 && std::islower(static_cast<unsigned char>(name[i - 1]))) result += '_';
        result += static_cast<char>(std::tolower(c));
    }
    return result;
}

}  // namespace

RectPlacement Place(Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    // At() takes no pivot, so it is overwritten afterwards.
    RectPlacement placement = RectPlacement::At(anchor, position, size);
    placement.pivot = pivot;
    return placement;
}

CanvasGroup* AddFadeGroup(RectTransform* parent, const std::string& name) {
    RectTransform* holder = screens::AddRect(parent, name, RectPlacement::Fill());
    return holder->GetGameObject().AddComponent<CanvasGroup>();
}

screens::IconButton AddTile(RectTransform* parent, const std::string& name, UiIcon icon,
                            const RectPlacement& placement, std::string_view labelKey, float iconSize,
                            float fontSize) {
    // No label key is passed here, so the button comes back with a centred icon and a null label;
    // both are then set up for the stacked layout.
    screens::IconButton tile = screens::AddIconButton(parent, name, icon, placement);
    const float height = placement.size.y;
    // The icon and the label share the height: a top margin, the icon, the label's line.
    const float labelHeight = fontSize * 1.5f;
    // The spare height is split in three. A 200 tile with a 104 icon and 30 text has a 45 label
    // line and a gap of 17: 20.4 above the icon, 15.3 between icon and label, 15.3 below.
    const float gap = (height - iconSize - labelHeight) / 3.0f;
    RectTransform* iconRect = tile.icon->GetComponent<RectTransform>();
    iconRect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    iconRect->SetPivot({0.5f, 1.0f});
    iconRect->SetAnchoredPosition({0.0f, -gap * 1.2f});
    iconRect->SetSizeDelta(Vector2(iconSize));

    RectTransform* labelRect = RectTransform::Create("Label", tile.rect);
    labelRect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    labelRect->SetPivot({0.5f, 0.0f});
    labelRect->SetAnchoredPosition({0.0f, gap * 0.9f});
    // The label spans the tile's width less 0.3 of the font size on each side.
    labelRect->SetSizeDelta({-fontSize * 0.6f, labelHeight});
    tile.label = screens::AddLabel(labelRect, labelKey, fontSize, FontWeight::Bold, HorizontalAlign::Centre);
    return tile;
}

void TintText(UIText* text, Color colour) {
    text->SetColor(colour);
    // The companion is a separate text object, so it has to be coloured as well; a text without
    // the component or the companion is coloured alone.
    auto* localised = text->GetComponent<Vextane::UILocalisedBidiText>();
    GameObject* companion = localised ? localised->rtlTextObj.Get() : nullptr;
    if (UIText* twin = companion ? companion->GetComponent<UIText>() : nullptr) twin->SetColor(colour);
}

std::string PlanetLabelKey(std::string_view planetName) { return "planet_name_" + SnakeCase(planetName); }

TweenPanel AddTweenPanel(RectTransform* parent, const std::string& name, const RectPlacement& collapsed,
                         Vector2 fullSize, float stagger) {
    TweenPanel panel;
    panel.frame = screens::AddRect(parent, name, collapsed);
    screens::AddPanel(panel.frame, screens::Style::Panel(), kPanelCorner);
    panel.contents = panel.frame->GetGameObject().AddComponent<ScaleTween>();
    panel.contents->_stagger._length = stagger;
    // A little overshoot popping in; a straight shrink leaving.
    const CurveKey in[] = {{0.0f, 0.0f}, {0.7f, 1.12f}, {1.0f, 1.0f}};
    panel.contents->_stagger._scaleInCurve = AnimationCurve(in);
    panel.contents->_stagger._scaleOutCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    panel.window = panel.frame->GetGameObject().AddComponent<WindowTween>();
    // Only the tween learns the full size; the frame itself keeps the collapsed placement until it
    // is opened.
    panel.window->_frame._rectSize = fullSize;
    return panel;
}

void AddContent(const TweenPanel& panel, RectTransform* item) {
    // The item needs its final placement already, as only its scale and active state are changed
    // here. The list keeps the order of the calls.
    item->GetTransform().SetLocalScale(Vector3(0.0f));
    item->GetGameObject().SetActive(false);
    panel.contents->_objectsToTween.emplace_back(&item->GetTransform());
}

}  // namespace planetscreen

}  // namespace game
