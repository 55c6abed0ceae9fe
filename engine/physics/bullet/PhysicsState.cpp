/*
 * Keeps Bullet's objects in step with the body, collider and joint records, which name each other
 * by slot. A change to a collider or body ends in RebuildBody, which takes the body, its joints
 * and its triggers out of the world, picks a shape and mass frame from the solid colliders, and
 * puts everything back. Bullet finds its way back to the records through user indices: a body slot
 * on rigid bodies, a collider slot on shapes and trigger objects. Step feeds the accumulated
 * forces and targets to Bullet, runs one simulation step, then moves the triggers and collects
 * broken joints. Bullet holds raw pointers, so an object leaves the world before its owner frees
 * it.
 */
#include "engine/physics/bullet/PhysicsState.h"

#include "engine/physics/bullet/PhysicsShapes.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

// Contacts name colliders by the user index of the leaf shape that touched: the wrapper chain leads
// from a triangle or compound child up to the shape that carries it.
int ColliderSlotOf(const btCollisionObjectWrapper* wrapper) {
    // A shape's user index is -1 until set, so a mesh triangle's temporary shape is passed over
    // and the search goes on to the mesh that carries the slot.
    for (; wrapper != nullptr; wrapper = wrapper->m_parent) {
        const int slot = wrapper->getCollisionShape()->getUserIndex();
        if (slot >= 0) return slot;
    }
    return -1;
}

// Bullet calls this when it adds a contact point for an object flagged
// CF_CUSTOM_MATERIAL_CALLBACK, which RebuildBody sets. The part ids are reused to carry collider
// slots, so they no longer hold mesh part numbers.
bool TagContactPoint(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int,
                     const btCollisionObjectWrapper* wrapper1, int, int) {
    point.m_partId0 = ColliderSlotOf(wrapper0);
    point.m_partId1 = ColliderSlotOf(wrapper1);
    return false;
}

// AllFilter has every bit set, so the xor clears just the trigger bit. With an overlap filter
// callback installed, Bullet asks that callback about pairs instead of comparing these groups and
// masks.
constexpr int kBodyGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kBodyMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::SensorTrigger;
constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;

// Inertia of a solid box filling the shape's bounds: the estimate for shapes Bullet has no formula for.
btVector3 BoundsInertia(const btCollisionShape& shape, float mass) {
    btVector3 aabbMin, aabbMax;
    shape.getAabb(btTransform::getIdentity(), aabbMin, aabbMax);
    const btVector3 size = aabbMax - aabbMin;
    // The solid box formula is m/12 times the sum of the squares of the two other sides. Mass 12
    // and size 1 x 2 x 3 give k = 1 and an inertia of (13, 10, 5).
    const float k = mass / 12.0f;
    return {k * (size.y() * size.y() + size.z() * size.z()), k * (size.x() * size.x() + size.z() * size.z()),
            k * (size.x() * size.x() + size.y() * size.y())};
}

// Kind is tested first so that trigger objects are left alone. Static and kinematic bodies are
// skipped because waking them would change nothing.
struct WakeCallback final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex2() == static_cast<int>(PhysicsObjectKind::Body) &&
            !object->isStaticOrKinematicObject()) {
            object->activate(true);
        }
        return true;
    }
};

}  // namespace

// Bullet asks this when it is about to add a pair, not again for pairs it already holds. A change
// to a body's type or layers therefore takes effect because RebuildBody removes the body and
// inserts it again.
bool PhysicsPairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    constexpr int kBody = static_cast<int>(PhysicsObjectKind::Body);
    // This must come before the record lookups: a trigger's user index is a collider slot and
    // would pick an unrelated body.
    if (a->getUserIndex2() != kBody || b->getUserIndex2() != kBody) return false;
    if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
    const BodyRecord& bodyA = _state.bodies.records[static_cast<uint32_t>(a->getUserIndex())];
    const BodyRecord& bodyB = _state.bodies.records[static_cast<uint32_t>(b->getUserIndex())];
    // The test is per body, so a body with solids on layers 1 and 4 passes as soon as either layer
    // collides with one of the other body's.
    return _state.LayerBitsCollide(bodyA.solidLayerBits, bodyB.solidLayerBits);
}

PhysicsState::PhysicsState() {
    layerMatrix.fill(kAllLayers);
    // The callback is a global of Bullet shared by every world in the process; each PhysicsState
    // installs the same function.
    gContactAddedCallback = &TagContactPoint;
    // Gravity, forces and drag are applied by the world itself before each step.
    world.setGravity(btVector3(0, 0, 0));
    // With this off, a step refreshes the bounds of active objects only, so code that moves a
    // possibly sleeping object must call updateSingleAabb itself, as SetBodyPose does.
    world.setForceUpdateAllAabbs(false);
    world.getPairCache()->setOverlapFilterCallback(&pairFilter);
}

PhysicsState::~PhysicsState() {
    // Bullet objects must leave the world before they are freed.
    for (uint32_t j = 0; j < joints.records.size(); ++j) {
        // Constraints refer to their bodies, so they go first. The pools are declared after the
        // world and are destroyed before it, so nothing they own may still be registered when the
        // world's destructor runs.
        if (joints.records[j].alive) RemoveJoint(j);
    }
    for (uint32_t b = 0; b < bodies.records.size(); ++b) {
        if (bodies.records[b].alive) RemoveBody(b);
    }
}

// The flags for x, y and z must be three neighbouring bits starting at firstFlag. With firstFlag 1
// and freeze 0b101 the result is (0, 1, 0): x and z are locked, y is free.
btVector3 PhysicsState::FreezeFactors(uint8_t freeze, uint8_t firstFlag) {
    return {(freeze & firstFlag) ? 0.0f : 1.0f, (freeze & (firstFlag << 1)) ? 0.0f : 1.0f,
            (freeze & (firstFlag << 2)) ? 0.0f : 1.0f};
}

bool PhysicsState::LayerBitsCollide(uint32_t bitsA, uint32_t bitsB) const {
    // Each turn clears the lowest set bit: 0b10010 visits layer 1, then layer 4. Empty bits skip
    // the loop, which also keeps zero away from __builtin_ctz, and mean that a body without solid
    // colliders collides with nothing.
    for (uint32_t bits = bitsA; bits != 0; bits &= bits - 1) {
        const int layer = __builtin_ctz(bits);
        if (layerMatrix[layer] & bitsB) return true;
    }
    return false;
}

btTransform PhysicsState::BodyPose(const BodyRecord& body) const {
    // Bullet stores pose * comFrame, so the inverse takes the mass frame off again. With the
    // centre of mass at (0, 1, 0), a Bullet origin of (5, 1, 0) is a body at (5, 0, 0).
    return body.rigidBody->getWorldTransform() * body.comFrame.inverse();
}

void PhysicsState::SetBodyPose(BodyRecord& body, const btTransform& pose) {
    btRigidBody& rb = *body.rigidBody;
    rb.setCenterOfMassTransform(pose * body.comFrame);
    // For a kinematic body Bullet derives velocity from the gap between the interpolation
    // transform and the world transform. Closing the gap makes this a teleport rather than a very
    // fast move.
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    rb.updateInertiaTensor();
    if (body.inWorld) world.updateSingleAabb(&rb);
    SyncTriggers(body);
}

btTransform PhysicsState::ColliderWorldTransform(const ColliderRecord& collider) const {
    return BodyPose(bodies.records[collider.body]) * collider.local;
}

bool PhysicsState::IsTriggerActive(const ColliderRecord& collider) const {
    const BodyRecord& body = bodies.records[collider.body];
    return collider.enabled && collider.trigger && collider.shape != nullptr && body.enabled;
}

void PhysicsState::RebuildBody(uint32_t bodySlot) {
    BodyRecord& body = bodies.records[bodySlot];
    btRigidBody& rb = *body.rigidBody;
    // Pose, velocities and old bounds are read before anything changes, since comFrame and the
    // shape are both replaced below. The old shape must still be alive here, which is why callers
    // that replace a collider's shape keep the previous one until this returns.
    const btTransform pose = BodyPose(body);
    const btVector3 linear = rb.getLinearVelocity();
    const btVector3 angular = rb.getAngularVelocity();
    btVector3 oldMin, oldMax;
    rb.getCollisionShape()->getAabb(rb.getWorldTransform(), oldMin, oldMax);
    // Bullet sorts a body into its lists and pairs when it is added, so type, mass, shape and
    // layers change only while it is out of the world.
    RemoveBody(bodySlot);

    std::vector<uint32_t> solid;
    solid.reserve(body.colliders.size());
    body.solidLayerBits = 0;
    for (uint32_t slot : body.colliders) {
        const ColliderRecord& c = colliders.records[slot];
        if (!IsSolid(c)) continue;
        solid.push_back(slot);
        body.solidLayerBits |= LayerBit(c.layer);
    }

    if (body.comOverride) {
        body.comFrame = btTransform(btQuaternion::getIdentity(), *body.comOverride);
    } else if (solid.size() == 1) {
        // Taking the collider's own frame, rotation included, as the mass frame lets its shape be
        // used directly without a compound. A convex shape then stays convex, which the inertia
        // and continuous collision choices below depend on.
        body.comFrame = colliders.records[solid[0]].local;
    } else if (!solid.empty()) {
        btVector3 sum(0, 0, 0);
        float total = 0.0f;
        for (uint32_t slot : solid) {
            const ColliderRecord& c = colliders.records[slot];
            btVector3 aabbMin, aabbMax;
            c.shape->getAabb(c.local, aabbMin, aabbMax);
            const btVector3 size = aabbMax - aabbMin;
            // Bounding box volume stands in for mass share. The floor keeps a flat shape from
            // weighing nothing and total from being zero. Volumes 1 at x = 0 and 3 at x = 4 put
            // the centre at x = 3.
            const float volume = std::max(size.x() * size.y() * size.z(), 1e-9f);
            sum += 0.5f * (aabbMin + aabbMax) * volume;
            total += volume;
        }
        body.comFrame = btTransform(btQuaternion::getIdentity(), sum / total);
    } else {
        body.comFrame = btTransform::getIdentity();
    }

    // The rigid body still points at the old compound until setCollisionShape below, so it is held
    // here instead of being freed.
    std::unique_ptr<btCompoundShape> oldCompound = std::move(body.compound);
    btCollisionShape* shape = &emptyShape;
    if (solid.size() == 1 && !body.comOverride) {
        shape = colliders.records[solid[0]].shape.get();
    } else if (!solid.empty()) {
        // The false argument leaves out the compound's internal bounding volume tree; the count
        // only reserves room for the children.
        body.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(solid.size()));
        const btTransform toCom = body.comFrame.inverse();
        for (uint32_t slot : solid) {
            const ColliderRecord& c = colliders.records[slot];
            // Bullet expects the compound's origin at the centre of mass, so each child is moved
            // from body space into that frame.
            body.compound->addChildShape(toCom * c.local, c.shape.get());
        }
        shape = body.compound.get();
    }
    rb.setCollisionShape(shape);

    int flags = rb.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (body.type == BodyType::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (body.type == BodyType::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setCollisionFlags(flags);

    if (body.type == BodyType::Dynamic) {
        // Bullet treats a mass of zero as immovable, so a dynamic body gets at least this tiny
        // mass.
        const float mass = std::max(body.mass, 1e-6f);
        btVector3 inertia;
        if (shape == &emptyShape) {
            const float i = 0.4f * mass * 0.25f;  // a solid ball of radius 0.5
            inertia.setValue(i, i, i);
        } else if (shape->isConvex()) {
            shape->calculateLocalInertia(mass, inertia);
        } else {
            inertia = BoundsInertia(*shape, mass);
        }
        rb.setMassProps(mass, inertia);
        // A body that was kinematic still carries DISABLE_DEACTIVATION, which the ordinary setter
        // will not override. Without the forced change it could never fall asleep again.
        if (rb.getActivationState() == DISABLE_DEACTIVATION) rb.forceActivationState(ACTIVE_TAG);
    } else {
        rb.setMassProps(0.0f, btVector3(0, 0, 0));
        // A kinematic body that slept would be passed over when Bullet derives velocities from its
        // motion.
        if (body.type == BodyType::Kinematic) rb.forceActivationState(DISABLE_DEACTIVATION);
    }
    rb.setLinearFactor(FreezeFactors(body.freeze, kFreezePositionX));
    rb.setAngularFactor(FreezeFactors(body.freeze, kFreezeRotationX));
    // The saved pose is combined with the new comFrame, so the body stays where it was even when
    // its centre of mass has moved.
    rb.setCenterOfMassTransform(pose * body.comFrame);
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    rb.updateInertiaTensor();
    const bool dynamic = body.type == BodyType::Dynamic;
    rb.setLinearVelocity(dynamic ? linear : btVector3(0, 0, 0));
    rb.setAngularVelocity(dynamic ? angular : btVector3(0, 0, 0));
    rb.setInterpolationLinearVelocity(rb.getLinearVelocity());
    rb.setInterpolationAngularVelocity(rb.getAngularVelocity());

    // Half the thinnest half extent sets the motion per step that starts a sweep, and the swept
    // sphere stays inside the shape. A 1 x 0.4 x 2 box has inner = 0.2, a threshold of 0.1 and a
    // radius of 0.16. Zeros switch sweeping off, as for compounds and meshes.
    if (body.continuous && dynamic && shape != &emptyShape && shape->isConvex()) {
        btVector3 aabbMin, aabbMax;
        shape->getAabb(btTransform::getIdentity(), aabbMin, aabbMax);
        const btVector3 half = 0.5f * (aabbMax - aabbMin);
        const float inner = half[half.minAxis()];
        rb.setCcdMotionThreshold(0.5f * inner);
        rb.setCcdSweptSphereRadius(0.8f * inner);
    } else {
        rb.setCcdMotionThreshold(0.0f);
        rb.setCcdSweptSphereRadius(0.0f);
    }
    oldCompound.reset();

    if (body.enabled) InsertBody(bodySlot);
    if (dynamic) {
        rb.activate(true);
    } else {
        // Ground that changed shape or moved must not leave sleeping bodies hanging in the air.
        btVector3 newMin, newMax;
        shape->getAabb(rb.getWorldTransform(), newMin, newMax);
        // The old bounds reach bodies that rested on the former shape, the new ones those that the
        // changed shape now touches.
        WakeBodiesIn(oldMin, oldMax);
        WakeBodiesIn(newMin, newMax);
    }
    RebuildJointsOf(bodySlot);
}

void PhysicsState::InsertBody(uint32_t bodySlot) {
    BodyRecord& body = bodies.records[bodySlot];
    // The flag makes repeated calls harmless; triggers and joints are still refreshed when the
    // body is already in.
    if (!body.inWorld) {
        world.addRigidBody(body.rigidBody.get(), kBodyGroup, kBodyMask);
        body.inWorld = true;
    }
    for (uint32_t slot : body.colliders) RefreshTrigger(slot);
    for (uint32_t j = 0; j < joints.records.size(); ++j) {
        const JointRecord& joint = joints.records[j];
        // A joint enters only when both of its bodies are in the world, so whichever body arrives
        // second brings it in.
        if (joint.alive && (joint.bodyA == bodySlot || joint.bodyB == bodySlot)) InsertJoint(j);
    }
}

void PhysicsState::RemoveBody(uint32_t bodySlot) {
    BodyRecord& body = bodies.records[bodySlot];
    // Joints leave before the body because their constraints refer to it. The records stay alive,
    // so InsertBody can later restore the joints and triggers.
    for (uint32_t j = 0; j < joints.records.size(); ++j) {
        const JointRecord& joint = joints.records[j];
        if (joint.alive && (joint.bodyA == bodySlot || joint.bodyB == bodySlot)) RemoveJoint(j);
    }
    for (uint32_t slot : body.colliders) RemoveTrigger(colliders.records[slot]);
    if (body.inWorld) {
        world.removeRigidBody(body.rigidBody.get());
        body.inWorld = false;
    }
}

void PhysicsState::SyncTriggers(const BodyRecord& body) {
    for (uint32_t slot : body.colliders) {
        ColliderRecord& c = colliders.records[slot];
        if (!c.triggerObject) continue;
        // A trigger is a separate static object that does not follow its body, so its transform
        // and broadphase bounds are pushed by hand.
        c.triggerObject->setWorldTransform(ColliderWorldTransform(c));
        world.updateSingleAabb(c.triggerObject.get());
    }
}

void PhysicsState::RefreshTrigger(uint32_t colliderSlot) {
    ColliderRecord& c = colliders.records[colliderSlot];
    // Starting from nothing means a changed shape or state needs no special case, and an inactive
    // trigger simply ends up without an object.
    RemoveTrigger(c);
    if (!IsTriggerActive(c)) return;
    c.triggerObject = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *c.triggerObject;
    object.setCollisionShape(c.shape.get());
    object.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_STATIC_OBJECT);
    object.setUserIndex(static_cast<int>(colliderSlot));
    object.setUserIndex2(static_cast<int>(PhysicsObjectKind::Trigger));
    object.setWorldTransform(ColliderWorldTransform(c));
    world.addCollisionObject(&object, kTriggerGroup, 0);
}

void PhysicsState::RemoveTrigger(ColliderRecord& collider) {
    if (!collider.triggerObject) return;
    world.removeCollisionObject(collider.triggerObject.get());
    collider.triggerObject.reset();
}

void PhysicsState::WakeBodiesIn(const btVector3& aabbMin, const btVector3& aabbMax) {
    WakeCallback callback;
    // The query meets broadphase bounds, not exact shapes, so a body that is merely close may wake
    // too.
    broadphase.aabbTest(aabbMin, aabbMax, callback);
}

void PhysicsState::WakeAround(const BodyRecord& body) {
    if (!body.inWorld) return;
    btVector3 aabbMin, aabbMax;
    body.rigidBody->getAabb(aabbMin, aabbMax);
    WakeBodiesIn(aabbMin, aabbMax);
}

void PhysicsState::InsertJoint(uint32_t jointSlot) {
    JointRecord& joint = joints.records[jointSlot];
    // A broken joint is never inserted again, whatever happens to its bodies.
    if (joint.inWorld || joint.broken) return;
    BodyRecord& a = bodies.records[joint.bodyA];
    if (!a.inWorld) return;
    BodyRecord* b = joint.bodyB ? &bodies.records[*joint.bodyB] : nullptr;
    if (b != nullptr && !b->inWorld) return;
    // Bullet frames are relative to each body's centre of mass.
    const btTransform frameA = a.comFrame.inverse() * joint.frameA;
    // Without a second body the joint hangs on Bullet's shared immovable body, so frameB serves
    // directly as a world space frame.
    btRigidBody& rbB = b != nullptr ? *b->rigidBody : btTypedConstraint::getFixedBody();
    const btTransform frameB = b != nullptr ? b->comFrame.inverse() * joint.frameB : joint.frameB;
    if (joint.fixed) {
        joint.constraint = std::make_unique<btFixedConstraint>(*a.rigidBody, rbB, frameA, frameB);
    } else {
        joint.constraint = std::make_unique<btPoint2PointConstraint>(*a.rigidBody, rbB, frameA.getOrigin(),
                                                                     frameB.getOrigin());
    }
    joint.constraint->setJointFeedback(&joint.feedback);
    // The true argument turns off collision between the two joined bodies.
    world.addConstraint(joint.constraint.get(), true);
    joint.inWorld = true;
}

void PhysicsState::RemoveJoint(uint32_t jointSlot) {
    JointRecord& joint = joints.records[jointSlot];
    if (!joint.inWorld) return;
    world.removeConstraint(joint.constraint.get());
    // Only the constraint goes. The frames in the record are in body space, so InsertJoint can
    // build an equal one even after the centre of mass has moved.
    joint.constraint.reset();
    joint.inWorld = false;
}

void PhysicsState::RebuildJointsOf(uint32_t bodySlot) {
    for (uint32_t j = 0; j < joints.records.size(); ++j) {
        const JointRecord& joint = joints.records[j];
        if (!joint.alive || (joint.bodyA != bodySlot && joint.bodyB != bodySlot)) continue;
        RemoveJoint(j);
        InsertJoint(j);
    }
}

uint32_t PhysicsState::CreateBody(const BodyDesc& desc, bool implicit) {
    const uint32_t slot = bodies.Allocate();
    BodyRecord& body = bodies.records[slot];
    body.implicit = implicit;
    body.type = desc.type;
    body.mass = desc.mass;
    body.linearDrag = desc.linearDrag;
    body.angularDrag = desc.angularDrag;
    body.useGravity = desc.useGravity;
    body.continuous = desc.continuousCollision;
    // The body starts massless with the empty shape. comFrame is still the identity, so the start
    // transform equals the body pose, and RebuildBody then applies the real type and mass.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &emptyShape);
    info.m_startWorldTransform = MakeTransform(desc.position, desc.rotation);
    body.rigidBody = std::make_unique<btRigidBody>(info);
    body.rigidBody->setUserIndex(static_cast<int>(slot));
    body.rigidBody->setUserIndex2(static_cast<int>(PhysicsObjectKind::Body));
    RebuildBody(slot);
    return slot;
}

void PhysicsState::DestroyBody(uint32_t bodySlot) {
    BodyRecord& body = bodies.records[bodySlot];
    // Waking comes first because WakeAround does nothing once the body is out of the world.
    WakeAround(body);
    RemoveBody(bodySlot);
    for (uint32_t j = 0; j < joints.records.size(); ++j) {
        const JointRecord& joint = joints.records[j];
        if (joint.alive && (joint.bodyA == bodySlot || joint.bodyB == bodySlot)) joints.Free(j);
    }
    // The body record is freed last, since it holds the list being walked here. The rigid body has
    // already left the world, so its pointer to a freed shape is not used by a step.
    for (uint32_t slot : body.colliders) colliders.Free(slot);
    bodies.Free(bodySlot);
}

uint32_t PhysicsState::CreateCollider(const ColliderDesc& desc, ColliderShapeType type) {
    assert(desc.layer < kPhysicsLayerCount);
    uint32_t bodySlot;
    btTransform local = btTransform::getIdentity();
    // With no body given, the description's pose becomes that of a hidden static body and the
    // collider sits at its origin. Otherwise the pose is relative to the named body, and the
    // hidden body of another collider is refused.
    if (desc.body.IsNull()) {
        BodyDesc bodyDesc;
        bodyDesc.type = BodyType::Static;
        bodyDesc.position = desc.position;
        bodyDesc.rotation = desc.rotation;
        bodySlot = CreateBody(bodyDesc, true);
    } else {
        const BodyRecord* body = bodies.Find(desc.body.index, desc.body.generation);
        if (body == nullptr || body->implicit) return UINT32_MAX;
        bodySlot = desc.body.index;
        local = MakeTransform(desc.position, desc.rotation);
    }
    const uint32_t slot = colliders.Allocate();
    ColliderRecord& c = colliders.records[slot];
    c.body = bodySlot;
    c.type = type;
    c.local = local;
    c.scale = ToBt(desc.scale);
    c.layer = desc.layer;
    c.trigger = desc.isTrigger;
    c.userData = desc.userData;
    // The new record has no shape yet, so it counts as neither solid nor active trigger until
    // ColliderChanged builds one. The body is looked up by slot because CreateBody may have moved
    // the records.
    bodies.records[bodySlot].colliders.push_back(slot);
    return slot;
}

void PhysicsState::DestroyCollider(uint32_t colliderSlot) {
    ColliderRecord& c = colliders.records[colliderSlot];
    const uint32_t bodySlot = c.body;
    // A hidden body exists only for this collider, and destroying it frees the collider too.
    if (bodies.records[bodySlot].implicit) {
        DestroyBody(bodySlot);
        return;
    }
    RemoveTrigger(c);
    std::vector<uint32_t>& list = bodies.records[bodySlot].colliders;
    list.erase(std::find(list.begin(), list.end(), colliderSlot));
    // This is read before the shape is moved out, because IsSolid is false for a null shape.
    const bool wasSolid = IsSolid(c);
    // The body's shape still points at this one until RebuildBody swaps it.
    const std::unique_ptr<btCollisionShape> shape = std::move(c.shape);
    const std::unique_ptr<btTriangleIndexVertexArray> mesh = std::move(c.meshInterface);
    const std::vector<Vector3> points = std::move(c.points);
    const std::vector<int> triangles = std::move(c.meshTriangles);
    colliders.Free(colliderSlot);
    // A trigger or disabled collider was never part of the body's shape, so removing it leaves
    // nothing to rebuild.
    if (wasSolid) RebuildBody(bodySlot);
}

void PhysicsState::ColliderChanged(uint32_t colliderSlot, bool shapeChanged) {
    ColliderRecord& c = colliders.records[colliderSlot];
    ++c.version;
    RemoveTrigger(c);
    // The body still holds the old shape until RebuildBody swaps it, so the old one lives until then.
    std::unique_ptr<btCollisionShape> oldShape;
    std::unique_ptr<btTriangleIndexVertexArray> oldMesh;
    if (shapeChanged) {
        oldShape = std::move(c.shape);
        oldMesh = std::move(c.meshInterface);
        // Build may leave the shape null. The rebuild then drops the collider from the solid
        // shape, and no trigger object is made for it.
        PhysicsShapes::Build(c, colliderSlot);
    }
    RebuildBody(c.body);
}

void PhysicsState::TouchColliders(const BodyRecord& body) {
    for (uint32_t slot : body.colliders) ++colliders.records[slot].version;
}

uint32_t PhysicsState::CreateJoint(uint32_t bodyA, std::optional<uint32_t> bodyB, bool fixed,
                                   const btVector3& worldAnchor, float breakForce) {
    const btTransform poseA = BodyPose(bodies.records[bodyA]);
    // A fixed joint takes body A's pose as anchor, so frameA is the identity and frameB is A as
    // seen from B. With unrotated bodies, A at (0, 2, 0) and B at (3, 2, 0) give (-3, 0, 0), which
    // locks the current offset.
    const btTransform anchor = fixed ? poseA : btTransform(btQuaternion::getIdentity(), worldAnchor);
    const btTransform poseB = bodyB ? BodyPose(bodies.records[*bodyB]) : btTransform::getIdentity();
    const uint32_t slot = joints.Allocate();
    JointRecord& joint = joints.records[slot];
    joint.fixed = fixed;
    joint.bodyA = bodyA;
    joint.bodyB = bodyB;
    joint.frameA = poseA.inverse() * anchor;
    joint.frameB = poseB.inverse() * anchor;
    joint.breakForce = breakForce;
    InsertJoint(slot);
    return slot;
}

void PhysicsState::Step(float dt, std::vector<JointBreakEvent>& jointBreaks) {
    for (uint32_t slot = 0; slot < bodies.records.size(); ++slot) {
        BodyRecord& body = bodies.records[slot];
        if (!body.alive) continue;
        btRigidBody& rb = *body.rigidBody;
        body.stepLinearVelocity.setZero();
        body.stepAngularVelocity.setZero();
        if (body.inWorld && body.type == BodyType::Dynamic && rb.isActive()) {
            // Gravity, forces and drag are integrated here, before Bullet's step, so the velocities
            // the solver starts from (the impact speeds contacts report) include them.
            btVector3 dv = body.pendingForce * rb.getInvMass() + body.pendingAcceleration;
            if (body.useGravity) dv += body.gravity.value_or(gravity);
            btVector3 v = rb.getLinearVelocity() + dv * dt * rb.getLinearFactor();
            // Dividing by 1 + drag * dt can slow a body but not reverse it, however large the
            // drag. Drag 2 with dt 0.5 halves the speed.
            v *= 1.0f / (1.0f + body.linearDrag * dt);
            btVector3 dw =
                rb.getInvInertiaTensorWorld() * body.pendingTorque + body.pendingAngularAcceleration;
            btVector3 w = rb.getAngularVelocity() + dw * dt * rb.getAngularFactor();
            w *= 1.0f / (1.0f + body.angularDrag * dt);
            rb.setLinearVelocity(v);
            rb.setAngularVelocity(w);
            body.stepLinearVelocity = v;
            body.stepAngularVelocity = w;
        } else if (body.inWorld && body.type == BodyType::Kinematic &&
                   (body.moveTargetPosition || body.moveTargetRotation)) {
            // Bullet derives a kinematic body's velocity from the pose it is given before the step.
            btTransform pose = BodyPose(body);
            if (body.moveTargetPosition) pose.setOrigin(*body.moveTargetPosition);
            if (body.moveTargetRotation) pose.setRotation(*body.moveTargetRotation);
            // Only the world transform is set. The interpolation transform keeps the old pose, and
            // the difference gives the velocity; SetBodyPose would erase it.
            rb.setWorldTransform(pose * body.comFrame);
            TouchColliders(body);
        }
        // Inputs last for one step and are dropped even when the body was asleep, static or out of
        // the world.
        body.pendingForce.setZero();
        body.pendingAcceleration.setZero();
        body.pendingTorque.setZero();
        body.pendingAngularAcceleration.setZero();
        body.moveTargetPosition.reset();
        body.moveTargetRotation.reset();
    }
    for (JointRecord& joint : joints.records) {
        if (joint.alive && joint.inWorld) {
            joint.feedback.m_appliedForceBodyA.setZero();
            // Bullet compares impulses, so the force limit is scaled by the step: 600 at dt 0.02
            // becomes 12. It is set anew each step because dt may differ.
            joint.constraint->setBreakingImpulseThreshold(
                std::isinf(joint.breakForce) ? SIMD_INFINITY : joint.breakForce * dt);
        }
    }

    // Zero substeps makes Bullet advance once by exactly dt, with no splitting and no time carried
    // over.
    world.stepSimulation(dt, 0, dt);
    // Bullet leaves bounds where collision detection saw them, before integration moved the bodies.
    world.updateAabbs();

    for (BodyRecord& body : bodies.records) {
        if (!body.alive || !body.inWorld || body.type == BodyType::Static) continue;
        if (body.type == BodyType::Kinematic) {
            // A kinematic velocity is known only now, because Bullet works it out during the step.
            // Dynamic bodies keep the values stored before the solver ran.
            body.stepLinearVelocity = body.rigidBody->getLinearVelocity();
            body.stepAngularVelocity = body.rigidBody->getAngularVelocity();
        }
        // A sleeping body has not moved, so its triggers are already in place.
        if (body.rigidBody->isActive()) SyncTriggers(body);
    }

    for (uint32_t j = 0; j < joints.records.size(); ++j) {
        JointRecord& joint = joints.records[j];
        // Bullet disables a constraint whose impulse passed the threshold, so a disabled one marks
        // a break.
        if (!joint.alive || !joint.inWorld || joint.constraint->isEnabled()) continue;
        const float force = joint.feedback.m_appliedForceBodyA.length();
        RemoveJoint(j);
        // The record stays alive and its handle valid; this flag keeps later rebuilds of either
        // body from bringing the joint back.
        joint.broken = true;
        jointBreaks.push_back(JointBreakEvent{JointHandle{j, joint.generation}, force});
    }
}

}  // namespace engine
