#include "game/content/ShellShapes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"

namespace game {

using namespace engine;

namespace {

// Latitude and longitude in radians of a direction, as ShellSphere lays them out (north +y,
// longitude 0 towards -z, east towards +x).
void LatLon(const Vector3& direction, float& latitude, float& longitude) {
    const Vector3 d = Normalized(direction);
    latitude = std::asin(Mathf::Clamp(d.y, -1.0f, 1.0f));
    longitude = std::atan2(d.x, -d.z);
}

// Horizontal unit vector at a longitude.
Vector3 Around(float longitude) { return {std::sin(longitude), 0.0f, -std::cos(longitude)}; }

// A copy of sphere with its vertices moved by place, without the triangles that place stretches
// to more than ten times the typical edge (those
// that would span a pole now spread round a rim or a ring), with fresh normals.
std::shared_ptr<Mesh> Reshape(const Mesh& sphere, const std::function<Vector3(const Vector3&)>& place) {
    std::vector<Vector3> positions;
    positions.reserve(sphere.VertexCount());
    for (const Vector3& p : sphere.Vertices()) positions.push_back(place(p));

    const std::span<const uint32_t> indices = sphere.Indices();
    auto longestEdge = [&](size_t t) {
        const Vector3& a = positions[indices[t]];
        const Vector3& b = positions[indices[t + 1]];
        const Vector3& c = positions[indices[t + 2]];
        return std::max({Distance(a, b), Distance(b, c), Distance(c, a)});
    };
    std::vector<float> edges;
    edges.reserve(indices.size() / 3);
    for (size_t t = 0; t + 2 < indices.size(); t += 3) edges.push_back(longestEdge(t));
    std::vector<float> sorted = edges;
    std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() / 2), sorted.end());
    const float limit = sorted.empty() ? 0.0f : sorted[sorted.size() / 2] * 10.0f;

    std::vector<uint32_t> kept;
    kept.reserve(indices.size());
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        if (edges[t / 3] > limit) continue;
        kept.insert(kept.end(), {indices[t], indices[t + 1], indices[t + 2]});
    }

    auto mesh = std::make_shared<Mesh>();
    mesh->SetIndexFormat(sphere.GetIndexFormat());
    mesh->SetVertices(positions);
    mesh->SetTriangles(kept);
    mesh->SetColors(sphere.Colors());
    mesh->RecalculateNormals();
    return mesh;
}

// The donut terrain's surface (density 0.5 of sin(1.4 - h / 5) + 0.5 + y^2 / 40, h the distance
// from the y axis) meets the ray from the middle of its tube at tube angle phi this far out.
float DonutTubeRadius(float phi) {
    constexpr float centre = 5.0f * (1.4f + Mathf::PI / 2.0f);
    auto inside = [&](float t) {
        const float h = centre + t * std::cos(phi);
        const float y = t * std::sin(phi);
        return std::sin(1.4f - h / 5.0f) + y * y / 40.0f < 0.0f;
    };
    float lo = 0.0f, hi = 12.0f;
    for (int i = 0; i < 40; ++i) {
        const float mid = 0.5f * (lo + hi);
        (inside(mid) ? lo : hi) = mid;
    }
    return lo;
}

}  // namespace

std::shared_ptr<Mesh> ShellShapes::Flat(const Mesh& sphere, float radius, float height) {
    return Reshape(sphere, [&](const Vector3& p) {
        float latitude = 0.0f, longitude = 0.0f;
        LatLon(p, latitude, longitude);
        const float r = (Mathf::PI / 2.0f - latitude) / Mathf::PI * radius;
        return Around(longitude) * r + Vector3(0.0f, height, 0.0f);
    });
}

std::shared_ptr<Mesh> ShellShapes::Donut(const Mesh& sphere, float lift) {
    constexpr float centre = 5.0f * (1.4f + Mathf::PI / 2.0f);
    return Reshape(sphere, [&](const Vector3& p) {
        float latitude = 0.0f, longitude = 0.0f;
        LatLon(p, latitude, longitude);
        const float phi = latitude * 2.0f;
        const float t = DonutTubeRadius(phi) + lift;
        return Around(longitude) * (centre + t * std::cos(phi)) + Vector3(0.0f, t * std::sin(phi), 0.0f);
    });
}

std::shared_ptr<Mesh> ShellShapes::Cube(const Mesh& sphere, float halfSize) {
    return Reshape(sphere, [&](const Vector3& p) {
        const float extent = std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
        return extent > 0.0f ? p * (halfSize / extent) : p;
    });
}

}  // namespace game
