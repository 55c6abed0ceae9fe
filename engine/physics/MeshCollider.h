#pragma once

// A collider made from a run-time mesh: its triangle surface, or with SetConvex(true) the convex
// hull of its vertices (solid). An empty mesh is no shape: the collider then takes part in
// nothing until it is given triangles.

#include <memory>
#include <span>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class Mesh;

class MeshCollider final : public Collider {
public:
    bool Convex() const { return _convex; }
    void SetConvex(bool convex);

    // Shares a mesh and builds the shape from its current contents. Call again (or Rebuild())
    // after the mesh changed: the collider does not follow edits by itself.
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
    const std::shared_ptr<const Mesh>& SharedMesh() const { return _mesh; }
    void Rebuild();

protected:
    ColliderHandle CreateShape(PhysicsWorld& world, const ColliderDesc& desc) override;

private:
    void Apply(PhysicsWorld& world, ColliderHandle handle);

    std::shared_ptr<const Mesh> _mesh;
    bool _convex = false;
};

}  // namespace engine
