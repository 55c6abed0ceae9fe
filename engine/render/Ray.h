#pragma once

// A half-line in world space. direction is unit length when it comes from a camera.

#include "engine/math/Vector.h"

namespace engine {

struct Ray {
    Vector3 origin{0.0f, 0.0f, 0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
