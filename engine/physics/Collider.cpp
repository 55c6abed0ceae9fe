/*
 * Ties a collider component to its shape in the physics world. Enabling finds the body, computes
 * the pose and has the subclass make the shape; disabling undoes this. In between, Sync compares
 * layer, scale and pose with the values last sent and passes on what differs. The handle is the
 * shared state: while it is null, setters only store their value for the next Create.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void Collider::OnEnable() { Create(); }

void Collider::OnDisable() { Release(); }

void Collider::SetTrigger(bool isTrigger) {
    _isTrigger = isTrigger;
    if (InWorld()) PhysicsSystem::Instance()->World().SetColliderTrigger(_handle, isTrigger);
}

void Collider::SetCenter(const Vector3& center) {
    _center = center;
    if (InWorld()) Sync(PhysicsSystem::Instance()->World());
}

Rigidbody* Collider::AttachedRigidbody() const { return _body.Get(); }

void Collider::ComputePose(Vector3& position, Quaternion& rotation, Vector3& scale) const {
    const Transform& t = GetTransform();
    scale = t.LossyScale();
    const Rigidbody* body = _body.Get();
    // With scale (2, 2, 2) and centre (1, 0, 0) the offset is (2, 0, 0), wherever the body stands
    // or turns.
    if (body && &body->GetGameObject() == &GetGameObject()) {
        // On the body's own object the pose relative to the body changes only with the offset.
        position = scale * _center;
        rotation = Quaternions::Identity;
    } else if (body) {
        const Transform& bt = body->GetTransform();
        const Quaternion inverse = glm::inverse(bt.Rotation());
        // Takes the world point into the body's frame without the body's scale: an unrotated body
        // at x = 5 and a centre at x = 7 give 2.
        position = inverse * (t.TransformPoint(_center) - bt.Position());
        rotation = glm::normalize(inverse * t.Rotation());
    } else {
        position = t.TransformPoint(_center);
        rotation = t.Rotation();
    }
}

void Collider::Create() {
    PhysicsSystem* system = PhysicsSystem::Instance();
    if (!system || InWorld()) return;
    Rigidbody* body = GetGameObject().GetComponentInParent<Rigidbody>();
    if (body && body->Handle().IsNull()) body = nullptr;  // a disabled body holds nothing
    // Set before ComputePose, which reads _body to choose between a body-relative and a world
    // pose.
    _body = body;

    ColliderDesc desc;
    ComputePose(desc.position, desc.rotation, desc.scale);
    _layer = static_cast<uint32_t>(GetGameObject().Layer());
    desc.layer = _layer;
    desc.isTrigger = _isTrigger;
    desc.userData = Ref<Collider>(this).Key();
    if (body) desc.body = body->Handle();
    _handle = CreateShape(system->World(), desc);
    // Remembers what the shape was made with, so the first Sync sends only later changes.
    _lastPosition = desc.position;
    _lastRotation = desc.rotation;
    _lastScale = desc.scale;
    system->Register(*this);
}

void Collider::Release() {
    PhysicsSystem* system = PhysicsSystem::Instance();
    if (!system || !InWorld()) return;
    system->Unregister(*this);
    system->World().DestroyCollider(_handle);
    // Cleared last, because DestroyCollider needs the handle and InWorld() reads it; a second
    // Release then returns early.
    _handle = {};
    _body.Reset();
}

void Collider::Recreate() {
    Release();
    if (IsActiveAndEnabled()) Create();
}

void Collider::Sync(PhysicsWorld& world) {
    const uint32_t layer = static_cast<uint32_t>(GetGameObject().Layer());
    if (layer != _layer) {
        _layer = layer;
        world.SetColliderLayer(_handle, layer);
    }
    Vector3 position, scale;
    Quaternion rotation;
    ComputePose(position, rotation, scale);
    if (scale != _lastScale) {
        world.SetColliderScale(_handle, scale);
        _lastScale = scale;
    }
    if (position == _lastPosition && rotation == _lastRotation) return;
    _lastPosition = position;
    _lastRotation = rotation;
    world.SetColliderLocalPose(_handle, position, rotation);
}

}  // namespace engine
