#pragma once

// Turns a strip of points into a camera-facing ribbon for line and trail renderers: two vertices
// per point, one each side of the line, half the point's width away, across the direction to the
// camera. The vertices form a triangle strip.

#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

class CameraProjection;
struct StripPoint;

class RibbonBuilder {
public:
    struct Vertex {
        Vector3 position;
        Color color;
        Vector2 uv;  // x: 0 at the first point to 1 at the last, by length; y: 0 one side, 1 the other
    };

    // Appends the ribbon of points to out (2 * points.size() vertices, 2 more when loop closes it).
    static void Build(std::span<const StripPoint> points, bool loop, const CameraProjection& camera,
                      std::vector<Vertex>& out);
};

}  // namespace engine
