#pragma once

// The menus' highlight: a button background and its icon take MasterController's selected colours
// while what they open is shown, and its default colours otherwise.

namespace engine {
class UIImage;
}

namespace game {

class HighlightTint {
public:
    // Either image may be null. Without a MasterController (a bare test scene) nothing is tinted.
    static void Apply(engine::UIImage* button, engine::UIImage* icon, bool selected);
    // The first image on a direct child of `button`: the icon drawn on it. Null when none.
    static engine::UIImage* IconOf(engine::UIImage* button);
};

}  // namespace game
