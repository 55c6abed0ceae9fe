#pragma once

// The dimmed screen behind the planet screen's planet list: it fades in while the list is open or
// opening and out once it closes, and while shown it catches the pointer (a press on it closes the
// list through its button), so the controls beneath neither show through sharply nor take presses.
// Runs on real time, whatever the game speed.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class UIImage;
}

namespace game {

class WindowTween;

class PlanetScreenBackdrop : public engine::Component {
public:
    // Alpha per real second.
    static constexpr float kFadeRate = 5.0f;
    static constexpr float kShownAlpha = 0.55f;

    // The panel it follows and the full-screen image on this object.
    engine::Ref<WindowTween> _panel;
    engine::Ref<engine::UIImage> _image;

    void Update() override;
};

}  // namespace game
