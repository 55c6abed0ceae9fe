/*
 * Feeds a mesh's vertices, and for a triangle surface its indices, to the physics world. The
 * convex flag picks the kind of shape; a missing mesh is passed on as empty spans.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Mesh.h"

namespace engine {

void MeshCollider::SetConvex(bool convex) {
    if (_convex == convex) return;
    _convex = convex;
    // Hull and triangle surface are created by different calls, so the shape is replaced, not
    // refilled. CreateShape reads _convex, which must therefore be set first.
    if (InWorld()) Recreate();
}

void MeshCollider::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
    _mesh = std::move(mesh);
    Rebuild();
}

void MeshCollider::Rebuild() {
    if (InWorld()) Apply(PhysicsSystem::Instance()->World(), Handle());
}

void MeshCollider::Apply(PhysicsWorld& world, ColliderHandle handle) {
    const std::span<const Vector3> positions = _mesh ? _mesh->Vertices() : std::span<const Vector3>{};
    if (_convex) {
        world.SetConvexHull(handle, positions);
    } else {
        const std::span<const uint32_t> indices = _mesh ? _mesh->Indices() : std::span<const uint32_t>{};
        world.SetTriangleMesh(handle, positions, indices);
    }
}

ColliderHandle MeshCollider::CreateShape(PhysicsWorld& world, const ColliderDesc& desc) {
    if (_convex) {
        const std::span<const Vector3> positions = _mesh ? _mesh->Vertices() : std::span<const Vector3>{};
        return world.CreateConvexHullCollider(desc, positions);
    }
    // The triangle shape is made without geometry and filled through the same Apply that Rebuild
    // uses.
    const ColliderHandle handle = world.CreateMeshCollider(desc);
    Apply(world, handle);
    return handle;
}

}  // namespace engine
