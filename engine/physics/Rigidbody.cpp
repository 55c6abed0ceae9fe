/*
 * Ties a game object to one body in the physics world. The body exists between OnEnable and
 * OnDisable, while the component keeps the settings and so can build the body anew each time. Sync
 * carries transform edits to the body and WriteBack carries the simulated pose back; both update
 * the last seen pose, which tells an outside edit from the simulation's own movement. The other
 * calls go to the world through the handle, which ignores them while the handle is null.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

namespace {
PhysicsWorld* World() { return PhysicsSystem::Instance() ? &PhysicsSystem::Instance()->World() : nullptr; }
}  // namespace

void Rigidbody::OnEnable() {
    PhysicsWorld* world = World();
    if (!world) return;
    Transform& t = GetTransform();
    BodyDesc desc;
    desc.type = _kinematic ? BodyType::Kinematic : BodyType::Dynamic;
    desc.position = t.Position();
    desc.rotation = t.Rotation();
    desc.mass = _mass;
    desc.linearDrag = _drag;
    desc.angularDrag = _angularDrag;
    desc.useGravity = _useGravity;
    desc.continuousCollision = _continuous;
    _handle = world->CreateBody(desc);
    // Freeze flags and own gravity have no place in BodyDesc, so they are applied once the body
    // exists. Without a gravity of its own the body follows the world's.
    world->SetFreeze(_handle, _freeze);
    if (_gravity) world->SetBodyGravity(_handle, *_gravity);
    // Starting from the creation pose keeps the first Sync from taking it for an edit and moving
    // the body.
    _lastPosition = desc.position;
    _lastRotation = desc.rotation;
    PhysicsSystem::Instance()->Register(*this);
    // Colliders of this object and below now belong to this body.
    for (Collider* c : GetGameObject().GetComponentsInChildren<Collider>())
        if (c->InWorld() && c->AttachedRigidbody() != this) c->Recreate();
}

void Rigidbody::OnDisable() {
    PhysicsWorld* world = World();
    if (!world || _handle.IsNull()) return;
    PhysicsSystem::Instance()->Unregister(*this);
    // Destroying the body takes its colliders with it; those still enabled come back without it.
    std::vector<Collider*> attached;
    // The set is collected before anything is released because both loops below need it. Colliders
    // attached to another Rigidbody further down are left alone.
    for (Collider* c : GetGameObject().GetComponentsInChildren<Collider>(true))
        if (c->_body.Get() == this) attached.push_back(c);
    // Must come before DestroyBody, which destroys the body's colliders and would leave these
    // components with stale handles.
    for (Collider* c : attached) c->Release();
    world->DestroyBody(_handle);
    _handle = {};
    for (Collider* c : attached)
        if (c->IsActiveAndEnabled()) c->Create();
}

void Rigidbody::Sync() {
    PhysicsWorld& world = PhysicsSystem::Instance()->World();
    const Transform& t = GetTransform();
    const Vector3 p = t.Position();
    const Quaternion q = t.Rotation();
    // Exact comparison, so the slightest edit counts. Returning early also lets a resting body
    // sleep, since SetPosition wakes it.
    if (p == _lastPosition && q == _lastRotation) return;
    // A kinematic body travels to the new pose during the next step and pushes what is in the way:
    // 0.5 m in a 0.02 s step means 25 m/s. A dynamic body jumps there.
    if (_kinematic) {
        world.MovePosition(_handle, p);
        world.MoveRotation(_handle, q);
    } else {
        world.SetPosition(_handle, p);
        world.SetRotation(_handle, q);
    }
    _lastPosition = p;
    _lastRotation = q;
}

void Rigidbody::WriteBack() {
    PhysicsWorld& world = PhysicsSystem::Instance()->World();
    // A kinematic body follows its transform, so nothing flows back. A sleeping body is not
    // moving, so its transform is left untouched.
    if (_kinematic || world.IsSleeping(_handle)) return;
    const Vector3 p = world.GetPosition(_handle);
    const Quaternion q = world.GetRotation(_handle);
    GetTransform().SetPositionAndRotation(p, q);
    // Read back what the transform holds, so that an unchanged pose compares equal next step.
    _lastPosition = GetTransform().Position();
    _lastRotation = GetTransform().Rotation();
}

// With SetMass(5) while disabled, the world ignores the null handle, but _mass reaches BodyDesc at
// the next OnEnable. The setters below work alike.
void Rigidbody::SetMass(float mass) {
    _mass = mass;
    if (PhysicsWorld* w = World()) w->SetMass(_handle, mass);
}
void Rigidbody::SetDrag(float drag) {
    _drag = drag;
    if (PhysicsWorld* w = World()) w->SetLinearDrag(_handle, drag);
}
void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = drag;
    if (PhysicsWorld* w = World()) w->SetAngularDrag(_handle, drag);
}
void Rigidbody::SetUseGravity(bool useGravity) {
    _useGravity = useGravity;
    if (PhysicsWorld* w = World()) w->SetUseGravity(_handle, useGravity);
}
void Rigidbody::SetGravity(const Vector3& gravity) {
    _gravity = gravity;
    if (PhysicsWorld* w = World()) w->SetBodyGravity(_handle, gravity);
}
// Also turns the pose flow around: once kinematic, WriteBack stops and the transform leads.
void Rigidbody::SetKinematic(bool kinematic) {
    _kinematic = kinematic;
    if (PhysicsWorld* w = World())
        w->SetBodyType(_handle, kinematic ? BodyType::Kinematic : BodyType::Dynamic);
}
void Rigidbody::SetContinuousCollision(bool continuous) {
    _continuous = continuous;
    if (PhysicsWorld* w = World()) w->SetContinuousCollision(_handle, continuous);
}
void Rigidbody::SetConstraints(uint8_t freezeFlags) {
    _freeze = freezeFlags;
    if (PhysicsWorld* w = World()) w->SetFreeze(_handle, freezeFlags);
}

Vector3 Rigidbody::Velocity() const { return World() ? World()->GetLinearVelocity(_handle) : Vector3(0.0f); }
// Velocity is not stored here, so a value set without a body is lost and re-enabling does not
// restore it.
void Rigidbody::SetVelocity(const Vector3& v) {
    if (PhysicsWorld* w = World()) w->SetLinearVelocity(_handle, v);
}
Vector3 Rigidbody::AngularVelocity() const {
    return World() ? World()->GetAngularVelocity(_handle) : Vector3(0.0f);
}
void Rigidbody::SetAngularVelocity(const Vector3& v) {
    if (PhysicsWorld* w = World()) w->SetAngularVelocity(_handle, v);
}
// Falls back to the transform because the world would answer a null handle with zero.
Vector3 Rigidbody::Position() const {
    return _handle.IsNull() ? GetTransform().Position() : World()->GetPosition(_handle);
}
Quaternion Rigidbody::Rotation() const {
    return _handle.IsNull() ? GetTransform().Rotation() : World()->GetRotation(_handle);
}
Vector3 Rigidbody::WorldCenterOfMass() const {
    return _handle.IsNull() ? GetTransform().Position() : World()->GetWorldCenterOfMass(_handle);
}
// Includes spin: at 2 rad/s, a point 1 m from the axis through the centre of mass gains 2 m/s.
Vector3 Rigidbody::GetPointVelocity(const Vector3& p) const {
    return World() ? World()->GetPointVelocity(_handle, p) : Vector3(0.0f);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (PhysicsWorld* w = World()) w->AddForce(_handle, force, mode);
}
// Turns the force from body to world axes using the rotation at the time of the call; later
// turning does not redirect it.
void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(Rotation() * force, mode); }
void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (PhysicsWorld* w = World()) w->AddTorque(_handle, torque, mode);
}
void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    AddTorque(Rotation() * torque, mode);
}
void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& point, ForceMode mode) {
    if (PhysicsWorld* w = World()) w->AddForceAtPosition(_handle, force, point, mode);
}
// With force 100, radius 5 and no upwards shift, a body 2 m away gets 100 * (1 - 2/5) = 60.
void Rigidbody::AddExplosionForce(float force, const Vector3& centre, float radius, float upwards,
                                  ForceMode mode) {
    if (PhysicsWorld* w = World()) w->AddExplosionForce(_handle, force, centre, radius, upwards, mode);
}
void Rigidbody::MovePosition(const Vector3& position) {
    if (PhysicsWorld* w = World()) w->MovePosition(_handle, position);
}
void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (PhysicsWorld* w = World()) w->MoveRotation(_handle, rotation);
}
bool Rigidbody::IsSleeping() const { return World() && World()->IsSleeping(_handle); }
void Rigidbody::WakeUp() {
    if (PhysicsWorld* w = World()) w->WakeUp(_handle);
}
// Does not last: a force, a non-zero velocity or a transform edit passed on by Sync wakes a
// dynamic body again.
void Rigidbody::Sleep() {
    if (PhysicsWorld* w = World()) w->Sleep(_handle);
}

}  // namespace engine
