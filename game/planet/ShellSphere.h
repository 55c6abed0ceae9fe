#pragma once

// The geodesic sphere every planet shell is made of: an icosahedron whose faces are cut into a
// triangular grid of `frequency` steps per edge and pushed out to the radius, giving
// 10 x frequency^2 + 2 vertices and 20 x frequency^2 triangles, wound clockwise seen from
// outside (cross(b - a, c - a) points out).
//
// The vertex order is part of the Earth data file's format (tools/earth/generate.js builds the
// same order): the 12 icosahedron corners; then, for each edge in order of first appearance over
// the faces (a-b, b-c, c-a), its frequency - 1 inner points from the lower- to the
// higher-numbered corner; then each face's inner points, row by row.

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class Mesh;
}

namespace game {

class ShellSphere {
public:
    static constexpr int VertexCount(int frequency) { return 10 * frequency * frequency + 2; }

    // Unit directions in the order above and the triangles' vertex indices. frequency >= 1.
    static void Build(int frequency, std::vector<engine::Vector3>& directions,
                      std::vector<uint32_t>& indices);

    // Positions (directions x radius), normals, indices and one colour for every vertex into out.
    static void BuildMesh(int frequency, float radius, const engine::Color& colour, engine::Mesh& out);

    // The point at latitude and longitude (degrees, north and east positive) on a sphere of the
    // radius, in the left-handed world (x right, y up, z forward): north is +y, and latitude 0,
    // longitude 0 faces -z, so a camera on -z looking forward sees east on its right.
    static engine::Vector3 FromLatLon(double latitude, double longitude, float radius);
};

}  // namespace game
