#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A solid capsule along one local axis; height is the full length including both caps.
class CapsuleCollider final : public Collider {
public:
    float Radius() const { return _radius; }
    float Height() const { return _height; }
    CapsuleAxis Direction() const { return _axis; }
    void Set(float radius, float height, CapsuleAxis axis = CapsuleAxis::Y);

protected:
    ColliderHandle CreateShape(PhysicsWorld& world, const ColliderDesc& desc) override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    CapsuleAxis _axis = CapsuleAxis::Y;
};

}  // namespace engine
