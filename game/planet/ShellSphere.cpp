/*
 * Cuts an icosahedron into a unit sphere and turns it into a single-colour mesh. Build emits the
 * corners, then walks the faces once to give each edge one run of points, then walks them again to
 * add every face's interior and its triangles. Two faces that meet at an edge therefore index the
 * same vertices, and the surface has no seams. BuildMesh scales the directions into positions and
 * uses them unscaled as normals. FromLatLon is independent of the grid and only converts angles to
 * a point.
 */
#include "game/planet/ShellSphere.h"

#include <array>
#include <cassert>
#include <cmath>

#include "engine/render/Mesh.h"

namespace game {

namespace {

using engine::Vector3;

// The golden ratio. The points (0, ±1, ±kPhi) and their cyclic permutations are the corners of a
// regular icosahedron with edge length 2, about 1.9 from the centre.
constexpr double kPhi = 1.6180339887498948482;

// The same tables as tools/earth/generate.js: the data file's vertex order depends on them.
constexpr std::array<std::array<double, 3>, 12> kCorners{{
    {-1, kPhi, 0},
    {1, kPhi, 0},
    {-1, -kPhi, 0},
    {1, -kPhi, 0},
    {0, -1, kPhi},
    {0, 1, kPhi},
    {0, -1, -kPhi},
    {0, 1, -kPhi},
    {kPhi, 0, -1},
    {kPhi, 0, 1},
    {-kPhi, 0, -1},
    {-kPhi, 0, 1},
}};

// Indices into kCorners. Both the order of the faces and the order of corners within a face decide
// how edge and inner points are numbered, so a reordering keeps the shape but changes the vertex
// order.
constexpr std::array<std::array<int, 3>, 20> kFaces{{
    {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
    {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
    {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1},
}};

// Blends three corners by weight and normalises the sum, so the corners need not be of unit
// length. The work is done in double and narrowed to float only at the end. The weights must not
// cancel to a zero vector, which non-negative weights within one face cannot do.
Vector3 Direction(const std::array<double, 3>& a, const std::array<double, 3>& b,
                  const std::array<double, 3>& c, double wa, double wb, double wc) {
    const double x = a[0] * wa + b[0] * wb + c[0] * wc;
    const double y = a[1] * wa + b[1] * wb + c[1] * wc;
    const double z = a[2] * wa + b[2] * wb + c[2] * wc;
    const double length = std::sqrt(x * x + y * y + z * z);
    return Vector3(static_cast<float>(x / length), static_cast<float>(y / length),
                   static_cast<float>(z / length));
}

}  // namespace

void ShellSphere::Build(int frequency, std::vector<Vector3>& directions, std::vector<uint32_t>& indices) {
    assert(frequency >= 1);
    const int n = frequency;
    directions.clear();
    indices.clear();
    directions.reserve(static_cast<size_t>(VertexCount(n)));
    // Three indices for each of the 20 x n^2 triangles: n = 4 gives 960 indices over 162 vertices.
    indices.reserve(static_cast<size_t>(60 * n * n));
    for (const auto& corner : kCorners)
        directions.push_back(Direction(corner, corner, corner, 1.0, 0.0, 0.0));

    // First vertex of each edge's inner points, by corner pair; -1 until the edge is met.
    std::array<std::array<int, 12>, 12> edgeStart{};
    for (auto& row : edgeStart) row.fill(-1);
    for (const auto& face : kFaces) {
        for (int e = 0; e < 3; ++e) {
            // Ordering the pair lets both faces of an edge find the same entry. Face {0, 11, 5}
            // walks 5 to 0 and face {0, 5, 1} walks 0 to 5, yet both look up [0][5], so the points
            // are added once.
            const int a = std::min(face[e], face[(e + 1) % 3]);
            const int b = std::max(face[e], face[(e + 1) % 3]);
            if (edgeStart[a][b] >= 0) continue;
            edgeStart[a][b] = static_cast<int>(directions.size());
            for (int k = 1; k < n; ++k) {
                const double t = static_cast<double>(k) / n;
                // The third corner is a filler with weight 0. Points are evenly spaced along the
                // straight edge before they are pushed out, so their angles are not quite equal.
                directions.push_back(Direction(kCorners[a], kCorners[b], kCorners[a], 1.0 - t, t, 0.0));
            }
        }
    }
    // Inner point k (1..n-1) of the edge from corner `from` towards corner `to`.
    auto edgePoint = [&](int from, int to, int k) {
        // A walk against the stored direction mirrors k. With n = 4 the edge 0-11 holds vertices
        // 12 to 14: k = 1 from corner 0 is 12, and k = 1 from corner 11 is 12 + 3 - 1 = 14.
        return from < to ? edgeStart[from][to] + k - 1 : edgeStart[to][from] + (n - k) - 1;
    };

    // Only cells with i + j <= n are used. One grid serves every face without clearing, because
    // each face rewrites all the cells it reads.
    std::vector<int> grid(static_cast<size_t>((n + 1) * (n + 1)));
    auto at = [&](int i, int j) -> int& { return grid[static_cast<size_t>(i * (n + 1) + j)]; };
    for (const auto& [a, b, c] : kFaces) {
        // Grid point (i, j) is a * (n - i - j) / n + b * i / n + c * j / n.
        at(0, 0) = a;
        at(n, 0) = b;
        at(0, n) = c;
        for (int k = 1; k < n; ++k) {
            at(k, 0) = edgePoint(a, b, k);
            at(0, k) = edgePoint(a, c, k);
            at(n - k, k) = edgePoint(b, c, k);
        }
        for (int i = 1; i < n; ++i) {
            for (int j = 1; i + j < n; ++j) {
                at(i, j) = static_cast<int>(directions.size());
                const double wb = static_cast<double>(i) / n;
                const double wc = static_cast<double>(j) / n;
                directions.push_back(Direction(kCorners[a], kCorners[b], kCorners[c], 1.0 - wb - wc, wb, wc));
            }
        }
        auto emit = [&](int p, int q, int r) {
            const Vector3& pa = directions[static_cast<size_t>(p)];
            const Vector3 normal =
                glm::cross(directions[static_cast<size_t>(q)] - pa, directions[static_cast<size_t>(r)] - pa);
            // Outward facing whatever the table's winding: the normal must point away from the centre.
            if (glm::dot(normal, pa) < 0.0f) std::swap(q, r);
            indices.push_back(static_cast<uint32_t>(p));
            indices.push_back(static_cast<uint32_t>(q));
            indices.push_back(static_cast<uint32_t>(r));
        };
        for (int i = 0; i < n; ++i) {
            for (int j = 0; i + j < n; ++j) {
                emit(at(i, j), at(i + 1, j), at(i, j + 1));
                // The inverted triangle of a cell is left out along the b-c edge, where (i + 1, j
                // + 1) would lie outside the face. For n = 2 that leaves 3 upright and 1 inverted,
                // n^2 in all.
                if (i + j < n - 1) emit(at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
            }
        }
    }
    // 12 corners, 30 edges of n - 1 points and 20 faces of (n - 1)(n - 2) / 2: for n = 4, 12 + 90
    // + 60 = 162.
    assert(directions.size() == static_cast<size_t>(VertexCount(n)));
}

void ShellSphere::BuildMesh(int frequency, float radius, const engine::Color& colour, engine::Mesh& out) {
    std::vector<Vector3> directions;
    std::vector<uint32_t> indices;
    Build(frequency, directions, indices);
    std::vector<Vector3> positions(directions.size());
    for (size_t v = 0; v < directions.size(); ++v) positions[v] = directions[v] * radius;
    const std::vector<engine::Color> colours(directions.size(), colour);
    out.Clear();
    // The highest index is one less than the count, so 65536 vertices still fit 16 bits. Frequency
    // 80 (64002 vertices) does, 81 (65612) does not.
    out.SetIndexFormat(directions.size() <= 65536 ? engine::IndexFormat::UInt16
                                                  : engine::IndexFormat::UInt32);
    out.SetVertices(positions);
    // On a sphere about the origin the unit direction is also the outward normal, whatever the
    // radius.
    out.SetNormals(directions);
    out.SetColors(colours);
    out.SetTriangles(indices);
}

Vector3 ShellSphere::FromLatLon(double latitude, double longitude, float radius) {
    constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
    const double lat = latitude * kDegToRad;
    const double lon = longitude * kDegToRad;
    // Latitude 0, longitude 90 gives (1, 0, 0) x radius, so east is +x.
    return Vector3(static_cast<float>(std::cos(lat) * std::sin(lon)), static_cast<float>(std::sin(lat)),
                   static_cast<float>(-std::cos(lat) * std::cos(lon))) *
           radius;
}

}  // namespace game
