#pragma once

// On a UI rectangle that sits differently on portrait and landscape screens: applies _landscape
// or _portrait when it is enabled, at start (once the builder has set both) and whenever the
// screen's orientation changes. The canvas above carries a ScreenCanvas, which switches the
// reference size by the same rule. Put it on a holder above anything a tween or a drag resizes or
// moves: it owns its rectangle outright.

#include <optional>

#include "engine/core/Component.h"
#include "game/ui/RectPlacement.h"
#include "game/ui/ScreenCanvas.h"

namespace game {

class OrientedLayout : public engine::Component {
public:
    RectPlacement _landscape;
    RectPlacement _portrait;

    // Applies the placement for the current screen now (builders call it once they set both).
    void Apply();

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    std::optional<bool> _appliedPortrait;
};

}  // namespace game
