#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A solid sphere around Center(); the object's largest scale component scales the radius.
class SphereCollider final : public Collider {
public:
    float Radius() const { return _radius; }
    // Takes effect at once, also for a trigger growing over colliders at rest.
    void SetRadius(float radius);

protected:
    ColliderHandle CreateShape(PhysicsWorld& world, const ColliderDesc& desc) override;

private:
    float _radius = 0.5f;
};

}  // namespace engine
