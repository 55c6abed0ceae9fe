#pragma once

// On a canvas root: keeps the game's screens at thumb size on every screen shape. Landscape
// screens get a 1920 x 1080 reference matched to their height (1080 units tall, 1440 wide at 4:3
// up to 2520 at 21:9); portrait screens 1080 x 1920 matched to their width (1080 units wide,
// 1440 to 2520 tall). Checked every frame, so turning the device or resizing the window takes
// effect at once.

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace game {

class ScreenCanvas : public engine::Component {
public:
    static constexpr engine::Vector2 kLandscapeReference{1920.0f, 1080.0f};
    static constexpr engine::Vector2 kPortraitReference{1080.0f, 1920.0f};

    // Portrait is taller than wide; an unknown (zero) screen counts as landscape.
    static bool IsPortrait(engine::Vector2 screen) { return screen.y > screen.x; }
    // The size of the application's screen in pixels.
    static engine::Vector2 CurrentScreen();

    void Awake() override;
    void Update() override;

private:
    void Apply();
};

}  // namespace game
