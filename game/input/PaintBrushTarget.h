#pragma once

// What planet-mode input asks of the planet creator: whether a brush is chosen, and to paint at
// a world point. The creator of the scene implements it and registers itself while it is
// enabled; input reads Current() at every use.

#include "engine/math/Vector.h"

class PaintBrushTarget {
public:
    PaintBrushTarget() = default;
    PaintBrushTarget(const PaintBrushTarget&) = delete;
    PaintBrushTarget& operator=(const PaintBrushTarget&) = delete;
    // A target that dies while registered unregisters itself.
    virtual ~PaintBrushTarget() { Unregister(this); }

    // The creator input paints through, or null while none is registered.
    static PaintBrushTarget* Current() { return s_current; }
    // The last registration wins.
    static void Register(PaintBrushTarget* target) { s_current = target; }
    // Clears the registration only if target holds it.
    static void Unregister(const PaintBrushTarget* target) {
        if (s_current == target) s_current = nullptr;
    }

    // A brush is chosen: presses paint instead of firing, and rays use the edit mask.
    virtual bool BrushSelected() const = 0;
    // Paints the brush at point (world space, on the planet). Called every frame while held.
    virtual void PaintArea(const engine::Vector3& point) = 0;

private:
    static inline PaintBrushTarget* s_current = nullptr;
};
