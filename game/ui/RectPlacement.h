#pragma once

// One placement of a UI rectangle in reference pixels: its anchors, pivot, position and size.
// Screens keep one for landscape and one for portrait (see OrientedLayout).

#include "engine/math/Vector.h"

namespace engine {
class RectTransform;
}

namespace game {

struct RectPlacement {
    engine::Vector2 anchorMin{0.5f};
    engine::Vector2 anchorMax{0.5f};
    engine::Vector2 pivot{0.5f};
    engine::Vector2 position{0.0f};
    engine::Vector2 size{100.0f};

    // Anchors and pivot together at `anchor` (e.g. {0, 1}: the top left corner), the pivot
    // `position` away from it, `size` large.
    static RectPlacement At(engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size);
    // Stretched over the parent, inset by the margins (left and bottom in insetMin, right and top
    // in insetMax).
    static RectPlacement Fill(engine::Vector2 insetMin = engine::Vector2(0.0f),
                              engine::Vector2 insetMax = engine::Vector2(0.0f));

    // The placement rect has now.
    static RectPlacement Of(const engine::RectTransform& rect);
    // The same placement seen in a mirror down the parent's vertical centre line: anchors and pivot
    // flipped across the middle, the horizontal offset reversed, the size kept.
    RectPlacement MirroredX() const;

    void ApplyTo(engine::RectTransform& rect) const;

    bool operator==(const RectPlacement&) const = default;
};

}  // namespace game
