#pragma once

// The plain physics world: bodies, colliders, joints, queries and the per-step contact events.
// It knows nothing of game objects; component wrappers drive it through handles and carry their own
// identity in each collider's userData, which comes back in every query result and event.
//
// Threading: single-threaded. Queries are const but share scratch buffers, so one world must not be
// queried from two threads at once.
//
// Lifetime rules:
// - Every call with a stale or null handle is a no-op; getters then return a neutral value (zero,
//   identity, false, an empty result).
// - Step() runs no user code. Creating, destroying or changing anything during Step() is a
//   programmer error and asserts; the component layer queues such requests until after the step.
// - Destroying a body destroys its colliders and the joints attached to it.
//
// Units: metres, seconds, kilograms, radians per second for angular velocity. Rotations are
// quaternions. Shapes are given unscaled; a collider's scale multiplies them (spheres take the
// largest scale component, capsules the largest of the two cross-axis components for the radius).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

struct PhysicsWorldParts;

struct BodyDesc {
    BodyType type = BodyType::Dynamic;
    Vector3 position{0.0f};
    Quaternion rotation = Quaternions::Identity;
    float mass = 1.0f;  // kg, used while dynamic
    float linearDrag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool continuousCollision = false;
};

// Placement and identity shared by every collider shape. With a null body the collider is a
// standalone static collider and position/rotation are its world pose; otherwise they are local to
// the body's pose (not to its centre of mass).
struct ColliderDesc {
    BodyHandle body;
    Vector3 position{0.0f};
    Quaternion rotation = Quaternions::Identity;
    Vector3 scale{1.0f};
    uint32_t layer = 0;
    bool isTrigger = false;
    uint64_t userData = 0;
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // ---- World settings ------------------------------------------------------------------------
    void SetGravity(const Vector3& gravity);
    Vector3 GetGravity() const;
    // Whether colliders on layers a and b touch (symmetric; all pairs collide by default). Also
    // applies to trigger events and ends contacts of pairs that no longer collide.
    void SetLayerCollision(uint32_t a, uint32_t b, bool collide);
    bool GetLayerCollision(uint32_t a, uint32_t b) const;

    // ---- Stepping and events -------------------------------------------------------------------
    // Advances the simulation by exactly one step of dt seconds (no sub-stepping: the caller owns
    // the fixed-step accumulator), then gathers this step's contact, trigger and joint-break events.
    void Step(float dt);
    bool IsStepping() const;
    // Events of the last Step(), valid until the next Step(). Per pair of colliders: Enter in the
    // first step they touch, Stay in every later step while they touch, Exit once in the first step
    // after they part. Exit is also given (in the next step) when either collider is destroyed,
    // disabled, emptied (empty triangle mesh), turned from solid to trigger or back, moved to a layer
    // that no longer collides, or when its body is destroyed or disabled; the Exit then carries the
    // handle (possibly stale) and userData the collider had. Events come sorted by (A, B) slot.
    // Trigger events cover a trigger and any other collider except another trigger when both belong
    // to static bodies (standalone colliders count as static); colliders of one body never pair.
    std::span<const ContactEvent> ContactEvents() const;
    std::span<const JointBreakEvent> JointBreakEvents() const;

    // ---- Bodies --------------------------------------------------------------------------------
    BodyHandle CreateBody(const BodyDesc& desc);
    void DestroyBody(BodyHandle body);
    bool IsValid(BodyHandle body) const;
    // A disabled body leaves the simulation, queries and events but keeps all its state.
    void SetBodyEnabled(BodyHandle body, bool enabled);
    bool IsBodyEnabled(BodyHandle body) const;

    // Changing the type keeps pose and (for dynamic) velocity; kinematic and static bodies stop.
    void SetBodyType(BodyHandle body, BodyType type);
    BodyType GetBodyType(BodyHandle body) const;
    void SetMass(BodyHandle body, float mass);
    float GetMass(BodyHandle body) const;
    // Classic drag: each step velocity *= 1 / (1 + drag * dt).
    void SetLinearDrag(BodyHandle body, float drag);
    float GetLinearDrag(BodyHandle body) const;
    void SetAngularDrag(BodyHandle body, float drag);
    float GetAngularDrag(BodyHandle body) const;
    void SetUseGravity(BodyHandle body, bool useGravity);
    bool GetUseGravity(BodyHandle body) const;
    // Gives the body a gravity acceleration of its own that replaces the world's for it (while it
    // uses gravity). Unlike a force it leaves a sleeping body asleep, so a body under a field that
    // changes with position can come to rest.
    void SetBodyGravity(BodyHandle body, const Vector3& gravity);
    // Swept collision for fast small bodies. Works for a body whose only solid collider is convex and
    // whose centre of mass is not overridden.
    void SetContinuousCollision(BodyHandle body, bool enabled);
    bool GetContinuousCollision(BodyHandle body) const;
    void SetFreeze(BodyHandle body, uint8_t freezeFlags);
    uint8_t GetFreeze(BodyHandle body) const;

    // Teleports: the body jumps, with no motion in between; wakes it.
    void SetPosition(BodyHandle body, const Vector3& position);
    Vector3 GetPosition(BodyHandle body) const;
    void SetRotation(BodyHandle body, const Quaternion& rotation);
    Quaternion GetRotation(BodyHandle body) const;
    // Kinematic bodies: reach this pose by the end of the next step, moving through it so contacts
    // push what is in the way. Other types teleport.
    void MovePosition(BodyHandle body, const Vector3& position);
    void MoveRotation(BodyHandle body, const Quaternion& rotation);

    // Velocities of dynamic bodies (kinematic bodies report the motion of their last step). Setting
    // a non-zero velocity wakes the body.
    void SetLinearVelocity(BodyHandle body, const Vector3& velocity);
    Vector3 GetLinearVelocity(BodyHandle body) const;
    void SetAngularVelocity(BodyHandle body, const Vector3& radiansPerSecond);
    Vector3 GetAngularVelocity(BodyHandle body) const;
    // Velocity of the body's material at a world point.
    Vector3 GetPointVelocity(BodyHandle body, const Vector3& worldPoint) const;

    // Forces act on dynamic bodies only and wake them. Force and Acceleration act over the next step.
    void AddForce(BodyHandle body, const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(BodyHandle body, const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(BodyHandle body, const Vector3& force, const Vector3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    // Pushes the body away from centre (towards its centre of mass; centre lowered by
    // upwardsModifier) with force * (1 - distance / radius), nothing at or beyond radius. A body at
    // the centre is pushed up. radius <= 0 means no fall-off.
    void AddExplosionForce(BodyHandle body, float force, const Vector3& centre, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    bool IsSleeping(BodyHandle body) const;
    void WakeUp(BodyHandle body);
    void Sleep(BodyHandle body);

    // World centre of mass. By default it is the volume-weighted centre of the body's solid colliders
    // (the collider's own origin for a single collider); SetCenterOfMass overrides it in body space.
    Vector3 GetWorldCenterOfMass(BodyHandle body) const;
    void SetCenterOfMass(BodyHandle body, const Vector3& localCenter);
    void ResetCenterOfMass(BodyHandle body);

    // ---- Colliders -----------------------------------------------------------------------------
    ColliderHandle CreateBoxCollider(const ColliderDesc& desc, const Vector3& halfExtents);
    ColliderHandle CreateSphereCollider(const ColliderDesc& desc, float radius);
    // height is the full length including both caps (at least 2 * radius).
    ColliderHandle CreateCapsuleCollider(const ColliderDesc& desc, float radius, float height,
                                         CapsuleAxis axis = CapsuleAxis::Y);
    ColliderHandle CreateConvexHullCollider(const ColliderDesc& desc, std::span<const Vector3> points);
    // Starts empty; fill it with SetTriangleMesh. Best on static and kinematic bodies: a triangle
    // mesh is a surface and never collides with another triangle mesh.
    ColliderHandle CreateMeshCollider(const ColliderDesc& desc);
    void DestroyCollider(ColliderHandle collider);
    bool IsValid(ColliderHandle collider) const;

    // Shape changes take effect at once, also for queries. Calls for a different shape type assert.
    void SetBoxHalfExtents(ColliderHandle collider, const Vector3& halfExtents);
    void SetSphereRadius(ColliderHandle collider, float radius);
    void SetCapsule(ColliderHandle collider, float radius, float height, CapsuleAxis axis);
    void SetConvexHull(ColliderHandle collider, std::span<const Vector3> points);
    // Rebuilds the mesh from run-time data (3 indices per triangle; the data is copied). Triangles
    // with an index out of range, a non-finite corner or no area are dropped. A mesh with no
    // triangles left is no shape: the collider then takes part in nothing.
    void SetTriangleMesh(ColliderHandle collider, std::span<const Vector3> positions,
                         std::span<const uint32_t> indices);
    ColliderShapeType GetShapeType(ColliderHandle collider) const;
    bool HasShape(ColliderHandle collider) const;

    void SetColliderLocalPose(ColliderHandle collider, const Vector3& position, const Quaternion& rotation);
    void SetColliderScale(ColliderHandle collider, const Vector3& scale);
    void SetColliderLayer(ColliderHandle collider, uint32_t layer);
    uint32_t GetColliderLayer(ColliderHandle collider) const;
    void SetColliderTrigger(ColliderHandle collider, bool isTrigger);
    bool IsColliderTrigger(ColliderHandle collider) const;
    void SetColliderEnabled(ColliderHandle collider, bool enabled);
    bool IsColliderEnabled(ColliderHandle collider) const;
    void SetColliderUserData(ColliderHandle collider, uint64_t userData);
    uint64_t GetColliderUserData(ColliderHandle collider) const;
    BodyHandle GetColliderBody(ColliderHandle collider) const;  // null for standalone colliders
    Vector3 GetColliderWorldPosition(ColliderHandle collider) const;
    Quaternion GetColliderWorldRotation(ColliderHandle collider) const;

    // ---- Joints --------------------------------------------------------------------------------
    // A null second body joins the first to the world. The anchor is a world point at creation.
    // breakForce in newtons (kUnbreakable by default); a joint whose load exceeds it breaks for
    // good, reports a JointBreakEvent in that step and stays broken until destroyed. Jointed bodies
    // do not collide with each other.
    JointHandle CreateBallJoint(BodyHandle a, BodyHandle b, const Vector3& worldAnchor,
                                float breakForce = kUnbreakable);
    // Keeps the two bodies' relative pose as it is at creation.
    JointHandle CreateFixedJoint(BodyHandle a, BodyHandle b, float breakForce = kUnbreakable);
    void DestroyJoint(JointHandle joint);
    bool IsValid(JointHandle joint) const;
    bool IsJointBroken(JointHandle joint) const;
    void SetJointBreakForce(JointHandle joint, float breakForce);

    // ---- Queries -------------------------------------------------------------------------------
    // All queries see every change made so far, also those made since the last step. The buffer
    // forms write at most out.size() results and return the count written; they do not allocate.
    // direction need not be normalised (a zero direction hits nothing).
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                      QueryFilter filter = {}) const;
    // One hit per collider (its nearest), nearest first; the buffer form keeps the nearest ones.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       QueryFilter filter = {}) const;
    size_t RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                      std::span<RaycastHit> out, QueryFilter filter = {}) const;

    // Distinct colliders whose volume (convex shapes are solid) or surface (triangle meshes) meets
    // the query shape, in ascending collider slot order; the buffer forms keep the first ones.
    std::vector<OverlapHit> OverlapSphere(const Vector3& centre, float radius, QueryFilter filter = {}) const;
    size_t OverlapSphere(const Vector3& centre, float radius, std::span<OverlapHit> out,
                         QueryFilter filter = {}) const;
    std::vector<OverlapHit> OverlapBox(const Vector3& centre, const Vector3& halfExtents,
                                       const Quaternion& rotation, QueryFilter filter = {}) const;
    size_t OverlapBox(const Vector3& centre, const Vector3& halfExtents, const Quaternion& rotation,
                      std::span<OverlapHit> out, QueryFilter filter = {}) const;
    // A capsule whose segment runs from point0 to point1 (the cap centres).
    std::vector<OverlapHit> OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                           QueryFilter filter = {}) const;
    size_t OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                          std::span<OverlapHit> out, QueryFilter filter = {}) const;

private:
    std::unique_ptr<PhysicsWorldParts> _parts;
};

}  // namespace engine
