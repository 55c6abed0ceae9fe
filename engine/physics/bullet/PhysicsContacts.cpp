/*
 * Turns the touching pairs of a step into a sorted list of Enter, Stay and Exit events. Update
 * first collects solid pairs from Bullet's manifolds, then trigger overlaps tested through
 * PhysicsQueries; both go through AddPair, which puts the two sides in a fixed order and fills the
 * event. The list is then sorted, reduced to one entry per pair and merged with the previous
 * step's list, which is sorted the same way. Collider and body records are read from the shared
 * PhysicsState, and the pair lists are kept between calls, so a skipped or doubled Update changes
 * which phase a pair gets.
 */
#include "engine/physics/bullet/PhysicsContacts.h"

#include <algorithm>

namespace engine {

namespace {

// Packs two 32-bit values so that comparing keys orders by the first, then the second: slot 3 with
// generation 2 gives 0x0000000300000002. A slot reused under a new generation gets a new key, so
// its old pairs end and new ones begin instead of carrying on as Stay.
uint64_t SlotKey(uint32_t slot, uint32_t generation) { return (uint64_t{slot} << 32) | generation; }

// Strict order by first key, second key, then solid before trigger. The sort and the merge in
// Update must both use it; if they differed, the merge would miss matches and report false exits
// and enters.
bool PairLess(uint64_t a0, uint64_t b0, bool t0, uint64_t a1, uint64_t b1, bool t1) {
    if (a0 != a1) return a0 < a1;
    if (b0 != b1) return b0 < b1;
    return t0 < t1;
}

}  // namespace

PhysicsContacts::PhysicsContacts(PhysicsState& state, const PhysicsQueries& queries)
    : _state(state), _queries(queries) {
    _previous.reserve(1024);
    _current.reserve(1024);
    _events.reserve(1024);
    _candidates.reserve(256);
}

// Finds which collider of a body a contact point belongs to. The tag is trusted after a check that
// its slot is in range, alive, solid and owned by this very body, since a tag can be -1 or refer
// to a slot that has changed hands. Returns UINT32_MAX when the body has no solid collider, and
// the caller must then drop the point.
uint32_t PhysicsContacts::ResolveSlot(int taggedSlot, const btCollisionObject& object) const {
    const BodyRecord& body = _state.bodies.records[static_cast<uint32_t>(object.getUserIndex())];
    if (taggedSlot >= 0 && static_cast<size_t>(taggedSlot) < _state.colliders.records.size()) {
        const ColliderRecord& c = _state.colliders.records[static_cast<uint32_t>(taggedSlot)];
        // Comparing record addresses asks whether both refer to the same body slot.
        if (c.alive && &_state.bodies.records[c.body] == &body && PhysicsState::IsSolid(c)) {
            return static_cast<uint32_t>(taggedSlot);
        }
    }
    // Predictive (swept) contacts carry no tag: they only happen for single-collider bodies, and for
    // the other side the first solid collider stands in.
    for (uint32_t slot : body.colliders) {
        if (PhysicsState::IsSolid(_state.colliders.records[slot])) return slot;
    }
    return UINT32_MAX;
}

// Velocity of the body's matter at a world point: linear velocity plus spin crossed with the arm
// from the centre of mass. Spin (0, 2, 0) with arm (3, 0, 0) adds (0, 0, -6). It uses the step
// velocities stored in the record, not the ones the rigid body holds now. Static bodies return
// before rigidBody is touched.
btVector3 PhysicsContacts::MaterialVelocity(const BodyRecord& body, const btVector3& point) const {
    if (body.type == BodyType::Static) return {0, 0, 0};
    const btVector3 arm = point - body.rigidBody->getCenterOfMassPosition();
    return body.stepLinearVelocity + body.stepAngularVelocity.cross(arm);
}

// Appends one touching pair with the lower slot as side A, so a pair has the same keys whichever
// way round it was found. Slots 7 and 3 are stored as A = 3, B = 7 with the normal negated, which
// keeps it pointing from B towards A. The phase is left for Update to set. The records are copied
// into the event, so it stays usable as an Exit after a collider is gone.
void PhysicsContacts::AddPair(uint32_t slotA, uint32_t slotB, bool trigger, const ContactSample& sample) {
    const ColliderRecord* a = &_state.colliders.records[slotA];
    const ColliderRecord* b = &_state.colliders.records[slotB];
    btVector3 normal = sample.normal;
    if (slotB < slotA) {
        std::swap(a, b);
        std::swap(slotA, slotB);
        normal = -normal;
    }
    const BodyRecord& bodyA = _state.bodies.records[a->body];
    const BodyRecord& bodyB = _state.bodies.records[b->body];
    Pair pair;
    pair.keyA = SlotKey(slotA, a->generation);
    pair.keyB = SlotKey(slotB, b->generation);
    pair.trigger = trigger;
    pair.depth = sample.depth;
    ContactEvent& e = pair.event;
    e.isTrigger = trigger;
    e.colliderA = ColliderHandle{slotA, a->generation};
    e.colliderB = ColliderHandle{slotB, b->generation};
    e.userDataA = a->userData;
    e.userDataB = b->userData;
    e.layerA = a->layer;
    e.layerB = b->layer;
    e.point = ToVector(sample.point);
    e.normal = ToVector(normal);
    // The full difference of the two velocities, so sliding along the surface counts as well as
    // closing speed.
    e.relativeSpeed =
        (MaterialVelocity(bodyA, sample.point) - MaterialVelocity(bodyB, sample.point)).length();
    _current.push_back(pair);
}

// Adds one pair per contact point rather than per manifold, because the points of one manifold can
// belong to different colliders of a compound body. Update later reduces the repeats.
void PhysicsContacts::GatherSolidPairs() {
    btCollisionDispatcher& dispatcher = _state.dispatcher;
    const int count = dispatcher.getNumManifolds();
    for (int m = 0; m < count; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        // A manifold can outlive its contacts while the bodies' bounds still overlap; without
        // points nothing touches.
        if (points == 0) continue;
        const btCollisionObject& object0 = *manifold->getBody0();
        const btCollisionObject& object1 = *manifold->getBody1();
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            const uint32_t slot0 = ResolveSlot(point.m_partId0, object0);
            const uint32_t slot1 = ResolveSlot(point.m_partId1, object1);
            if (slot0 == UINT32_MAX || slot1 == UINT32_MAX) continue;
            // Bodies pair by the union of their layers; the exact per-collider rule applies here.
            if (!_state.LayersCollide(_state.colliders.records[slot0].layer,
                                      _state.colliders.records[slot1].layer)) {
                continue;
            }
            ContactSample sample;
            // The event point lies halfway between the two surfaces. The normal on B points
            // towards A, and the distance is negative while penetrating, which is the convention
            // ContactSample asks for; slot0 must therefore be passed as the first side.
            sample.point = 0.5f * (point.getPositionWorldOnA() + point.getPositionWorldOnB());
            sample.normal = point.m_normalWorldOnB;
            sample.depth = point.getDistance();
            AddPair(slot0, slot1, false, sample);
        }
    }
}

// Tests one trigger against one collider, cheapest check first: the bounds of the two shapes, then
// the exact test. The bounds are taken from the current transforms, so a compound body's distant
// colliders drop out here. When either body can move, the exact test runs anew on each call.
bool PhysicsContacts::TestTrigger(uint32_t triggerSlot, uint32_t otherSlot,
                                  const btCollisionObject& otherOwner, ContactSample& sample) {
    const ColliderRecord& t = _state.colliders.records[triggerSlot];
    const ColliderRecord& o = _state.colliders.records[otherSlot];
    const btTransform tWorld = t.triggerObject->getWorldTransform();
    const btTransform oWorld = _state.ColliderWorldTransform(o);
    btVector3 tMin, tMax, oMin, oMax;
    t.shape->getAabb(tWorld, tMin, tMax);
    o.shape->getAabb(oWorld, oMin, oMax);
    if (!TestAabbAgainstAabb2(tMin, tMax, oMin, oMax)) return false;
    const bool bothStatic = _state.bodies.records[t.body].type == BodyType::Static &&
                            _state.bodies.records[o.body].type == BodyType::Static;
    if (!bothStatic) {
        return _queries.Intersect(*t.triggerObject, *t.shape, tWorld, otherOwner, *o.shape, oWorld, &sample);
    }
    // Static pairs (a chunk's trigger box around its own mesh) are costly and rarely change.
    StaticOverlap& cached = _staticOverlaps[SlotKey(triggerSlot, otherSlot)];
    if (cached.generationA != t.generation || cached.versionA != t.version ||
        cached.generationB != o.generation || cached.versionB != o.version) {
        cached.generationA = t.generation;
        cached.versionA = t.version;
        cached.generationB = o.generation;
        cached.versionB = o.version;
        cached.hit = _queries.Intersect(*t.triggerObject, *t.shape, tWorld, otherOwner, *o.shape, oWorld,
                                        &cached.sample);
    }
    sample = cached.sample;
    return cached.hit;
}

// Looks up the objects around each live trigger and tests their colliders one by one. The filter
// lets all layers and triggers through, because the layer rule here depends on both colliders and
// is applied in the visitor.
void PhysicsContacts::GatherTriggerPairs() {
    constexpr QueryFilter kEverything{kAllLayers, true};
    const uint32_t colliderCount = static_cast<uint32_t>(_state.colliders.records.size());
    for (uint32_t triggerSlot = 0; triggerSlot < colliderCount; ++triggerSlot) {
        const ColliderRecord& t = _state.colliders.records[triggerSlot];
        if (!t.alive || !t.triggerObject) continue;
        const btBroadphaseProxy* proxy = t.triggerObject->getBroadphaseHandle();
        // GatherCandidates appends, so the list left by the previous trigger must be emptied
        // first.
        _candidates.clear();
        _queries.GatherCandidates(proxy->m_aabbMin, proxy->m_aabbMax, _candidates);
        for (const btCollisionObject* object : _candidates) {
            _queries.ForEachCollider(*object, kEverything,
                                     [&](uint32_t otherSlot, const btCollisionObject& owner) {
                                         const ColliderRecord& o = _state.colliders.records[otherSlot];
                                         // The trigger's own object is among the candidates; the
                                         // body check drops it along with the other colliders of
                                         // its body.
                                         if (o.body == t.body || !_state.LayersCollide(t.layer, o.layer))
                                             return;
                                         if (o.trigger) {
                                             // Each trigger pair is seen from both sides; one side is enough.
                                             if (otherSlot < triggerSlot) return;
                                             // Two triggers on static bodies raise no events,
                                             // while a static trigger does report solid colliders
                                             // of static bodies.
                                             if (_state.bodies.records[t.body].type == BodyType::Static &&
                                                 _state.bodies.records[o.body].type == BodyType::Static) {
                                                 return;
                                             }
                                         }
                                         ContactSample sample;
                                         if (TestTrigger(triggerSlot, otherSlot, owner, sample))
                                             AddPair(triggerSlot, otherSlot, true, sample);
                                     });
        }
    }
}

void PhysicsContacts::Update() {
    _current.clear();
    _events.clear();
    GatherSolidPairs();
    GatherTriggerPairs();
    // Depth breaks ties, so the most negative value comes first: -0.03 sorts ahead of -0.01, and
    // std::unique keeps the first of equal pairs.
    std::sort(_current.begin(), _current.end(), [](const Pair& x, const Pair& y) {
        if (x.keyA != y.keyA || x.keyB != y.keyB || x.trigger != y.trigger) {
            return PairLess(x.keyA, x.keyB, x.trigger, y.keyA, y.keyB, y.trigger);
        }
        return x.depth < y.depth;
    });
    // Several points of one pair: keep the deepest (sorted first).
    _current.erase(std::unique(_current.begin(), _current.end(),
                               [](const Pair& x, const Pair& y) {
                                   return x.keyA == y.keyA && x.keyB == y.keyB && x.trigger == y.trigger;
                               }),
                   _current.end());

    // Walks both sorted lists at once. With P, Q before and Q, R now, the events are Exit for P,
    // Stay for Q and Enter for R, in key order.
    size_t i = 0, j = 0;
    while (i < _previous.size() || j < _current.size()) {
        // The end-of-list checks come first, so neither list is read past its end.
        const bool takePrevious =
            j == _current.size() ||
            (i < _previous.size() && PairLess(_previous[i].keyA, _previous[i].keyB, _previous[i].trigger,
                                              _current[j].keyA, _current[j].keyB, _current[j].trigger));
        if (takePrevious) {
            // An ended pair has no fresh sample, so its Exit repeats the last step's point, normal
            // and speed.
            ContactEvent e = _previous[i++].event;
            e.phase = ContactPhase::Exit;
            _events.push_back(e);
            continue;
        }
        Pair& now = _current[j++];
        const bool continuing = i < _previous.size() && _previous[i].keyA == now.keyA &&
                                _previous[i].keyB == now.keyB && _previous[i].trigger == now.trigger;
        now.event.phase = continuing ? ContactPhase::Stay : ContactPhase::Enter;
        if (continuing) ++i;
        _events.push_back(now.event);
    }
    // This step's pairs become the baseline for the next call. Swapping keeps both buffers'
    // capacity; the old contents are cleared when Update next runs.
    std::swap(_previous, _current);
}

}  // namespace engine
