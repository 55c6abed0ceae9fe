#pragma once

// The planet screen's planet list: the planet button on the screen's edge and the panel it opens
// (UI panel 1), one button per selectable catalogue planet with its icon and name, the current one
// highlighted, and a close button. Choosing a planet sets it, highlights it and closes the panel.

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace game {

class WindowTween;

namespace planetscreen {

struct Parts;

struct PlanetList {
    // The planet button, faded in the Hide layout.
    engine::CanvasGroup* button = nullptr;
    WindowTween* panel = nullptr;
};

// The button goes under hud (at the left edge in landscape, portraitBottom units above the bottom
// edge in portrait), the panel under layer, centred on the screen.
PlanetList AddPlanetList(const Parts& parts, engine::RectTransform* hud, engine::RectTransform* layer,
                         float portraitBottom);

}  // namespace planetscreen

}  // namespace game
