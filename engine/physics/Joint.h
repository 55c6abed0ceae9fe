#pragma once

// Base of the joint components: ties the Rigidbody on this object to a connected Rigidbody (or
// to the world when none is set). The joint is made once both bodies are in the world (at the
// latest before the next physics step). When the load exceeds the break force the joint breaks:
// the object's components hear OnJointBreak and the joint component is destroyed.

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Joint : public Component {
public:
    Rigidbody* ConnectedBody() const;
    void SetConnectedBody(Rigidbody* body);
    float BreakForce() const { return _breakForce; }
    void SetBreakForce(float newtons);
    JointHandle Handle() const { return _handle; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual JointHandle Make(PhysicsWorld& world, BodyHandle self, BodyHandle other) = 0;

private:
    friend class PhysicsSystem;
    // Makes the joint when both bodies exist; true once it exists.
    bool TryCreate();
    void Release();

    Ref<Rigidbody> _connected;
    float _breakForce = kUnbreakable;
    JointHandle _handle;
    size_t _registryIndex = 0;
};

// Holds a point of both bodies together and lets them turn freely about it.
class BallJoint final : public Joint {
public:
    // The shared point in this object's local space.
    Vector3 Anchor() const { return _anchor; }
    void SetAnchor(const Vector3& localAnchor) { _anchor = localAnchor; }

protected:
    JointHandle Make(PhysicsWorld& world, BodyHandle self, BodyHandle other) override;

private:
    Vector3 _anchor{0.0f};
};

// Keeps the two bodies' relative pose as it was when the joint was made.
class FixedJoint final : public Joint {
protected:
    JointHandle Make(PhysicsWorld& world, BodyHandle self, BodyHandle other) override;
};

}  // namespace engine
