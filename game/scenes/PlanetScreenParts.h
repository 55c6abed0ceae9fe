#pragma once

// What the builders of the planet screen share while a planet scene is built: the screen's
// components and scene controllers, the common measures, and the pieces every part is made of
// (fade groups, icon tiles, panels that open with the frame and content tweens). Everything made
// here is an ordinary UI object of the scene being built.

#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "game/content/UiIcons.h"
#include "game/scenes/ScreenWidgets.h"
#include "game/ui/RectPlacement.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class UIImage;
class UIText;
}  // namespace engine

namespace game {

class PlanetController;
class ScaleTween;
class UI;
class UIPlanet;
class UIWeaponMenu;
class WeaponController;
class WindowTween;

namespace planetscreen {

// The screen being built: its canvas and components, and the scene's controllers its buttons
// drive. Pointers into the scene under construction; valid while AddPlanetScreen runs.
struct Parts {
    engine::RectTransform* canvas = nullptr;
    WeaponController* weapons = nullptr;
    PlanetController* planets = nullptr;
    UIPlanet* screen = nullptr;
    UI* panels = nullptr;
    UIWeaponMenu* weaponMenu = nullptr;
};

// Reference units (see ScreenCanvas): landscape screens are 1080 tall and 1440 to 2520 wide,
// portrait ones 1080 wide and 1440 to 2520 tall.
inline constexpr float kMargin = 30.0f;
// The small round buttons along the top and the speed buttons.
inline constexpr float kSmallButton = 110.0f;
inline constexpr float kSmallGap = 16.0f;
// Half the width of the narrowest screen (portrait, 1080 wide): how far anything may reach from the
// centre line, margins included.
inline constexpr float kNarrowestHalfWidth = 540.0f;
inline constexpr float kPanelCorner = 36.0f;

// A placement with its pivot apart from its anchor.
RectPlacement Place(engine::Vector2 anchor, engine::Vector2 pivot, engine::Vector2 position,
                    engine::Vector2 size);

// A holder over the whole of parent whose controls fade together in the Hide layout.
engine::CanvasGroup* AddFadeGroup(engine::RectTransform* parent, const std::string& name);

// A button with its icon above a localised label, iconSize square, the label fontSize tall.
screens::IconButton AddTile(engine::RectTransform* parent, const std::string& name, UiIcon icon,
                            const RectPlacement& placement, std::string_view labelKey, float iconSize,
                            float fontSize);

// A text and its right-to-left companion (when it has one) in one colour.
void TintText(engine::UIText* text, engine::Color colour);

// The label key of a catalogue planet name ("Earth" -> "planet_name_earth"); a weapon's is its
// catalogue row's.
std::string PlanetLabelKey(std::string_view planetName);

// A panel that opens with the frame and content tweens: the frame (a rounded panel catching the
// pointer) starts at the placement's size, grows to fullSize when opened and pops its contents in
// one after another over stagger seconds.
struct TweenPanel {
    engine::RectTransform* frame = nullptr;
    ScaleTween* contents = nullptr;
    WindowTween* window = nullptr;
};
TweenPanel AddTweenPanel(engine::RectTransform* parent, const std::string& name,
                         const RectPlacement& collapsed, engine::Vector2 fullSize, float stagger);
// Makes item part of the panel's contents: hidden (scale 0, inactive) until the panel opens.
void AddContent(const TweenPanel& panel, engine::RectTransform* item);

}  // namespace planetscreen

}  // namespace game
