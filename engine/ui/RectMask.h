#pragma once

// Clips the descendants of its object to its rectangle, for drawing (a scissor) and for the pointer.
// Masks nest by intersection. The object's own graphic is not clipped by its own mask. Scroll views
// put one on their viewport.

#include "engine/core/Component.h"

namespace engine {

class RectMask final : public Component {};

}  // namespace engine
