#pragma once

// A body simulated by the physics world. Its colliders are those on its object and descendants
// (up to the next Rigidbody below). A dynamic body moves its transform after each physics step;
// moving the transform from code teleports it (kinematic bodies move there over the next step,
// pushing what is in the way).

#include <optional>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Rigidbody final : public Component {
public:
    float Mass() const { return _mass; }
    void SetMass(float mass);
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    // A gravity acceleration of this body's own instead of the world's; leaves a sleeping body
    // asleep (see PhysicsWorld::SetBodyGravity). Kept across disable and enable.
    void SetGravity(const Vector3& gravity);
    bool IsKinematic() const { return _kinematic; }
    void SetKinematic(bool kinematic);
    bool ContinuousCollision() const { return _continuous; }
    void SetContinuousCollision(bool continuous);
    uint8_t Constraints() const { return _freeze; }
    void SetConstraints(uint8_t freezeFlags);

    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& radiansPerSecond);
    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 WorldCenterOfMass() const;
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& localTorque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    // Force falls off linearly from the centre to nothing at radius.
    void AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    BodyHandle Handle() const { return _handle; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;

    // Applies the body's pose to its transform after a step.
    void WriteBack();
    // Pushes a pose set by code into the world before a step.
    void Sync();

    BodyHandle _handle;
    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    std::optional<Vector3> _gravity;
    bool _kinematic = false;
    bool _continuous = false;
    uint8_t _freeze = 0;
    Vector3 _lastPosition{0.0f};
    Quaternion _lastRotation = Quaternions::Identity;
    size_t _registryIndex = 0;
};

}  // namespace engine
