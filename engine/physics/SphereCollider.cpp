/*
 * Stores the sphere's radius and passes it to the physics world, on creating the shape and on
 * changes while the collider is in the world.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/PhysicsSystem.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    if (InWorld()) PhysicsSystem::Instance()->World().SetSphereRadius(Handle(), radius);
}

ColliderHandle SphereCollider::CreateShape(PhysicsWorld& world, const ColliderDesc& desc) {
    return world.CreateSphereCollider(desc, _radius);
}

}  // namespace engine
