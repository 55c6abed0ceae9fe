#pragma once

// Axis-aligned box in the space of whoever holds it (mesh-local for Mesh::GetBounds()).

#include <span>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"

namespace engine {

struct Bounds {
    Vector3 center{0.0f, 0.0f, 0.0f};
    Vector3 extents{0.0f, 0.0f, 0.0f};  // half the size on each axis, never negative

    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }

    static Bounds FromMinMax(const Vector3& min, const Vector3& max);
    // Smallest box holding every point; a zero box at the origin for no points.
    static Bounds FromPoints(std::span<const Vector3> points);

    bool Contains(const Vector3& point) const;
    void Encapsulate(const Vector3& point);
    // The box that holds this box after transform (a box in the transform's target space).
    Bounds Transformed(const Matrix4x4& transform) const;
};

}  // namespace engine
