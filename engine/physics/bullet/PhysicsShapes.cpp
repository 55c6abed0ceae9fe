/*
 * Builds the Bullet shape for a collider record from its type, dimensions and scale. Build drops
 * the old shape, checks the scale and creates the new one with the scale already worked into it;
 * capsules, hulls and meshes have their own helpers. FilterTriangles prepares a mesh's index list
 * beforehand by dropping triangles Bullet cannot handle. Input that yields no usable shape leaves
 * the record's shape null, so callers must check for that.
 */
#include "engine/physics/bullet/PhysicsShapes.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Hulls get a thinner rounding than Bullet's default 4 cm, which is large next to 0.5 m debris.
constexpr float kHullMargin = 0.02f;
// An axis scaled to this size or less, in either direction, counts as flat and gets no shape.
constexpr float kMinScale = 1e-6f;

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// The height covers both caps, while Bullet wants just the cylinder between them. Axis Y with
// radius 0.5, height 2 and scale (2, 3, 1) gives radius 0.5 * 2 = 1 and cylinder 2 * 3 - 2 = 4. A
// height below two radii leaves a cylinder of 0, which is a sphere.
std::unique_ptr<btCollisionShape> BuildCapsule(const ColliderRecord& c, const btVector3& s) {
    const int axis = static_cast<int>(c.axis);
    const float radius = c.radius * MaxAbs(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float cylinder = std::max(0.0f, c.height * std::fabs(s[axis]) - 2.0f * radius);
    if (!(radius > 0.0f)) return nullptr;
    switch (c.axis) {
        case CapsuleAxis::X:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case CapsuleAxis::Y:
            return std::make_unique<btCapsuleShape>(radius, cylinder);
        case CapsuleAxis::Z:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    }
    return nullptr;
}

// Copies the scaled points into the hull, skipping non-finite ones. Passing false puts off the
// bounds update per point, so recalcLocalAabb must run once at the end.
std::unique_ptr<btCollisionShape> BuildHull(const ColliderRecord& c, const btVector3& s) {
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vector3& p : c.points) {
        if (IsFinite(p)) hull->addPoint(btVector3(p.x * s.x(), p.y * s.y(), p.z * s.z()), false);
    }
    if (hull->getNumPoints() == 0) return nullptr;
    hull->setMargin(kHullMargin);
    hull->optimizeConvexHull();
    hull->recalcLocalAabb();
    return hull;
}

// Bullet reads the index and vertex arrays in place instead of copying them. The record's points
// and meshTriangles must therefore neither move nor change while the shape exists, and
// meshInterface must outlive it.
std::unique_ptr<btCollisionShape> BuildMesh(ColliderRecord& c, const btVector3& s) {
    if (c.meshTriangles.empty()) return nullptr;
    btIndexedMesh mesh;
    mesh.m_numTriangles = static_cast<int>(c.meshTriangles.size() / 3);
    mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(c.meshTriangles.data());
    mesh.m_triangleIndexStride = 3 * sizeof(int);
    mesh.m_numVertices = static_cast<int>(c.points.size());
    mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(c.points.data());
    mesh.m_vertexStride = sizeof(Vector3);
    mesh.m_indexType = PHY_INTEGER;
    mesh.m_vertexType = PHY_FLOAT;
    c.meshInterface = std::make_unique<btTriangleIndexVertexArray>();
    c.meshInterface->addIndexedMesh(mesh, PHY_INTEGER);
    // The scale goes into the interface before the tree is built, so the tree is built once.
    c.meshInterface->setScaling(s);
    // An uncompressed tree builds twice as fast and walks faster; it costs 64 bytes per node.
    return std::make_unique<btBvhTriangleMeshShape>(c.meshInterface.get(), false, true);
}

}  // namespace

// Writes the usable triangles as index triples in their original order. Leftover indices that do
// not fill a triple are ignored: 8 indices give at most two triangles.
void PhysicsShapes::FilterTriangles(std::span<const Vector3> positions, std::span<const uint32_t> indices,
                                    std::vector<int>& triangles) {
    triangles.clear();
    triangles.reserve(indices.size());
    const size_t count = positions.size();
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t i0 = indices[i], i1 = indices[i + 1], i2 = indices[i + 2];
        // This check must come before the positions are read.
        if (i0 >= count || i1 >= count || i2 >= count) continue;
        const Vector3& a = positions[i0];
        const Vector3& b = positions[i1];
        const Vector3& c = positions[i2];
        if (!IsFinite(a) || !IsFinite(b) || !IsFinite(c)) continue;
        const Vector3 e0 = b - a, e1 = c - a;
        // Bullet normalises the cross product of every triangle it touches: slivers would give NaNs.
        const float area2 = SqrMagnitude(Cross(e0, e1));
        const float scale2 = SqrMagnitude(e0) * SqrMagnitude(e1);
        // The first test compares the squared sine of the angle at a with 1e-12, whatever the
        // triangle's size: edges (1, 0, 0) and (1, 1e-7, 0) give about 1e-14 and are dropped. The
        // second drops tiny triangles, and the negated form also catches NaN.
        if (!(area2 > 1e-12f * scale2) || !(area2 > 1e-20f)) continue;
        triangles.push_back(static_cast<int>(i0));
        triangles.push_back(static_cast<int>(i1));
        triangles.push_back(static_cast<int>(i2));
    }
}

void PhysicsShapes::Build(ColliderRecord& c, uint32_t colliderSlot) {
    // The shape goes first because a mesh shape points into meshInterface.
    c.shape.reset();
    c.meshInterface.reset();
    const btVector3 s = c.scale;
    const bool scaleValid = std::isfinite(s.x()) && std::isfinite(s.y()) && std::isfinite(s.z()) &&
                            std::fabs(s.x()) > kMinScale && std::fabs(s.y()) > kMinScale &&
                            std::fabs(s.z()) > kMinScale;
    if (!scaleValid) return;
    switch (c.type) {
        case ColliderShapeType::Box: {
            const btVector3 he = (c.halfExtents * s).absolute();
            // The squared length also catches extents so large that squaring them overflows to
            // infinity.
            if (!(he.x() > 0.0f && he.y() > 0.0f && he.z() > 0.0f) || !std::isfinite(he.length2())) break;
            auto box = std::make_unique<btBoxShape>(he);
            // The margin sits inside a box; a thin box keeps at least a fifth of its size as core.
            box->setMargin(std::min(box->getMargin(), 0.2f * he[he.minAxis()]));
            c.shape = std::move(box);
            break;
        }
        case ColliderShapeType::Sphere: {
            // A sphere cannot be stretched, so the largest axis counts: radius 0.5 with scale (1,
            // -3, 2) gives 1.5.
            const float r = c.radius * std::max({std::fabs(s.x()), std::fabs(s.y()), std::fabs(s.z())});
            if (r > 0.0f && std::isfinite(r)) c.shape = std::make_unique<btSphereShape>(r);
            break;
        }
        case ColliderShapeType::Capsule:
            if (std::isfinite(c.radius) && std::isfinite(c.height)) c.shape = BuildCapsule(c, s);
            break;
        case ColliderShapeType::ConvexHull:
            c.shape = BuildHull(c, s);
            break;
        case ColliderShapeType::TriangleMesh:
            c.shape = BuildMesh(c, s);
            break;
    }
    // Tagging the shape with its slot lets a leaf shape be traced back to its collider record.
    if (c.shape) c.shape->setUserIndex(static_cast<int>(colliderSlot));
}

}  // namespace engine
