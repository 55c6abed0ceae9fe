/*
 * Keeps a capsule's dimensions and passes them to the physics world; values set while no shape
 * exists wait in the fields until CreateShape reads them.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/PhysicsSystem.h"

namespace engine {

void CapsuleCollider::Set(float radius, float height, CapsuleAxis axis) {
    _radius = radius;
    _height = height;
    _axis = axis;
    if (InWorld()) PhysicsSystem::Instance()->World().SetCapsule(Handle(), radius, height, axis);
}

ColliderHandle CapsuleCollider::CreateShape(PhysicsWorld& world, const ColliderDesc& desc) {
    return world.CreateCapsuleCollider(desc, _radius, _height, _axis);
}

}  // namespace engine
