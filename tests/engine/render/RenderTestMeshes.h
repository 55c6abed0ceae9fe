#pragma once

// Meshes the render tests draw: a UV sphere and a grid patch shaped like a terrain chunk.

#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine::testing {

// A sphere of radius around the origin, wound clockwise seen from outside, with smooth normals.
inline std::shared_ptr<Mesh> MakeSphere(float radius, const Color& color, int rings = 24, int segments = 32) {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    for (int i = 0; i <= rings; ++i) {
        const float theta = 3.14159265f * static_cast<float>(i) / static_cast<float>(rings);
        for (int j = 0; j <= segments; ++j) {
            const float phi = 6.2831853f * static_cast<float>(j) / static_cast<float>(segments);
            const Vector3 n{std::sin(theta) * std::cos(phi), std::cos(theta),
                            std::sin(theta) * std::sin(phi)};
            normals.push_back(n);
            positions.push_back(n * radius);
        }
    }
    std::vector<uint32_t> indices;
    auto vertex = [&](int i, int j) { return static_cast<uint32_t>(i * (segments + 1) + j); };
    auto triangle = [&](uint32_t a, uint32_t b, uint32_t c) {
        // Keep the face's cross product pointing outwards: that is clockwise from outside.
        const Vector3 n = Cross(positions[b] - positions[a], positions[c] - positions[a]);
        if (Dot(n, positions[a] + positions[b] + positions[c]) < 0.0f) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    };
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            if (i > 0) triangle(vertex(i, j), vertex(i + 1, j), vertex(i, j + 1));
            if (i < rings - 1) triangle(vertex(i, j + 1), vertex(i + 1, j), vertex(i + 1, j + 1));
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(positions);
    mesh->SetNormals(normals);
    mesh->SetColors(std::vector<Color>(positions.size(), color));
    mesh->SetTriangles(indices);
    return mesh;
}

// A bumpy square patch of quads per side (2 * quads * quads triangles) in the xz plane,
// about size across, facing up.
inline std::shared_ptr<Mesh> MakeChunk(int quads, float size) {
    std::vector<Vector3> positions;
    std::vector<Color> colors;
    for (int z = 0; z <= quads; ++z) {
        for (int x = 0; x <= quads; ++x) {
            const float fx = static_cast<float>(x) / static_cast<float>(quads) * size;
            const float fz = static_cast<float>(z) / static_cast<float>(quads) * size;
            positions.push_back({fx, 0.3f * std::sin(fx * 1.7f) * std::cos(fz * 1.3f), fz});
            colors.push_back(Color(0.4f, 0.6f, 0.3f, 1.0f));
        }
    }
    std::vector<uint32_t> indices;
    const auto row = static_cast<uint32_t>(quads + 1);
    for (uint32_t z = 0; z < static_cast<uint32_t>(quads); ++z) {
        for (uint32_t x = 0; x < static_cast<uint32_t>(quads); ++x) {
            const uint32_t a = z * row + x;
            // Clockwise seen from above (+y).
            indices.insert(indices.end(), {a, a + row, a + 1, a + 1, a + row, a + row + 1});
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(positions);
    mesh->SetColors(colors);
    mesh->SetTriangles(indices);
    mesh->RecalculateNormals();
    return mesh;
}

}  // namespace engine::testing
