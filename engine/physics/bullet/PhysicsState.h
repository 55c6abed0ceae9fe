#pragma once

// Private to engine/physics: the Bullet objects behind a PhysicsWorld and the records its handles
// point at. Only the physics module's .cpp files include this header.

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

// What a btCollisionObject's user index 2 says it is.
enum class PhysicsObjectKind : int { Body = 1, Trigger = 2 };

struct BodyRecord {
    uint32_t generation = 0;
    bool alive = false;
    bool implicit = false;  // the hidden static body of one standalone collider
    bool enabled = true;
    bool inWorld = false;
    BodyType type = BodyType::Dynamic;
    float mass = 1.0f;
    float linearDrag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    // The body's own gravity, used instead of the world's while useGravity is on.
    std::optional<btVector3> gravity;
    bool continuous = false;
    uint8_t freeze = kFreezeNone;
    std::optional<btVector3> comOverride;  // body space
    // Pose of the Bullet body's frame (its centre of mass) in body space.
    btTransform comFrame = btTransform::getIdentity();
    std::unique_ptr<btRigidBody> rigidBody;
    std::unique_ptr<btCompoundShape> compound;  // only while the body needs more than one child
    std::vector<uint32_t> colliders;            // slots, in creation order
    uint32_t solidLayerBits = 0;                // layers of the solid colliders in the shape
    // Accumulated until the next step.
    btVector3 pendingForce{0, 0, 0};
    btVector3 pendingAcceleration{0, 0, 0};
    btVector3 pendingTorque{0, 0, 0};
    btVector3 pendingAngularAcceleration{0, 0, 0};
    std::optional<btVector3> moveTargetPosition;
    std::optional<btQuaternion> moveTargetRotation;
    // Velocities the body brought into the current step, before contacts were solved.
    btVector3 stepLinearVelocity{0, 0, 0};
    btVector3 stepAngularVelocity{0, 0, 0};
};

struct ColliderRecord {
    uint32_t generation = 0;
    bool alive = false;
    uint32_t body = 0;  // slot of the owning body (an implicit one for standalone colliders)
    ColliderShapeType type = ColliderShapeType::Box;
    btTransform local = btTransform::getIdentity();  // in body space (unscaled)
    btVector3 scale{1, 1, 1};
    uint32_t layer = 0;
    bool trigger = false;
    bool enabled = true;
    uint64_t userData = 0;
    // Bumped by every change of shape, placement, layer or state; lets the contact tracker reuse the
    // overlap result of a static trigger with a static collider while neither changed.
    uint32_t version = 0;
    // Unscaled shape parameters.
    btVector3 halfExtents{0.5f, 0.5f, 0.5f};
    float radius = 0.5f;
    float height = 2.0f;
    CapsuleAxis axis = CapsuleAxis::Y;
    std::vector<Vector3> points;     // hull points, or mesh positions as given
    std::vector<int> meshTriangles;  // kept triangles of the mesh, 3 indices each
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::unique_ptr<btCollisionShape> shape;           // null: no shape, takes part in nothing
    std::unique_ptr<btCollisionObject> triggerObject;  // in the world while the trigger is active
};

struct JointRecord {
    uint32_t generation = 0;
    bool alive = false;
    bool fixed = false;
    bool broken = false;
    bool inWorld = false;
    uint32_t bodyA = 0;
    std::optional<uint32_t> bodyB;  // none: the world
    // Joint frames in each body's space (world space when bodyB is the world).
    btTransform frameA = btTransform::getIdentity();
    btTransform frameB = btTransform::getIdentity();
    float breakForce = kUnbreakable;
    std::unique_ptr<btTypedConstraint> constraint;
    // Load the solver put through the joint in the last step (reset before each step).
    btJointFeedback feedback{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
};

// Slot storage with generations: destroyed slots are reused last-in first-out, so the same calls
// always give the same handles.
template <typename Record>
struct RecordPool {
    std::vector<Record> records;
    std::vector<uint32_t> freeSlots;

    uint32_t Allocate() {
        uint32_t slot;
        if (!freeSlots.empty()) {
            slot = freeSlots.back();
            freeSlots.pop_back();
        } else {
            slot = static_cast<uint32_t>(records.size());
            records.emplace_back();
        }
        const uint32_t generation = records[slot].generation + 1;
        records[slot] = Record{};
        records[slot].generation = generation;
        records[slot].alive = true;
        return slot;
    }
    void Free(uint32_t slot) {
        const uint32_t generation = records[slot].generation;
        records[slot] = Record{};
        records[slot].generation = generation;
        freeSlots.push_back(slot);
    }
    Record* Find(uint32_t index, uint32_t generation) {
        if (generation == 0 || index >= records.size()) return nullptr;
        Record& r = records[index];
        return r.alive && r.generation == generation ? &r : nullptr;
    }
    const Record* Find(uint32_t index, uint32_t generation) const {
        return const_cast<RecordPool*>(this)->Find(index, generation);
    }
};

struct PhysicsState;

// Rejects broadphase pairs that can never touch: triggers (their overlaps are computed per step by
// the contact tracker), static-with-static, and bodies whose solid layers never collide.
class PhysicsPairFilter final : public btOverlapFilterCallback {
public:
    explicit PhysicsPairFilter(const PhysicsState& state) : _state(state) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

private:
    const PhysicsState& _state;
};

// Owns the Bullet world and every record. Member functions are the building blocks the public world
// is made of; none checks handles (callers do).
struct PhysicsState {
    PhysicsState();
    ~PhysicsState();

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PhysicsPairFilter pairFilter{*this};
    btEmptyShape emptyShape;

    RecordPool<BodyRecord> bodies;
    RecordPool<ColliderRecord> colliders;
    RecordPool<JointRecord> joints;
    std::array<uint32_t, kPhysicsLayerCount> layerMatrix;  // bit b of row a: layers a and b collide
    btVector3 gravity{0.0f, -9.81f, 0.0f};
    bool stepping = false;

    bool LayersCollide(uint32_t a, uint32_t b) const { return (layerMatrix[a] >> b) & 1u; }
    bool LayerBitsCollide(uint32_t bitsA, uint32_t bitsB) const;

    // Body pose (not the centre of mass frame) in world space.
    btTransform BodyPose(const BodyRecord& body) const;
    void SetBodyPose(BodyRecord& body, const btTransform& pose);
    btTransform ColliderWorldTransform(const ColliderRecord& collider) const;
    // True when the collider is part of its body's solid shape.
    static bool IsSolid(const ColliderRecord& collider) {
        return collider.enabled && !collider.trigger && collider.shape != nullptr;
    }
    bool IsTriggerActive(const ColliderRecord& collider) const;

    // Rebuilds the body's Bullet shape, centre of mass and mass properties from its colliders and
    // settings, keeping its pose and velocities, and re-inserts it and its triggers into the world.
    void RebuildBody(uint32_t bodySlot);
    void InsertBody(uint32_t bodySlot);
    void RemoveBody(uint32_t bodySlot);
    void SyncTriggers(const BodyRecord& body);
    void RefreshTrigger(uint32_t colliderSlot);
    void RemoveTrigger(ColliderRecord& collider);
    // Wakes every dynamic body whose bounds meet the box, e.g. after ground under it changed.
    void WakeBodiesIn(const btVector3& aabbMin, const btVector3& aabbMax);
    void WakeAround(const BodyRecord& body);

    // Lifetime. Slots returned are valid record indices; CreateCollider returns UINT32_MAX when
    // desc.body is not a live body.
    uint32_t CreateBody(const BodyDesc& desc, bool implicit);
    void DestroyBody(uint32_t bodySlot);
    uint32_t CreateCollider(const ColliderDesc& desc, ColliderShapeType type);
    void DestroyCollider(uint32_t colliderSlot);
    // Applies a change of a collider's parameters or state: rebuilds its shape when asked, then its body.
    void ColliderChanged(uint32_t colliderSlot, bool shapeChanged);
    // Marks every collider of the body as changed (for the static trigger cache).
    void TouchColliders(const BodyRecord& body);
    // Returns UINT32_MAX when the bodies are not valid; bodyB may be none (the world).
    uint32_t CreateJoint(uint32_t bodyA, std::optional<uint32_t> bodyB, bool fixed,
                         const btVector3& worldAnchor, float breakForce);

    // One step: integrates gravity, forces and drag, moves kinematic bodies to their targets, runs
    // Bullet's step, then updates bounds and triggers and appends the joints that broke.
    void Step(float dt, std::vector<JointBreakEvent>& jointBreaks);

    static btVector3 FreezeFactors(uint8_t freeze, uint8_t firstFlag);

    void InsertJoint(uint32_t jointSlot);
    void RemoveJoint(uint32_t jointSlot);
    void RebuildJointsOf(uint32_t bodySlot);
};

// A rigid transform from the engine's types; a zero quaternion counts as the identity.
inline btTransform MakeTransform(const Vector3& position, const Quaternion& rotation) {
    btQuaternion q(rotation.x, rotation.y, rotation.z, rotation.w);
    if (!(q.length2() > 1e-12f)) q = btQuaternion::getIdentity();
    return btTransform(q.normalized(), btVector3(position.x, position.y, position.z));
}

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 ToVector(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion ToQuaternion(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

}  // namespace engine
