/*
 * Keeps a box's full edge lengths and hands the physics world half of them, so the default 1
 * becomes 0.5.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/PhysicsSystem.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& size) {
    _size = size;
    if (InWorld()) PhysicsSystem::Instance()->World().SetBoxHalfExtents(Handle(), size * 0.5f);
}

ColliderHandle BoxCollider::CreateShape(PhysicsWorld& world, const ColliderDesc& desc) {
    return world.CreateBoxCollider(desc, _size * 0.5f);
}

}  // namespace engine
