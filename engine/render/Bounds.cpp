/*
 * Keeps a box as centre and half size, and does min/max work by converting to corners and back
 * through FromMinMax. The functions hold no state beyond the box itself.
 */
#include "engine/render/Bounds.h"

#include <glm/common.hpp>

namespace engine {

Bounds Bounds::FromMinMax(const Vector3& min, const Vector3& max) {
    return Bounds{(min + max) * 0.5f, (max - min) * 0.5f};
}

Bounds Bounds::FromPoints(std::span<const Vector3> points) {
    if (points.empty()) return Bounds{};
    Vector3 min = points[0];
    Vector3 max = points[0];
    for (const Vector3& p : points) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    return FromMinMax(min, max);
}

bool Bounds::Contains(const Vector3& point) const {
    const Vector3 d = glm::abs(point - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

// The current box always counts, so growing a default box keeps the origin inside it.
void Bounds::Encapsulate(const Vector3& point) {
    *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point));
}

Bounds Bounds::Transformed(const Matrix4x4& transform) const {
    // Arvo's method: the new extents are the old ones through the absolute linear part.
    const Vector3 newCenter = Vector3(transform * glm::vec4(center, 1.0f));
    Vector3 newExtents{0.0f, 0.0f, 0.0f};
    for (int column = 0; column < 3; ++column) {
        // Absolute values stop negative terms from shrinking the box: a quarter turn about z takes
        // extents (2, 1, 0) to (1, 2, 0).
        newExtents += glm::abs(Vector3(transform[column])) * extents[column];
    }
    return Bounds{newCenter, newExtents};
}

}  // namespace engine
