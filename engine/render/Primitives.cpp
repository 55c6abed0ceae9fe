/*
 * Generates positions, outward normals and triangle indices for each shape, then hands them to
 * Build, which makes the mesh in a single colour. The shapes are centred on the origin. The index
 * format stays at the 16-bit default, so a shape may have at most 65536 vertices.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace engine {

namespace {

std::shared_ptr<Mesh> Build(const std::vector<Vector3>& positions, const std::vector<Vector3>& normals,
                            const std::vector<uint32_t>& indices, const Color& color) {
    auto mesh = std::make_shared<Mesh>();
    // Vertices go in before triangles, because SetTriangles checks the indices against them in
    // debug builds.
    mesh->SetVertices(positions);
    mesh->SetNormals(normals);
    mesh->SetColors(std::vector<Color>(positions.size(), color));
    mesh->SetTriangles(indices);
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace

namespace Primitives {

// Every triangle winds so that cross(b - a, c - a) points out of the solid: clockwise seen from
// outside in the left-handed world, which the renderer draws as front faces.

std::shared_ptr<Mesh> Box(const Vector3& size, const Color& color) {
    const Vector3 h = size * 0.5f;
    std::vector<Vector3> positions, normals;
    std::vector<uint32_t> indices;
    const Vector3 axes[3] = {Vectors::Right, Vectors::Up, Vectors::Forward};
    for (int a = 0; a < 3; ++a) {
        for (float sign : {1.0f, -1.0f}) {
            const Vector3 n = axes[a] * sign;
            // Flipping u along with n keeps cross(u, v) equal to n on both sides, so one index
            // pattern winds all six faces outwards. For the +x face n, u and v are x, y and z; for
            // the -x face they are -x, -y and z.
            const Vector3 u = axes[(a + 1) % 3] * sign;
            const Vector3 v = axes[(a + 2) % 3];
            const uint32_t base = uint32_t(positions.size());
            for (auto [du, dv] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
                // The corner has components of 1 or -1, so multiplying by h component by component
                // fits it to the box, even with unequal sides.
                positions.push_back((n + u * du + v * dv) * h);
                normals.push_back(n);
            }
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    return Build(positions, normals, indices, color);
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, const Color& color) {
    // Fewer than 4 segments are raised to 4, which gives 2 rings. An odd count rounds the rings
    // down.
    segments = segments < 4 ? 4 : segments;
    const int rings = segments / 2;
    std::vector<Vector3> positions, normals;
    std::vector<uint32_t> indices;
    for (int r = 0; r <= rings; ++r) {
        const float phi = 3.14159265f * float(r) / float(rings);
        // The last column repeats the first one's position, so the index code can use a + 1
        // without wrapping. The default 24 segments give 13 rows of 25, or 325 vertices.
        for (int s = 0; s <= segments; ++s) {
            const float theta = 2.0f * 3.14159265f * float(s) / float(segments);
            const Vector3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            positions.push_back(n * radius);
            normals.push_back(n);
        }
    }
    const uint32_t stride = uint32_t(segments + 1);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // a is a grid point and b the one below it, a row nearer the -y pole. At each pole a
            // whole row shares one position, so one of the two triangles in each cell there has no
            // area.
            const uint32_t a = uint32_t(r) * stride + uint32_t(s), b = a + stride;
            indices.insert(indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    }
    return Build(positions, normals, indices, color);
}

std::shared_ptr<Mesh> Icosphere(float radius, int detail, const Color& color) {
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    std::vector<Vector3> v = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                              {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    // Puts the 12 corners on the unit sphere, so each one also serves as its own normal.
    for (auto& p : v) p = glm::normalize(p);
    std::vector<uint32_t> f = {0, 11, 5,  0, 5,  1, 0, 1, 7, 0, 7,  10, 0, 10, 11, 1, 5, 9, 5, 11,
                               4, 11, 10, 2, 10, 7, 6, 7, 1, 8, 3,  9,  4, 3,  4,  2, 3, 2, 6, 3,
                               6, 8,  3,  8, 9,  4, 9, 5, 2, 4, 11, 6,  2, 10, 8,  6, 7, 9, 8, 1};
    // Each pass splits every triangle into four: detail 0, 1 and 2 give 20, 80 and 320 triangles
    // on 12, 42 and 162 vertices. Detail 6 reaches 40962 vertices and is the last that fits 16-bit
    // indices.
    for (int d = 0; d < detail; ++d) {
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> mid;
        auto middle = [&](uint32_t a, uint32_t b) {
            // Two neighbouring triangles walk their common edge in opposite directions. Ordering
            // the pair gives both the same key, so they share one midpoint vertex.
            auto key = std::minmax(a, b);
            if (auto it = mid.find(key); it != mid.end()) return it->second;
            v.push_back(glm::normalize(v[a] + v[b]));
            return mid[key] = uint32_t(v.size() - 1);
        };
        std::vector<uint32_t> next;
        for (size_t i = 0; i < f.size(); i += 3) {
            const uint32_t a = f[i], b = f[i + 1], c = f[i + 2];
            const uint32_t ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
            // Three corner triangles and the middle one, each listed in the parent's winding
            // order.
            next.insert(next.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
        }
        f = std::move(next);
    }
    std::vector<Vector3> positions, normals = v;
    for (const Vector3& n : v) positions.push_back(n * radius);
    return Build(positions, normals, f, color);
}

std::shared_ptr<Mesh> Quad(float size, const Color& color) {
    const float h = size * 0.5f;
    // The corners run from -x-z to +z, +x+z and +x, so both triangles have a cross product along
    // +y.
    return Build({{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}}, std::vector<Vector3>(4, Vectors::Up),
                 {0, 1, 2, 0, 2, 3}, color);
}

}  // namespace Primitives

}  // namespace engine
