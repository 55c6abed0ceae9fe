#pragma once

// Private to engine/physics: builds a collider's Bullet shape from its parameters and scale.

#include "engine/physics/bullet/PhysicsState.h"

namespace engine {

class PhysicsShapes {
public:
    // Replaces collider.shape (and the mesh interface) from the record's parameters and scale; leaves
    // it null when nothing valid is left (no points, no triangles, a zero or non-finite scale). The
    // shape's user index becomes colliderSlot, which is how contacts name the collider.
    static void Build(ColliderRecord& collider, uint32_t colliderSlot);

    // Keeps the triangles of the mesh whose corners exist, are finite and span an area.
    static void FilterTriangles(std::span<const Vector3> positions, std::span<const uint32_t> indices,
                                std::vector<int>& triangles);
};

}  // namespace engine
