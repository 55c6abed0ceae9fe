#pragma once

// Simple meshes built in code: boxes, UV spheres, icospheres, quads. Normals face outwards;
// vertex colours are the given colour.

#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace Primitives {

// A box of size around the origin, flat-shaded (4 vertices a face).
std::shared_ptr<Mesh> Box(const Vector3& size = Vector3(1.0f), const Color& color = Color::White());
// A UV sphere with `segments` around and segments / 2 from pole to pole.
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, const Color& color = Color::White());
// A subdivided icosahedron (detail 0 is the 20-face solid); even triangles, good for rocks.
std::shared_ptr<Mesh> Icosphere(float radius = 0.5f, int detail = 2, const Color& color = Color::White());
// A square in the x-z plane facing +y.
std::shared_ptr<Mesh> Quad(float size = 1.0f, const Color& color = Color::White());

}  // namespace Primitives

}  // namespace engine
