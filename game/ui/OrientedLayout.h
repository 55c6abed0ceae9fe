#pragma once

// On a UI rectangle that sits differently on portrait and landscape screens: applies _landscape
// or _portrait when it is enabled and whenever the screen's orientation changes. The canvas
// above carries a ScreenCanvas, which switches the reference size with the same rule. Put it on a
// holder above anything a tween or a drag resizes or moves: it owns its rectangle outright.

#include <optional>

#include "engine/core/Component.h"
#include "game/ui/RectPlacement.h"
#include "game/ui/ScreenCanvas.h"

class OrientedLayout : public engine::Component {
public:
    RectPlacement _landscape;
    RectPlacement _portrait;

    // Applies the placement for the current screen now.
    void Apply();

    void OnEnable() override;
    void Update() override;

private:
    std::optional<bool> _appliedPortrait;
};
