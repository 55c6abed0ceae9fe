#pragma once

// What planet-mode input asks of the planet creator: whether a brush is chosen, and to paint at
// a world point. The creator of the scene implements it and registers itself as Instance while it
// is enabled; input reads Instance at every use.

#include "engine/core/SingleInstance.h"
#include "engine/math/Vector.h"

namespace game {

class PaintBrushTarget {
public:
    PaintBrushTarget() = default;
    PaintBrushTarget(const PaintBrushTarget&) = delete;
    PaintBrushTarget& operator=(const PaintBrushTarget&) = delete;
    virtual ~PaintBrushTarget() = default;

    // The creator input paints through, or null while none is registered. The last registration
    // wins.
    static inline engine::SingleInstance<PaintBrushTarget> Instance;

    // A brush is chosen: presses paint instead of firing, and rays use the edit mask.
    virtual bool BrushSelected() const = 0;
    // Paints the brush at point (world space, on the planet). Called every frame while held.
    virtual void PaintArea(const engine::Vector3& point) = 0;
};

}  // namespace game
