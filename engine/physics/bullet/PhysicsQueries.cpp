/*
 * Answers ray casts, shape overlaps and single shape-against-shape tests on the Bullet world.
 * Queries run in two stages: the broadphase collects objects whose bounds are met, then
 * ForEachCollider filters their colliders and each remaining shape is tested exactly. Raycast and
 * RaycastAll share CastRay, the sphere, box and capsule overlaps share Overlap, and Intersect does
 * the narrow-phase work for overlaps and for the contact tracker's triggers. Results are ordered
 * by distance or slot, so broadphase order does not show. The scratch lists are members, so a
 * query must not start while another on the same object is running.
 */
#include "engine/physics/bullet/PhysicsQueries.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Keeps the deepest point an algorithm reports. Points farther apart than touching are ignored:
// closest-point algorithms also report near misses.
class SampleResult final : public btManifoldResult {
public:
    SampleResult(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b)
        : btManifoldResult(a, b), _objectA(a->getCollisionObject()) {}

    // Bullet calls this for each point an algorithm finds, with a negative depth for penetration.
    // The hit flag guards the comparison with sample.depth, whose initial 0 would otherwise reject
    // a first point that just touches.
    void addContactPoint(const btVector3& normalOnBInWorld, const btVector3& pointInWorld,
                         btScalar depth) override {
        if (depth > kTouchTolerance || (hit && depth >= sample.depth)) return;
        // Algorithms may run with the two sides swapped; the normal is given on the second side.
        const bool swapped = m_body0Wrap->getCollisionObject() != _objectA;
        hit = true;
        sample.depth = depth;
        sample.normal = swapped ? -normalOnBInWorld : normalOnBInWorld;
        // The given point lies on the algorithm's second side, and the first side's point is depth
        // further along the normal; half of that is the middle. The unflipped normal is needed
        // here, since it belongs to the side the point is on.
        sample.point = pointInWorld + normalOnBInWorld * (0.5f * depth);
    }

    static constexpr float kTouchTolerance = 1e-4f;
    bool hit = false;
    ContactSample sample;

private:
    const btCollisionObject* _objectA;
};

// Appends the collision object behind each proxy the broadphase reports; returning true asks it to
// go on.
class CollectCallback final : public btBroadphaseAabbCallback {
public:
    explicit CollectCallback(std::vector<const btCollisionObject*>& out) : _out(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        _out.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

private:
    std::vector<const btCollisionObject*>& _out;
};

// Gathers objects whose bounds a ray segment crosses. The base class fields must be filled before
// rayTest, because the tree walk reads the inverse direction, its signs and the length from them.
// The end points must differ, or normalising fails; CastRay turns away zero directions and lengths
// beforehand.
class RayCollectCallback final : public btBroadphaseRayCallback {
public:
    RayCollectCallback(const btVector3& from, const btVector3& to, std::vector<const btCollisionObject*>& out)
        : _out(out) {
        btVector3 dir = to - from;
        dir.normalize();
        for (int i = 0; i < 3; ++i) {
            // An axis the ray does not move along would divide by zero, so a huge value takes its
            // place.
            m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        // The direction has unit length, so this projection is the length of the segment.
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        _out.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

private:
    std::vector<const btCollisionObject*>& _out;
};

// Keeps the nearest hit on one collider; a mesh can report several triangles. Returning the
// closest fraction lets Bullet skip whatever lies beyond it. The comparison is strict and the
// fraction starts at 1, so a hit exactly at the ray's end is not recorded.
class NearestRayResult final : public btCollisionWorld::RayResultCallback {
public:
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        if (result.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = result.m_hitFraction;
            m_collisionObject = result.m_collisionObject;
            normal = result.m_hitNormalLocal;
            // Shapes differ in the space their normal comes in, so the flag is kept for CastRay to
            // convert it later.
            normalInWorld = normalInWorldSpace;
        }
        return m_closestHitFraction;
    }
    btVector3 normal{0, 0, 0};
    bool normalInWorld = true;
};

// Rays longer than this are cut: Bullet's tree walk works with finite end points.
constexpr float kMaxRayLength = 1e6f;

}  // namespace

PhysicsQueries::PhysicsQueries(PhysicsState& state) : _state(state) {
    _candidates.reserve(256);
    _rayHits.reserve(64);
    _overlaps.reserve(256);
}

// Wraps both shapes with their transforms, asks the dispatcher for a closest-point algorithm for
// this pair of shape types and runs it once into a SampleResult. No manifold is passed, so the
// simulation's contacts are left alone. The sample is written on a hit alone; after a miss it
// holds what the caller had in it.
bool PhysicsQueries::Intersect(const btCollisionObject& objectA, const btCollisionShape& shapeA,
                               const btTransform& ta, const btCollisionObject& objectB,
                               const btCollisionShape& shapeB, const btTransform& tb,
                               ContactSample* sample) const {
    btCollisionObjectWrapper wrapA(nullptr, &shapeA, &objectA, ta, -1, -1);
    btCollisionObjectWrapper wrapB(nullptr, &shapeB, &objectB, tb, -1, -1);
    btCollisionAlgorithm* algorithm =
        _state.dispatcher.findAlgorithm(&wrapA, &wrapB, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
    if (algorithm == nullptr) return false;
    SampleResult result(&wrapA, &wrapB);
    algorithm->processCollision(&wrapA, &wrapB, _state.world.getDispatchInfo(), &result);
    // The algorithm lives in memory owned by the dispatcher, so it is destroyed by hand and then
    // handed back; a plain delete would bypass that allocator.
    algorithm->~btCollisionAlgorithm();
    _state.dispatcher.freeCollisionAlgorithm(algorithm);
    if (result.hit && sample != nullptr) *sample = result.sample;
    return result.hit;
}

// Compares bounds alone, so a candidate may still not touch the box. The output is not cleared
// here; callers do that.
void PhysicsQueries::GatherCandidates(const btVector3& aabbMin, const btVector3& aabbMax,
                                      std::vector<const btCollisionObject*>& out) const {
    CollectCallback callback(out);
    _state.broadphase.aabbTest(aabbMin, aabbMax, callback);
}

// Runs onHit for the nearest hit on each collider the filter passes, in broadphase order, so
// callers sort or choose. onHit must not start another query on this object, as that would
// overwrite _candidates during the loop.
template <typename OnHit>
void PhysicsQueries::CastRay(const Vector3& origin, const Vector3& direction, float maxDistance,
                             QueryFilter filter, OnHit&& onHit) {
    const Vector3 dir = Normalized(direction);
    // Written as a negated comparison so that a NaN distance is rejected along with zero and
    // negative ones.
    if (SqrMagnitude(dir) == 0.0f || !(maxDistance > 0.0f)) return;
    const float length = std::min(maxDistance, kMaxRayLength);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * length);
    const btTransform fromT(btQuaternion::getIdentity(), from);
    const btTransform toT(btQuaternion::getIdentity(), to);
    _candidates.clear();
    RayCollectCallback collect(from, to, _candidates);
    _state.broadphase.rayTest(from, to, collect);
    for (const btCollisionObject* object : _candidates) {
        ForEachCollider(*object, filter, [&](uint32_t slot, const btCollisionObject& owner) {
            const ColliderRecord& c = _state.colliders.records[slot];
            const btTransform world = _state.ColliderWorldTransform(c);
            NearestRayResult result;
            btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(&owner), c.shape.get(),
                                            world, result);
            if (!result.hasHit()) return;
            // A normal in the shape's own space is turned by the collider's rotation. A zero
            // normal is left as it is, since normalising it would divide by zero.
            btVector3 normal = result.normalInWorld ? result.normal : world.getBasis() * result.normal;
            if (normal.length2() > 0.0f) normal.normalize();
            // The normal is turned against the ray, so hitting the back of a mesh triangle also
            // gives a normal facing the origin.
            if (normal.dot(to - from) > 0.0f) normal = -normal;
            RaycastHit hit;
            hit.collider = ColliderHandle{slot, c.generation};
            hit.userData = c.userData;
            // The fraction refers to the length after the cut, not to maxDistance: 0.25 of a 40
            // unit ray is a distance of 10.
            hit.distance = result.m_closestHitFraction * length;
            hit.point = origin + dir * hit.distance;
            hit.normal = ToVector(normal);
            onHit(hit);
        });
    }
}

// Keeps the best hit while casting, without a list. At equal distances the lower slot wins, which
// makes the answer independent of broadphase order.
std::optional<RaycastHit> PhysicsQueries::Raycast(const Vector3& origin, const Vector3& direction,
                                                  float maxDistance, QueryFilter filter) {
    std::optional<RaycastHit> best;
    CastRay(origin, direction, maxDistance, filter, [&](const RaycastHit& hit) {
        if (!best || hit.distance < best->distance ||
            (hit.distance == best->distance && hit.collider.index < best->collider.index)) {
            best = hit;
        }
    });
    return best;
}

std::span<const RaycastHit> PhysicsQueries::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                       float maxDistance, QueryFilter filter) {
    _rayHits.clear();
    CastRay(origin, direction, maxDistance, filter, [&](const RaycastHit& hit) { _rayHits.push_back(hit); });
    std::sort(_rayHits.begin(), _rayHits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider.index < b.collider.index;
    });
    return _rayHits;
}

// Narrows down in three steps: objects whose bounds meet the query's, then single colliders by
// their own bounds, then the exact test.
std::span<const OverlapHit> PhysicsQueries::Overlap(const btConvexShape& shape, const btTransform& t,
                                                    QueryFilter filter) {
    _overlaps.clear();
    btVector3 queryMin, queryMax;
    shape.getAabb(t, queryMin, queryMax);
    _candidates.clear();
    GatherCandidates(queryMin, queryMax, _candidates);
    // Intersect needs an owner object for each side. The query shape has none in the world, so
    // _queryObject plays that part and is set up again for each query.
    _queryObject.setCollisionShape(const_cast<btConvexShape*>(&shape));
    _queryObject.setWorldTransform(t);
    for (const btCollisionObject* object : _candidates) {
        ForEachCollider(*object, filter, [&](uint32_t slot, const btCollisionObject& owner) {
            const ColliderRecord& c = _state.colliders.records[slot];
            const btTransform world = _state.ColliderWorldTransform(c);
            btVector3 aabbMin, aabbMax;
            c.shape->getAabb(world, aabbMin, aabbMax);
            // A compound body's bounds span all its parts, so this drops parts far from the query
            // before the costly test.
            if (!TestAabbAgainstAabb2(queryMin, queryMax, aabbMin, aabbMax)) return;
            if (Intersect(_queryObject, shape, t, owner, *c.shape, world, nullptr)) {
                _overlaps.push_back(OverlapHit{ColliderHandle{slot, c.generation}, c.userData});
            }
        });
    }
    std::sort(_overlaps.begin(), _overlaps.end(),
              [](const OverlapHit& a, const OverlapHit& b) { return a.collider.index < b.collider.index; });
    return _overlaps;
}

std::span<const OverlapHit> PhysicsQueries::OverlapSphere(const Vector3& centre, float radius,
                                                          QueryFilter filter) {
    // A zero radius is allowed and acts as a point; negative and NaN radii give an empty result.
    if (!(radius >= 0.0f)) return {};
    const btSphereShape sphere(radius);
    return Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(centre)), filter);
}

std::span<const OverlapHit> PhysicsQueries::OverlapBox(const Vector3& centre, const Vector3& halfExtents,
                                                       const Quaternion& rotation, QueryFilter filter) {
    // Negative extents are mirrored, so (-1, 2, 0.5) is treated as (1, 2, 0.5). A zero or NaN
    // extent gives an empty result.
    const btVector3 he = ToBt(halfExtents).absolute();
    if (!(he.x() > 0.0f && he.y() > 0.0f && he.z() > 0.0f)) return {};
    btBoxShape box(he);
    // The margin lies inside the box; keep it from swallowing thin boxes.
    box.setMargin(std::min(box.getMargin(), 0.2f * he[he.minAxis()]));
    return Overlap(box, MakeTransform(centre, rotation), filter);
}

// The two points are the centres of the end caps, so the capsule reaches one radius past each:
// points 2 apart with radius 0.5 make it 3 long.
std::span<const OverlapHit> PhysicsQueries::OverlapCapsule(const Vector3& point0, const Vector3& point1,
                                                           float radius, QueryFilter filter) {
    if (!(radius > 0.0f)) return {};
    const Vector3 axis = point1 - point0;
    const float length = Magnitude(axis);
    // Bullet's plain capsule runs along Y, so up is turned onto the axis. Points that coincide
    // give no direction, and none is needed because the capsule is then practically a sphere.
    const Quaternion rotation = length > 1e-6f ? FromToRotation(Vectors::Up, axis) : Quaternions::Identity;
    const btCapsuleShape capsule(radius, length);
    return Overlap(capsule, MakeTransform(0.5f * (point0 + point1), rotation), filter);
}

}  // namespace engine
