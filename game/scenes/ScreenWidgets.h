#pragma once

// Builders for the game's screens: full-screen canvases that follow the screen's orientation,
// rectangles with a landscape and an optional portrait placement, rounded panels, icon buttons and
// localised labels, all in the menus' colours. Everything made here is an ordinary UI object of
// the scene being built (or of no scene, for persistent screens) and lives as long as its object.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/TextLayout.h"
#include "game/content/UiIcons.h"
#include "game/ui/RectPlacement.h"

namespace engine {
class AudioClip;
class Button;
class RectTransform;
class UIImage;
class UIText;
}  // namespace engine

namespace game {

namespace screens {

// The menus' colours. Button and icon colours come from MasterController's highlight colours.
struct Style {
    static engine::Color Panel();   // dark, translucent panel backgrounds
    static engine::Color Text();    // light text
    static engine::Color Accent();  // the selected colour, for titles and highlights
    static engine::Color Muted();   // secondary text
};

// A full-screen canvas root with a ScreenCanvas; a higher sortOrder draws above.
engine::RectTransform* AddScreenCanvas(const std::string& name, int sortOrder = 0);

// A rectangle under parent; with a portrait placement it also gets an OrientedLayout.
engine::RectTransform* AddRect(engine::RectTransform* parent, const std::string& name,
                               const RectPlacement& landscape,
                               std::optional<RectPlacement> portrait = std::nullopt);

// A rounded panel background on rect. It catches the pointer, so the world beneath gets no input.
engine::UIImage* AddPanel(engine::RectTransform* rect, engine::Color colour, float cornerRadius);

struct IconButton {
    engine::RectTransform* rect = nullptr;
    engine::Button* button = nullptr;
    engine::UIImage* background = nullptr;  // rounded, in the default highlight colour
    engine::UIImage* icon = nullptr;        // the first child image (what HighlightTint tints)
    engine::UIText* label = nullptr;        // null without a label key
};

// A button: a rounded background and its icon, centred when there is no label; with labelKey the
// icon sits at the leading edge (the right one in right-to-left languages) and the localised label
// fills the rest.
IconButton AddIconButton(engine::RectTransform* parent, const std::string& name, UiIcon icon,
                         const RectPlacement& landscape, std::optional<RectPlacement> portrait = std::nullopt,
                         std::string_view labelKey = {});

// A text filling rect, not a raycast target: localised (with its right-to-left companion) when key
// is not empty, plain otherwise (the caller sets the text).
engine::UIText* AddLabel(engine::RectTransform* rect, std::string_view key, float size,
                         engine::FontWeight weight, engine::HorizontalAlign align,
                         engine::VerticalAlign vertical = engine::VerticalAlign::Middle);

// The menus' button click, synthesised once and shared.
std::shared_ptr<const engine::AudioClip> ButtonClickClip();

}  // namespace screens

}  // namespace game
