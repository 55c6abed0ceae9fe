/*
 * Walks a strip once to measure its length and again to emit a pair of vertices per point, one on
 * either side of the line. Fewer than two points append nothing.
 */
#include "engine/render/RibbonBuilder.h"

#include "engine/render/CameraProjection.h"
#include "engine/render/RenderFrame.h"

namespace engine {

void RibbonBuilder::Build(std::span<const StripPoint> points, bool loop, const CameraProjection& camera,
                          std::vector<Vertex>& out) {
    const size_t n = points.size();
    if (n < 2) return;
    // A loop visits point 0 again at the end: 4 points give 5 steps and 10 vertices.
    const size_t count = loop ? n + 1 : n;
    auto at = [&](size_t i) -> const StripPoint& { return points[i % n]; };

    float total = 0.0f;
    for (size_t i = 1; i < count; ++i) total += Distance(at(i).position, at(i - 1).position);
    // Zero when all points coincide, which gives u = 0 throughout instead of a division by zero.
    const float invTotal = total > 0.0f ? 1.0f / total : 0.0f;

    float travelled = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        const StripPoint& p = at(i);
        if (i > 0) travelled += Distance(p.position, at(i - 1).position);
        // Central difference inside the strip, one-sided at open ends; a loop wraps around.
        const size_t prev = i > 0 ? i - 1 : (loop ? n - 1 : 0);
        const size_t next = i + 1 < count ? i + 1 : (loop ? 1 : i);
        const Vector3 tangent = at(next).position - at(prev).position;
        const Vector3 toCamera = camera.IsOrthographic() ? -camera.Forward() : camera.Position() - p.position;
        Vector3 side = Normalized(Cross(tangent, toCamera));
        // Coinciding neighbours, or a line running straight at the camera, give no sideways
        // direction, so the camera's up axis stands in.
        if (SqrMagnitude(side) == 0.0f) side = camera.Up();
        const Vector3 offset = side * (p.width * 0.5f);
        const float u = travelled * invTotal;
        out.push_back({p.position - offset, p.color, {u, 0.0f}});
        out.push_back({p.position + offset, p.color, {u, 1.0f}});
    }
}

}  // namespace engine
