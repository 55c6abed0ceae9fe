#pragma once

// Reshapes a spherical shell (centred on the origin, vertices on one radius, wound clockwise from
// outside) into the shells of the other voxel shapes, keeping every vertex with its colour and
// therefore its population: latitude and longitude are laid out over the new surface. Triangles
// the new layout would stretch across the surface (around the poles that become a rim or the
// donut's inner ring) are dropped. Used when the catalogue is built.

#include <memory>

namespace engine {
class Mesh;
}

namespace game {

class ShellShapes {
public:
    // The disc of the flat world, seen from above: the north pole in the middle, the south pole
    // spread around the rim (distance from the centre grows evenly with the distance from the
    // north pole). The disc lies at height y with the given radius, facing +y.
    static std::shared_ptr<engine::Mesh> Flat(const engine::Mesh& sphere, float radius, float height);
    // The ring torus of the donut world, `lift` units above its terrain: the equator runs
    // round the outside, the poles meet on the inner ring.
    static std::shared_ptr<engine::Mesh> Donut(const engine::Mesh& sphere, float lift);
    // The cube of the cube world with faces at +-halfSize: every vertex pushed out along its
    // direction onto the cube.
    static std::shared_ptr<engine::Mesh> Cube(const engine::Mesh& sphere, float halfSize);
};

}  // namespace game
