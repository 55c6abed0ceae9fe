#pragma once

// Private to engine/physics: ray casts, shape overlaps and the narrow-phase test the contact tracker
// uses for triggers. Every test runs per collider on its own leaf shape, so compound bodies report
// each collider, and layers and trigger flags are honoured per collider.

#include <optional>
#include <span>
#include <vector>

#include "engine/physics/bullet/PhysicsState.h"

namespace engine {

struct ContactSample {
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 1, 0};  // from B towards A
    float depth = 0.0f;         // negative while penetrating
};

class PhysicsQueries {
public:
    explicit PhysicsQueries(PhysicsState& state);

    // True when shape A at ta and shape B at tb intersect (touching counts); fills sample with the
    // deepest point found. The objects are only the owners Bullet bookkeeps the test under.
    bool Intersect(const btCollisionObject& objectA, const btCollisionShape& shapeA, const btTransform& ta,
                   const btCollisionObject& objectB, const btCollisionShape& shapeB, const btTransform& tb,
                   ContactSample* sample) const;

    // Appends the world objects whose bounds meet the box.
    void GatherCandidates(const btVector3& aabbMin, const btVector3& aabbMax,
                          std::vector<const btCollisionObject*>& out) const;

    // The colliders an object stands for that pass the filter: a body's solid colliders, or the
    // trigger collider of a trigger object. Calls visit(slot, ownerObject).
    template <typename Visit>
    void ForEachCollider(const btCollisionObject& object, QueryFilter filter, Visit&& visit) const;

    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                      QueryFilter filter);
    // All hits, nearest first, into the scratch list (valid until the next query).
    std::span<const RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           QueryFilter filter);
    // Colliders meeting the convex shape at t, in ascending slot order (valid until the next query).
    std::span<const OverlapHit> Overlap(const btConvexShape& shape, const btTransform& t, QueryFilter filter);
    std::span<const OverlapHit> OverlapSphere(const Vector3& centre, float radius, QueryFilter filter);
    std::span<const OverlapHit> OverlapBox(const Vector3& centre, const Vector3& halfExtents,
                                           const Quaternion& rotation, QueryFilter filter);
    std::span<const OverlapHit> OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                               QueryFilter filter);

private:
    template <typename OnHit>
    void CastRay(const Vector3& origin, const Vector3& direction, float maxDistance, QueryFilter filter,
                 OnHit&& onHit);

    PhysicsState& _state;
    btCollisionObject _queryObject;
    std::vector<const btCollisionObject*> _candidates;
    std::vector<RaycastHit> _rayHits;
    std::vector<OverlapHit> _overlaps;
};

template <typename Visit>
void PhysicsQueries::ForEachCollider(const btCollisionObject& object, QueryFilter filter,
                                     Visit&& visit) const {
    if (object.getUserIndex2() == static_cast<int>(PhysicsObjectKind::Trigger)) {
        if (!filter.includeTriggers) return;
        const uint32_t slot = static_cast<uint32_t>(object.getUserIndex());
        if (filter.layerMask & LayerBit(_state.colliders.records[slot].layer)) visit(slot, object);
        return;
    }
    const BodyRecord& body = _state.bodies.records[static_cast<uint32_t>(object.getUserIndex())];
    if ((body.solidLayerBits & filter.layerMask) == 0) return;
    for (uint32_t slot : body.colliders) {
        const ColliderRecord& c = _state.colliders.records[slot];
        if (PhysicsState::IsSolid(c) && (filter.layerMask & LayerBit(c.layer))) visit(slot, object);
    }
}

}  // namespace engine
