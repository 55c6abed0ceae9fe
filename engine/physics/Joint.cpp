/*
 * Makes a joint once its bodies are in the physics world. Enabling only registers the component;
 * TryCreate makes the joint and reports false while a body it needs has no handle, so it can be
 * called again later. The subclasses differ only in Make.
 */
#include "engine/physics/Joint.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* Joint::ConnectedBody() const { return _connected.Get(); }

void Joint::SetConnectedBody(Rigidbody* body) {
    _connected = body;
    // With no joint made yet there is nothing to replace: TryCreate reads _connected when it runs.
    if (!_handle.IsNull()) {
        Release();
        if (IsActiveAndEnabled()) PhysicsSystem::Instance()->Register(*this);
    }
}

void Joint::SetBreakForce(float newtons) {
    _breakForce = newtons;
    if (PhysicsSystem* s = PhysicsSystem::Instance()) s->World().SetJointBreakForce(_handle, newtons);
}

void Joint::OnEnable() {
    if (PhysicsSystem* s = PhysicsSystem::Instance()) s->Register(*this);
}

void Joint::OnDisable() {
    PhysicsSystem* s = PhysicsSystem::Instance();
    if (!s) return;
    s->Unregister(*this);
    Release();
}

void Joint::Release() {
    if (_handle.IsNull()) return;
    PhysicsSystem::Instance()->World().DestroyJoint(_handle);
    _handle = {};
}

bool Joint::TryCreate() {
    if (!_handle.IsNull()) return true;
    const Rigidbody* self = GetGameObject().GetComponent<Rigidbody>();
    if (!self || self->Handle().IsNull()) return false;
    BodyHandle other;
    if (const Rigidbody* connected = _connected.Get()) {
        // Falling through here would leave other null, which ties the joint to the world instead
        // of to the body still awaited.
        if (connected->Handle().IsNull()) return false;
        other = connected->Handle();
    }
    _handle = Make(PhysicsSystem::Instance()->World(), self->Handle(), other);
    return !_handle.IsNull();
}

JointHandle BallJoint::Make(PhysicsWorld& world, BodyHandle self, BodyHandle other) {
    return world.CreateBallJoint(self, other, GetTransform().TransformPoint(_anchor), BreakForce());
}

JointHandle FixedJoint::Make(PhysicsWorld& world, BodyHandle self, BodyHandle other) {
    return world.CreateFixedJoint(self, other, BreakForce());
}

}  // namespace engine
