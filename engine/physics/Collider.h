#pragma once

// Base of the collider components. A collider takes the layer of its GameObject and follows its
// object's pose and scale; it belongs to the nearest enabled Rigidbody on its object or an
// ancestor, or else stands alone as a static collider.

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderDesc;

class Collider : public Component {
public:
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger);
    // Offset of the shape in the object's local space.
    Vector3 Center() const { return _center; }
    void SetCenter(const Vector3& center);

    Rigidbody* AttachedRigidbody() const;
    ColliderHandle Handle() const { return _handle; }
    // True while the collider takes part in physics (enabled, with a shape).
    bool InWorld() const { return !_handle.IsNull(); }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Makes this collider's shape in the world from desc; returns the handle.
    virtual ColliderHandle CreateShape(PhysicsWorld& world, const ColliderDesc& desc) = 0;
    // Destroys and makes the shape again (after a body change or a shape type change).
    void Recreate();

private:
    friend class PhysicsSystem;
    friend class Rigidbody;

    void Create();
    void Release();
    // Pose of the shape's origin relative to its body (world pose when standalone), and its scale.
    void ComputePose(Vector3& position, Quaternion& rotation, Vector3& scale) const;
    // Pushes pose, scale and layer changes into the world (once per step, before it).
    void Sync(PhysicsWorld& world);

    ColliderHandle _handle;
    Ref<Rigidbody> _body;
    bool _isTrigger = false;
    Vector3 _center{0.0f};
    uint32_t _layer = 0;
    Vector3 _lastPosition{0.0f};
    Quaternion _lastRotation = Quaternions::Identity;
    Vector3 _lastScale{1.0f};
    size_t _registryIndex = 0;
};

}  // namespace engine
