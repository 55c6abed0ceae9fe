/*
 * Implements the public physics interface on top of Bullet. A call looks its record up by slot and
 * generation; a stale handle makes a setter do nothing and a getter return a neutral value.
 * Setters store the new value in the record first and then, where Bullet's objects depend on it,
 * have PhysicsState rebuild, reinsert or wake them. A step runs the simulation and then updates
 * the contacts, and its events can be read once it has returned. Queries and contacts work on the
 * same state as the setters, and calls that restructure the world assert that no step is running.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/physics/bullet/PhysicsContacts.h"
#include "engine/physics/bullet/PhysicsQueries.h"
#include "engine/physics/bullet/PhysicsShapes.h"
#include "engine/physics/bullet/PhysicsState.h"

namespace engine {

// Everything behind the public world, kept here so the header stays free of Bullet.
struct PhysicsWorldParts {
    // Has to come first: members are built in declaration order, and queries holds on to state
    // while contacts takes both. Destruction runs the other way round, so state outlives its
    // users.
    PhysicsState state;
    PhysicsQueries queries{state};
    PhysicsContacts contacts{state, queries};
    // Emptied at the start of each step and filled during it, so a span from JointBreakEvents is
    // good only until the next Step.
    std::vector<JointBreakEvent> jointBreaks;
};

namespace {

// Hidden static bodies that carry standalone colliders count as missing here, so no public body
// call can change or destroy one, even with a matching slot and generation.
BodyRecord* FindBody(PhysicsState& s, BodyHandle h) {
    BodyRecord* body = s.bodies.Find(h.index, h.generation);
    return body != nullptr && !body->implicit ? body : nullptr;
}

ColliderRecord* FindCollider(PhysicsState& s, ColliderHandle h) {
    return s.colliders.Find(h.index, h.generation);
}

// Guards calls that would change the world's structure while a step is running through it. With
// NDEBUG the assert vanishes, and the cast keeps the parameter from being reported as unused.
void AssertUnlocked(const PhysicsState& s) {
    assert(!s.stepping && "the physics world is locked while it steps");
    (void)s;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : _parts(std::make_unique<PhysicsWorldParts>()) {}

// Defined here because the unique_ptr needs the complete PhysicsWorldParts to delete it, and the
// header only has a declaration.
PhysicsWorld::~PhysicsWorld() = default;

// ---- World settings ----------------------------------------------------------------------------

void PhysicsWorld::SetGravity(const Vector3& gravity) { _parts->state.gravity = ToBt(gravity); }

Vector3 PhysicsWorld::GetGravity() const { return ToVector(_parts->state.gravity); }

void PhysicsWorld::SetLayerCollision(uint32_t a, uint32_t b, bool collide) {
    PhysicsState& s = _parts->state;
    AssertUnlocked(s);
    assert(a < kPhysicsLayerCount && b < kPhysicsLayerCount);
    // The refresh below visits every body, so a call that changes nothing stops here.
    if (s.LayersCollide(a, b) == collide) return;
    // The matrix is kept symmetric by writing both rows. For a = 2 and b = 5, row 2 gets bit 5
    // (value 32) and row 5 gets bit 2 (value 4). When a equals b, both lines touch the same bit.
    if (collide) {
        s.layerMatrix[a] |= LayerBit(b);
        s.layerMatrix[b] |= LayerBit(a);
    } else {
        s.layerMatrix[a] &= ~LayerBit(b);
        s.layerMatrix[b] &= ~LayerBit(a);
    }
    // Existing broadphase pairs were admitted under the old matrix.
    for (uint32_t slot = 0; slot < s.bodies.records.size(); ++slot) {
        BodyRecord& body = s.bodies.records[slot];
        if (body.alive && body.inWorld) {
            s.world.refreshBroadphaseProxy(body.rigidBody.get());
            // A sleeping body whose support is on a layer it no longer collides with would
            // otherwise stay hanging, because Bullet does not simulate sleeping bodies. Without
            // the force argument, activate leaves static and kinematic bodies alone.
            body.rigidBody->activate();
        }
    }
}

bool PhysicsWorld::GetLayerCollision(uint32_t a, uint32_t b) const {
    assert(a < kPhysicsLayerCount && b < kPhysicsLayerCount);
    return _parts->state.LayersCollide(a, b);
}

// ---- Stepping ----------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    PhysicsState& s = _parts->state;
    AssertUnlocked(s);
    assert(dt > 0.0f);
    // From here until the flag is cleared, the calls that use AssertUnlocked fail in debug builds.
    // Contacts are updated inside this stretch, after the simulation, so they describe the step
    // just taken.
    s.stepping = true;
    // The state's step receives this list to report into, so breaks of the previous step have to
    // go first.
    _parts->jointBreaks.clear();
    s.Step(dt, _parts->jointBreaks);
    _parts->contacts.Update();
    s.stepping = false;
}

bool PhysicsWorld::IsStepping() const { return _parts->state.stepping; }

std::span<const ContactEvent> PhysicsWorld::ContactEvents() const { return _parts->contacts.Events(); }

std::span<const JointBreakEvent> PhysicsWorld::JointBreakEvents() const { return _parts->jointBreaks; }

// ---- Bodies ------------------------------------------------------------------------------------

BodyHandle PhysicsWorld::CreateBody(const BodyDesc& desc) {
    PhysicsState& s = _parts->state;
    AssertUnlocked(s);
    const uint32_t slot = s.CreateBody(desc, false);
    // The generation ties the handle to this use of the slot; a later body in the same slot does
    // not match it.
    return BodyHandle{slot, s.bodies.records[slot].generation};
}

void PhysicsWorld::DestroyBody(BodyHandle handle) {
    PhysicsState& s = _parts->state;
    AssertUnlocked(s);
    if (FindBody(s, handle) != nullptr) s.DestroyBody(handle.index);
}

bool PhysicsWorld::IsValid(BodyHandle handle) const { return FindBody(_parts->state, handle) != nullptr; }

void PhysicsWorld::SetBodyEnabled(BodyHandle handle, bool enabled) {
    PhysicsState& s = _parts->state;
    AssertUnlocked(s);
    BodyRecord* body = FindBody(s, handle);
    if (body == nullptr || body->enabled == enabled) return;
    body->enabled = enabled;
    // Runs for both directions, before the body enters or leaves the world.
    s.TouchColliders(*body);
    if (enabled) {
        s.InsertBody(handle.index);
        // The force argument matters for static and kinematic bodies, which a plain activate
        // ignores.
        body->rigidBody->activate(true);
    } else {
        // Neighbours are woken while the body is still in the world. After the removal there would
        // be nothing left to find them by, and a sleeping stack that rested on it would stay in
        // the air.
        s.WakeAround(*body);
        s.RemoveBody(handle.index);
    }
}

bool PhysicsWorld::IsBodyEnabled(BodyHandle handle) const {
    const BodyRecord* body = FindBody(_parts->state, handle);
    return body != nullptr && body->enabled;
}

void PhysicsWorld::SetBodyType(BodyHandle handle, BodyType type) {
    PhysicsState& s = _parts->state;
    AssertUnlocked(s);
    BodyRecord* body = FindBody(s, handle);
    if (body == nullptr || body->type == type) return;
    // RebuildBody is given only the slot, so the new type has to be in the record before the call.
    // The same order holds for the other setters that rebuild.
    body->type = type;
    s.TouchColliders(*body);
    s.RebuildBody(handle.index);
}

BodyType PhysicsWorld::GetBodyType(BodyHandle handle) const {
    const BodyRecord* body = FindBody(_parts->state, handle);
    // A stale handle also reads as Static, so callers that need to tell the two apart have to ask
    // IsValid.
    return body != nullptr ? body->type : BodyType::Static;
}

void PhysicsWorld::SetMass(BodyHandle handle, float mass) {
    PhysicsState& s = _parts->state;
    AssertUnlocked(s);
    BodyRecord* body = FindBody(s, handle);
    if (body == nullptr) return;
    assert(mass > 0.0f);
    body->mass = mass;
    // The mass is stored for every body type but matters to the simulation only for dynamic ones.
    // A static body set to 5 reports 5 from GetMass, and the value is in the record when
    // SetBodyType later rebuilds it as dynamic.
    if (body->type == BodyType::Dynamic) s.RebuildBody(handle.index);
}

float PhysicsWorld::GetMass(BodyHandle handle) const {
    const BodyRecord* body = FindBody(_parts->state, handle);
    return body != nullptr ? body->mass : 0.0f;
}

void PhysicsWorld::SetLinearDrag(BodyHandle handle, float drag) {
    // Negative drag becomes 0, and so does NaN, since std::max keeps its first argument when the
    // comparison is false. Only the record is written, so no rebuild is needed.
    if (BodyRecord* body = FindBody(_parts->state, handle)) body->linearDrag = std::max(0.0f, drag);
}

float PhysicsWorld::GetLinearDrag(BodyHandle handle) const {
    const BodyRecord* body = FindBody(_parts->state, handle);
    return body != nullptr ? body->linearDrag : 0.0f;
}

void PhysicsWorld::SetAngularDrag(BodyHandle handle, float drag) {
    if (BodyRecord* body = FindBody(_parts->state, handle)) body->angularDrag = std::max(0.0f, drag);
}

float PhysicsWorld::GetAngularDrag(BodyHandle handle) const {
    const BodyRecord* body = FindBody(_parts->state, handle);
    return body != nullptr ? body->angularDrag : 0.0f;
}

void PhysicsWorld::SetUseGravity(BodyHandle handle, bool useGravity) {
    if (BodyRecord* body = FindBody(_parts->state, handle)) {
        body->useGravity = useGravity;
        // A sleeping body would not start to fall when its gravity is switched on. Bodies outside
        // the world have nothing to wake for.
        if (body->inWorld) body->rigidBody->activate();
    }
}

bool PhysicsWorld::GetUseGravity(BodyHandle handle) const {
    const BodyRecord* body = FindBody(_parts->state, handle);
    return body != nullptr && body->useGravity;
}

void PhysicsWorld::SetBodyGravity(BodyHandle handle, const Vector3& gravity) {
    // Writes only the record; unlike SetUseGravity, this leaves a sleeping body asleep.
    if (BodyRecord* body = FindBody(_parts->state, handle)) body->gravity = ToBt(gravity);
}

void PhysicsWorld::SetContinuousCollision(BodyHandle handle, bool enabled) {
    PhysicsState& s = _parts->state;
    AssertUnlocked(s);
    BodyRecord* body = FindBody(s, handle);
    // The early return matters because a rebuild is far more work than the comparison.
    if (body == nullptr || body->continuous == enabled) return;
    body->continuous = enabled;
    s.RebuildBody(handle.index);
}

bool PhysicsWorld::GetContinuousCollision(BodyHandle handle) const {
    const BodyRecord* body = FindBody(_parts->state, handle);
    return body != nullptr && body->continuous;
}

void PhysicsWorld::SetFreeze(BodyHandle handle, uint8_t freezeFlags) {
    BodyRecord* body = FindBody(_parts->state, handle);
    if (body == nullptr) return;
    // Bits outside the six axis flags are dropped, so GetFreeze can return less than was passed
    // in: 0xC1 is stored as 0x01.
    body->freeze = freezeFlags & kFreezeAll;
    btRigidBody& rb = *body->rigidBody;
    // The second argument is the first of three neighbouring flags, X, Y and Z, which become one
    // factor per axis. Freezing only position Y gives the linear factor (1, 0, 1).
    rb.setLinearFactor(PhysicsState::FreezeFactors(body->freeze, kFreezePositionX));
    rb.setAngularFactor(PhysicsState::FreezeFactors(body->freeze, kFreezeRotationX));
    // The factors limit later changes of velocity but leave the present one as it is, so motion
    // along a newly frozen axis is cut here. With Y frozen, (3, -2, 1) becomes (3, 0, 1).
    rb.setLinearVelocity(rb.getLinearVelocity() * rb.getLinearFactor());
    rb.setAngularVelocity(rb.getAngularVelocity() * rb.getAngularFactor());
}

uint8_t PhysicsWorld::GetFreeze(BodyHandle handle) const {
    const BodyRecord* body = FindBody(_parts->state, handle);
    return body != nullptr ? body->freeze : uint8_t{kFreezeNone};
}

void PhysicsWorld::SetPosition(BodyHandle handle, const Vector3& position) {
    PhysicsState& s = _parts->state;
    AssertUnlocked(s);
    BodyRecord* body = FindBody(s, handle);
    if (body == nullptr) return;
    // Starts from the present pose so that the rotation survives the move.
    btTransform pose = s.BodyPose(*body);
    pose.setOrigin(ToBt(position));
    // Something may be asleep against the body where it stands now, and must notice that it
    // leaves. The second call after the move does the same for whatever is near the new place.
    // Dynamic bodies skip both and are only activated themselves.
    if (body->type != BodyType::Dynamic) s.WakeAround(*body);
    s.SetBodyPose(*body, pose);
    s.TouchColliders(*body);
    if (body->inWorld) body->rigidBody->activate(true);
    if (body->type != BodyType::Dynamic) s.WakeAround(*body);
}

Vector3 PhysicsWorld::GetPosition(BodyHandle handle) const {
    const BodyRecord* body = FindBody(_parts->state, handle);
    // This is the body's own origin, which can differ from the centre of mass that
    // GetWorldCenterOfMass returns.
    return body != nullptr ? ToVector(_parts->state.BodyPose(*body).getOrigin()) : Vectors::Zero;
}

void PhysicsWorld::SetRotation(BodyHandle handle, const Quaternion& rotation) {
    PhysicsState& s = _parts->state;
    AssertUnlocked(s);
    BodyRecord* body = FindBody(s, handle);
    if (body == nullptr) return;
    btTransform pose = s.BodyPose(*body);
    // MakeTransform is used just to turn the engine's quaternion into Bullet's; the zero position
    // is thrown away, and the origin in pose stays.
    pose.setRotation(MakeTransform(Vectors::Zero, rotation).getRotation());
    // Neighbours are woken before and after the turn, for the same reason as in SetPosition.
    if (body->type != BodyType::Dynamic) s.WakeAround(*body);
    s.SetBodyPose(*body, pose);
    s.TouchColliders(*body);
    if (body->inWorld) body->rigidBody->activate(true);
    if (body->type != BodyType::Dynamic) s.WakeAround(*body);
}

Quaternion PhysicsWorld::GetRotation(BodyHandle handle) const {
    const BodyRecord* body = FindBody(_parts->state, handle);
    return body != nullptr ? ToQuaternion(_parts->state.BodyPose(*body).getRotation())
                           : Quaternions::Identity;
}

void PhysicsWorld::MovePosition(BodyHandle handle, const Vector3& position) {
    BodyRecord* body = FindBody(_parts->state, handle);
    if (body == nullptr) return;
    // Only kinematic bodies are moved by the step towards a target. The others are teleported at
    // once, which also brings in SetPosition's check that no step is running.
    if (body->type != BodyType::Kinematic) {
        SetPosition(handle, position);
        return;
    }
    // Just a request for the step; a second call before it replaces the first. Position and
    // rotation have separate targets, so MoveRotation can be combined with this in the same step.
    body->moveTargetPosition = ToBt(position);
}

void PhysicsWorld::MoveRotation(BodyHandle handle, const Quaternion& rotation) {
    BodyRecord* body = FindBody(_parts->state, handle);
    if (body == nullptr) return;
    if (body->type != BodyType::Kinematic) {
        SetRotation(handle, rotation);
        return;
    }
    // Converted to Bullet's quaternion in the same way as in SetRotation.
    body->moveTargetRotation = MakeTransform(Vectors::Zero, rotation).getRotation();
}

void PhysicsWorld::SetLinearVelocity(BodyHandle handle, const Vector3& velocity) {
    BodyRecord* body = FindBody(_parts->state, handle);
    // Static and kinematic bodies ignore the call. A disabled dynamic body does take the velocity,
    // but is not activated.
    if (body == nullptr || body->type != BodyType::Dynamic) return;
    btRigidBody& rb = *body->rigidBody;
    // setLinearVelocity does not apply the factor itself, so without the product a frozen axis
    // would start to move.
    rb.setLinearVelocity(ToBt(velocity) * rb.getLinearFactor());
    // Setting zero does not wake the body: stopping something that is already asleep should not
    // cost any simulation. The test looks at the requested velocity, before frozen axes are
    // removed.
    if (body->inWorld && velocity != Vectors::Zero) rb.activate(true);
}

Vector3 PhysicsWorld::GetLinearVelocity(BodyHandle handle) const {
    const BodyRecord* body = FindBody(_parts->state, handle);
    return body != nullptr ? ToVector(body->rigidBody->getLinearVelocity()) : Vectors::Zero;
}

void PhysicsWorld::SetAngularVelocity(BodyHandle handle, const Vector3& radiansPerSecond) {
    BodyRecord* body = FindBody(_parts->state, handle);
    if (body == nullptr || body->type != BodyType::Dynamic) return;
    btRigidBody& rb = *body->rigidBody;
    // Follows the same rules as SetLinearVelocity, with the factor for frozen rotation axes.
    rb.setAngularVelocity(ToBt(radiansPerSecond) * rb.getAngularFactor());
    if (body->inWorld && radiansPerSecond != Vectors::Zero) rb.activate(true);
}

Vector3 PhysicsWorld::GetAngularVelocity(BodyHandle handle) const {
    const BodyRecord* body = FindBody(_parts->state, handle);
    return body != nullptr ? ToVector(body->rigidBody->getAngularVelocity()) : Vectors::Zero;
}

Vector3 PhysicsWorld::GetPointVelocity(BodyHandle handle, const Vector3& worldPoint) const {
    const BodyRecord* body = FindBody(_parts->state, handle);
    if (body == nullptr) return Vectors::Zero;
    const btRigidBody& rb = *body->rigidBody;
    // Bullet wants the point as an offset from the centre of mass, still along world axes, and
    // returns v + w x r. With v = (1, 0, 0), w = (0, 0, 2) and r = (3, 0, 0), the result is (1, 6,
    // 0).
    return ToVector(rb.getVelocityInLocalPoint(ToBt(worldPoint) - rb.getCenterOfMassPosition()));
}

void PhysicsWorld::AddForce(BodyHandle handle, const Vector3& force, ForceMode mode) {
    BodyRecord* body = FindBody(_parts->state, handle);
    // Needs the body to be in the world, unlike the velocity setters, so a disabled body does not
    // collect forces that would hit it later.
    if (body == nullptr || body->type != BodyType::Dynamic || !body->inWorld) return;
    btRigidBody& rb = *body->rigidBody;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            // The two lasting modes only add to sums in the record, so several calls before a step
            // act together. The other two modes change the velocity right here.
            body->pendingForce += f;
            break;
        case ForceMode::Acceleration:
            body->pendingAcceleration += f;
            break;
        case ForceMode::Impulse:
            // Bullet divides by the mass and applies the linear factor. An impulse of 10 on a body
            // of 2 kg adds 5 m/s, while VelocityChange with 10 adds 10 m/s whatever the mass.
            rb.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // Here the factor has to be applied by hand, since setLinearVelocity does not do it.
            rb.setLinearVelocity(rb.getLinearVelocity() + f * rb.getLinearFactor());
            break;
    }
    rb.activate(true);
}

void PhysicsWorld::AddTorque(BodyHandle handle, const Vector3& torque, ForceMode mode) {
    BodyRecord* body = FindBody(_parts->state, handle);
    if (body == nullptr || body->type != BodyType::Dynamic || !body->inWorld) return;
    btRigidBody& rb = *body->rigidBody;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            body->pendingTorque += t;
            break;
        case ForceMode::Acceleration:
            body->pendingAngularAcceleration += t;
            break;
        case ForceMode::Impulse:
            // Bullet scales this by the inverse inertia and the angular factor; VelocityChange
            // below bypasses the inertia and so needs the factor written out.
            rb.applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor());
            break;
    }
    rb.activate(true);
}

void PhysicsWorld::AddForceAtPosition(BodyHandle handle, const Vector3& force, const Vector3& worldPoint,
                                      ForceMode mode) {
    const BodyRecord* body = FindBody(_parts->state, handle);
    if (body == nullptr) return;
    // The lever arm starts at the centre of mass, not at the body's origin, so a force aimed
    // exactly at that centre causes no spin.
    const Vector3 arm = worldPoint - ToVector(body->rigidBody->getCenterOfMassPosition());
    AddForce(handle, force, mode);
    // The push splits into a central force and a torque. An arm of (0, 2, 0) with a force of (3,
    // 0, 0) gives a torque of (0, 0, -6). Both parts use the same mode, so in the modes that
    // ignore mass the cross product is taken directly as angular acceleration or angular velocity.
    // AddForce and AddTorque do the checks for body type and world membership.
    AddTorque(handle, Cross(arm, force), mode);
}

void PhysicsWorld::AddExplosionForce(BodyHandle handle, float force, const Vector3& centre, float radius,
                                     float upwardsModifier, ForceMode mode) {
    const BodyRecord* body = FindBody(_parts->state, handle);
    if (body == nullptr) return;
    const Vector3 com = ToVector(body->rigidBody->getCenterOfMassPosition());
    // A positive modifier lowers the origin of the blast, which tilts the push upwards. It also
    // changes the distance used for the falloff below.
    const Vector3 origin = centre - Vectors::Up * upwardsModifier;
    const Vector3 offset = com - origin;
    const float distance = Magnitude(offset);
    // A radius of zero or less means no limit and no falloff: every distance gets the full force.
    if (radius > 0.0f && distance >= radius) return;
    // The force fades linearly to zero at the radius. With force 100, radius 10 and the body 4
    // above the centre, the scale is 0.6 and the push is 60. An upwards modifier of 1 makes the
    // distance 5, so the push drops to 50.
    const float scale = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // At the origin itself the offset has no direction and dividing would give NaN, so the body is
    // pushed straight up.
    const Vector3 direction = distance > 1e-6f ? offset / distance : Vectors::Up;
    AddForce(handle, direction * (force * scale), mode);
}

bool PhysicsWorld::IsSleeping(BodyHandle handle) const {
    const BodyRecord* body = FindBody(_parts->state, handle);
    // Bodies that are not dynamic report false whatever activation state Bullet holds for them.
    return body != nullptr && body->type == BodyType::Dynamic &&
           body->rigidBody->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::WakeUp(BodyHandle handle) {
    BodyRecord* body = FindBody(_parts->state, handle);
    if (body != nullptr && body->inWorld && body->type == BodyType::Dynamic) body->rigidBody->activate(true);
}

void PhysicsWorld::Sleep(BodyHandle handle) {
    BodyRecord* body = FindBody(_parts->state, handle);
    if (body == nullptr || body->type != BodyType::Dynamic) return;
    btRigidBody& rb = *body->rigidBody;
    // Velocities are cleared first so that the body does not carry on with its old motion when
    // something wakes it.
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.setActivationState(ISLAND_SLEEPING);
}

Vector3 PhysicsWorld::GetWorldCenterOfMass(BodyHandle handle) const {
    const BodyRecord* body = FindBody(_parts->state, handle);
    return body != nullptr ? ToVector(body->rigidBody->getCenterOfMassPosition()) : Vectors::Zero;
}

void PhysicsWorld::SetCenterOfMass(BodyHandle handle, const Vector3& localCenter) {
    PhysicsState& s = _parts->state;
    AssertUnlocked(s);
    BodyRecord* body = FindBody(s, handle);
    if (body == nullptr) return;
    // The point is given in the body's local space and replaces any earlier override. The rebuild
    // then brings the Bullet body in line with the record.
    body->comOverride = ToBt(localCenter);
    s.RebuildBody(handle.index);
}

void PhysicsWorld::ResetCenterOfMass(BodyHandle handle) {
    PhysicsState& s = _parts->state;
    AssertUnlocked(s);
    BodyRecord* body = FindBody(s, handle);
    // Without an override there is nothing to undo, so the rebuild is skipped.
    if (body == nullptr || !body->comOverride) return;
    body->comOverride.reset();
    s.RebuildBody(handle.index);
}

// ---- Colliders ---------------------------------------------------------------------------------

namespace {

// Creates the collider (on a hidden static body when standalone); set fills in its parameters.
template <typename SetParameters>
ColliderHandle CreateCollider(PhysicsState& s, const ColliderDesc& desc, ColliderShapeType type,
                              SetParameters&& set) {
    AssertUnlocked(s);
    const uint32_t slot = s.CreateCollider(desc, type);
    // UINT32_MAX means that no collider was made. It has to be caught before it is used as an
    // index, and the caller gets a null handle.
    if (slot == UINT32_MAX) return {};
    set(s.colliders.records[slot]);
    // Comes after set, because only then does the record hold its dimensions. The flag is true
    // here and for changes of size, points or scale, which alter the geometry; pose, layer,
    // trigger and enabled changes pass false.
    s.ColliderChanged(slot, true);
    return ColliderHandle{slot, s.colliders.records[slot].generation};
}

// Serves the setters that belong to one kind of shape, and makes the lock check for them. A handle
// of another kind stops debug builds; in release builds it gives null, so the setter does nothing.
ColliderRecord* FindShape(PhysicsState& s, ColliderHandle handle, ColliderShapeType type) {
    AssertUnlocked(s);
    ColliderRecord* c = FindCollider(s, handle);
    assert(c == nullptr || c->type == type);
    return c != nullptr && c->type == type ? c : nullptr;
}

}  // namespace

ColliderHandle PhysicsWorld::CreateBoxCollider(const ColliderDesc& desc, const Vector3& halfExtents) {
    return CreateCollider(_parts->state, desc, ColliderShapeType::Box,
                          [&](ColliderRecord& c) { c.halfExtents = ToBt(halfExtents); });
}

ColliderHandle PhysicsWorld::CreateSphereCollider(const ColliderDesc& desc, float radius) {
    return CreateCollider(_parts->state, desc, ColliderShapeType::Sphere,
                          [&](ColliderRecord& c) { c.radius = radius; });
}

ColliderHandle PhysicsWorld::CreateCapsuleCollider(const ColliderDesc& desc, float radius, float height,
                                                   CapsuleAxis axis) {
    return CreateCollider(_parts->state, desc, ColliderShapeType::Capsule, [&](ColliderRecord& c) {
        c.radius = radius;
        c.height = height;
        c.axis = axis;
    });
}

// The points are copied into the record, so the caller's span has to last only for this call.
ColliderHandle PhysicsWorld::CreateConvexHullCollider(const ColliderDesc& desc,
                                                      std::span<const Vector3> points) {
    return CreateCollider(_parts->state, desc, ColliderShapeType::ConvexHull,
                          [&](ColliderRecord& c) { c.points.assign(points.begin(), points.end()); });
}

// The collider starts without triangles; SetTriangleMesh supplies them later.
ColliderHandle PhysicsWorld::CreateMeshCollider(const ColliderDesc& desc) {
    return CreateCollider(_parts->state, desc, ColliderShapeType::TriangleMesh, [](ColliderRecord&) {});
}

void PhysicsWorld::DestroyCollider(ColliderHandle handle) {
    PhysicsState& s = _parts->state;
    AssertUnlocked(s);
    if (FindCollider(s, handle) != nullptr) s.DestroyCollider(handle.index);
}

bool PhysicsWorld::IsValid(ColliderHandle handle) const {
    return FindCollider(_parts->state, handle) != nullptr;
}

void PhysicsWorld::SetBoxHalfExtents(ColliderHandle handle, const Vector3& halfExtents) {
    PhysicsState& s = _parts->state;
    if (ColliderRecord* c = FindShape(s, handle, ColliderShapeType::Box)) {
        c->halfExtents = ToBt(halfExtents);
        s.ColliderChanged(handle.index, true);
    }
}

void PhysicsWorld::SetSphereRadius(ColliderHandle handle, float radius) {
    PhysicsState& s = _parts->state;
    if (ColliderRecord* c = FindShape(s, handle, ColliderShapeType::Sphere)) {
        c->radius = radius;
        s.ColliderChanged(handle.index, true);
    }
}

void PhysicsWorld::SetCapsule(ColliderHandle handle, float radius, float height, CapsuleAxis axis) {
    PhysicsState& s = _parts->state;
    if (ColliderRecord* c = FindShape(s, handle, ColliderShapeType::Capsule)) {
        c->radius = radius;
        c->height = height;
        c->axis = axis;
        // All three values are stored before the one notification, so the shape is never updated
        // from a mix of old and new dimensions.
        s.ColliderChanged(handle.index, true);
    }
}

void PhysicsWorld::SetConvexHull(ColliderHandle handle, std::span<const Vector3> points) {
    PhysicsState& s = _parts->state;
    if (ColliderRecord* c = FindShape(s, handle, ColliderShapeType::ConvexHull)) {
        c->points.assign(points.begin(), points.end());
        s.ColliderChanged(handle.index, true);
    }
}

void PhysicsWorld::SetTriangleMesh(ColliderHandle handle, std::span<const Vector3> positions,
                                   std::span<const uint32_t> indices) {
    PhysicsState& s = _parts->state;
    if (ColliderRecord* c = FindShape(s, handle, ColliderShapeType::TriangleMesh)) {
        c->points.assign(positions.begin(), positions.end());
        // Reads the copy stored in the record, so the positions have to be assigned first. The
        // triangles go into meshTriangles, and the change is reported only when both arrays match
        // each other.
        PhysicsShapes::FilterTriangles(c->points, indices, c->meshTriangles);
        s.ColliderChanged(handle.index, true);
    }
}

ColliderShapeType PhysicsWorld::GetShapeType(ColliderHandle handle) const {
    const ColliderRecord* c = FindCollider(_parts->state, handle);
    // Box is also the answer for a stale handle; IsValid tells the cases apart.
    return c != nullptr ? c->type : ColliderShapeType::Box;
}

bool PhysicsWorld::HasShape(ColliderHandle handle) const {
    const ColliderRecord* c = FindCollider(_parts->state, handle);
    // A valid collider can be without a shape, so this asks more than IsValid does.
    return c != nullptr && c->shape != nullptr;
}

void PhysicsWorld::SetColliderLocalPose(ColliderHandle handle, const Vector3& position,
                                        const Quaternion& rotation) {
    PhysicsState& s = _parts->state;
    AssertUnlocked(s);
    ColliderRecord* c = FindCollider(s, handle);
    if (c == nullptr) return;
    BodyRecord& body = s.bodies.records[c->body];
    // A standalone collider has no body to be local to, so the pose is a world pose and goes to
    // its hidden body. This path does not pass through ColliderChanged, so it raises the version
    // and wakes the neighbours at the old and the new place itself.
    if (body.implicit) {
        ++c->version;
        s.WakeAround(body);
        s.SetBodyPose(body, MakeTransform(position, rotation));
        s.WakeAround(body);
        return;
    }
    // On a real body the pose is relative to that body. The geometry stays the same, hence the
    // false flag.
    c->local = MakeTransform(position, rotation);
    s.ColliderChanged(handle.index, false);
}

void PhysicsWorld::SetColliderScale(ColliderHandle handle, const Vector3& scale) {
    PhysicsState& s = _parts->state;
    AssertUnlocked(s);
    ColliderRecord* c = FindCollider(s, handle);
    // The comparison is exact. Callers that push the same scale again and again pay nothing, but
    // the smallest difference updates the shape.
    if (c == nullptr || ToBt(scale) == c->scale) return;
    c->scale = ToBt(scale);
    s.ColliderChanged(handle.index, true);
}

void PhysicsWorld::SetColliderLayer(ColliderHandle handle, uint32_t layer) {
    PhysicsState& s = _parts->state;
    AssertUnlocked(s);
    assert(layer < kPhysicsLayerCount);
    ColliderRecord* c = FindCollider(s, handle);
    // Returning early on an equal value keeps repeated calls from disturbing the collider, as in
    // the trigger and enabled setters below.
    if (c == nullptr || c->layer == layer) return;
    c->layer = layer;
    s.ColliderChanged(handle.index, false);
}

uint32_t PhysicsWorld::GetColliderLayer(ColliderHandle handle) const {
    const ColliderRecord* c = FindCollider(_parts->state, handle);
    // Layer 0 is a real layer as well as the answer for a stale handle.
    return c != nullptr ? c->layer : 0;
}

void PhysicsWorld::SetColliderTrigger(ColliderHandle handle, bool isTrigger) {
    PhysicsState& s = _parts->state;
    AssertUnlocked(s);
    ColliderRecord* c = FindCollider(s, handle);
    if (c == nullptr || c->trigger == isTrigger) return;
    c->trigger = isTrigger;
    s.ColliderChanged(handle.index, false);
}

bool PhysicsWorld::IsColliderTrigger(ColliderHandle handle) const {
    const ColliderRecord* c = FindCollider(_parts->state, handle);
    return c != nullptr && c->trigger;
}

void PhysicsWorld::SetColliderEnabled(ColliderHandle handle, bool enabled) {
    PhysicsState& s = _parts->state;
    AssertUnlocked(s);
    ColliderRecord* c = FindCollider(s, handle);
    if (c == nullptr || c->enabled == enabled) return;
    c->enabled = enabled;
    s.ColliderChanged(handle.index, false);
}

bool PhysicsWorld::IsColliderEnabled(ColliderHandle handle) const {
    const ColliderRecord* c = FindCollider(_parts->state, handle);
    return c != nullptr && c->enabled;
}

void PhysicsWorld::SetColliderUserData(ColliderHandle handle, uint64_t userData) {
    // The world only carries this value for its owner, so it can change without touching the shape
    // or waking anything. PhysicsSystem resolves it back to a Collider component.
    if (ColliderRecord* c = FindCollider(_parts->state, handle)) c->userData = userData;
}

uint64_t PhysicsWorld::GetColliderUserData(ColliderHandle handle) const {
    const ColliderRecord* c = FindCollider(_parts->state, handle);
    return c != nullptr ? c->userData : 0;
}

BodyHandle PhysicsWorld::GetColliderBody(ColliderHandle handle) const {
    PhysicsState& s = _parts->state;
    const ColliderRecord* c = FindCollider(s, handle);
    // The hidden body of a standalone collider is not handed out; the caller sees a null handle,
    // meaning that no body is attached.
    if (c == nullptr || s.bodies.records[c->body].implicit) return {};
    return BodyHandle{c->body, s.bodies.records[c->body].generation};
}

Vector3 PhysicsWorld::GetColliderWorldPosition(ColliderHandle handle) const {
    const ColliderRecord* c = FindCollider(_parts->state, handle);
    return c != nullptr ? ToVector(_parts->state.ColliderWorldTransform(*c).getOrigin()) : Vectors::Zero;
}

Quaternion PhysicsWorld::GetColliderWorldRotation(ColliderHandle handle) const {
    const ColliderRecord* c = FindCollider(_parts->state, handle);
    return c != nullptr ? ToQuaternion(_parts->state.ColliderWorldTransform(*c).getRotation())
                        : Quaternions::Identity;
}

// ---- Joints ------------------------------------------------------------------------------------

namespace {

JointHandle CreateJoint(PhysicsState& s, BodyHandle a, BodyHandle b, bool fixed, const Vector3& worldAnchor,
                        float breakForce) {
    AssertUnlocked(s);
    // A null b is allowed and leaves the second side without a body, but a b that was once valid
    // and is now stale fails rather than being taken as null. Joining a body to itself is refused
    // too. A null handle is returned in these cases.
    if (FindBody(s, a) == nullptr || (!b.IsNull() && FindBody(s, b) == nullptr) || a == b) return {};
    const std::optional<uint32_t> bodyB = b.IsNull() ? std::nullopt : std::optional<uint32_t>(b.index);
    const uint32_t slot = s.CreateJoint(a.index, bodyB, fixed, ToBt(worldAnchor), breakForce);
    return JointHandle{slot, s.joints.records[slot].generation};
}

}  // namespace

JointHandle PhysicsWorld::CreateBallJoint(BodyHandle a, BodyHandle b, const Vector3& worldAnchor,
                                          float breakForce) {
    return CreateJoint(_parts->state, a, b, false, worldAnchor, breakForce);
}

JointHandle PhysicsWorld::CreateFixedJoint(BodyHandle a, BodyHandle b, float breakForce) {
    // A fixed joint takes no anchor from its caller, so zero is passed in that place.
    return CreateJoint(_parts->state, a, b, true, Vectors::Zero, breakForce);
}

void PhysicsWorld::DestroyJoint(JointHandle handle) {
    PhysicsState& s = _parts->state;
    AssertUnlocked(s);
    if (s.joints.Find(handle.index, handle.generation) == nullptr) return;
    // RemoveJoint works from the record, so the slot may be freed only afterwards. Once it is
    // freed the handle is stale, and a second call returns above.
    s.RemoveJoint(handle.index);
    s.joints.Free(handle.index);
}

bool PhysicsWorld::IsValid(JointHandle handle) const {
    return _parts->state.joints.Find(handle.index, handle.generation) != nullptr;
}

bool PhysicsWorld::IsJointBroken(JointHandle handle) const {
    const JointRecord* joint = _parts->state.joints.Find(handle.index, handle.generation);
    // Breaking does not free the record: a broken joint stays valid and answers true here until
    // DestroyJoint is called. A stale handle gives false.
    return joint != nullptr && joint->broken;
}

void PhysicsWorld::SetJointBreakForce(JointHandle handle, float breakForce) {
    if (JointRecord* joint = _parts->state.joints.Find(handle.index, handle.generation)) {
        // Only the record changes; the joint is not created anew, and a joint that has already
        // broken stays broken.
        joint->breakForce = breakForce;
    }
}

// ---- Queries -----------------------------------------------------------------------------------

namespace {

// Copies as many hits as fit and drops the rest: 5 hits into room for 3 return 3, the first ones
// in the query's order. A result equal to out.size() can therefore mean that there were more.
template <typename Hit>
size_t CopyOut(std::span<const Hit> hits, std::span<Hit> out) {
    const size_t count = std::min(hits.size(), out.size());
    std::copy_n(hits.begin(), count, out.begin());
    return count;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction,
                                                float maxDistance, QueryFilter filter) const {
    return _parts->queries.Raycast(origin, direction, maxDistance, filter);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, QueryFilter filter) const {
    const auto hits = _parts->queries.RaycastAll(origin, direction, maxDistance, filter);
    // The query returns a view of storage that it owns itself, so the hits are copied into a
    // vector that the caller can keep. The overlap queries below do the same.
    return {hits.begin(), hits.end()};
}

size_t PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                std::span<RaycastHit> out, QueryFilter filter) const {
    // This form fills the caller's buffer, so a buffer reused from frame to frame avoids a new
    // vector for each query.
    return CopyOut(_parts->queries.RaycastAll(origin, direction, maxDistance, filter), out);
}

std::vector<OverlapHit> PhysicsWorld::OverlapSphere(const Vector3& centre, float radius,
                                                    QueryFilter filter) const {
    const auto hits = _parts->queries.OverlapSphere(centre, radius, filter);
    return {hits.begin(), hits.end()};
}

size_t PhysicsWorld::OverlapSphere(const Vector3& centre, float radius, std::span<OverlapHit> out,
                                   QueryFilter filter) const {
    return CopyOut(_parts->queries.OverlapSphere(centre, radius, filter), out);
}

std::vector<OverlapHit> PhysicsWorld::OverlapBox(const Vector3& centre, const Vector3& halfExtents,
                                                 const Quaternion& rotation, QueryFilter filter) const {
    const auto hits = _parts->queries.OverlapBox(centre, halfExtents, rotation, filter);
    return {hits.begin(), hits.end()};
}

size_t PhysicsWorld::OverlapBox(const Vector3& centre, const Vector3& halfExtents, const Quaternion& rotation,
                                std::span<OverlapHit> out, QueryFilter filter) const {
    return CopyOut(_parts->queries.OverlapBox(centre, halfExtents, rotation, filter), out);
}

std::vector<OverlapHit> PhysicsWorld::OverlapCapsule(const Vector3& point0, const Vector3& point1,
                                                     float radius, QueryFilter filter) const {
    const auto hits = _parts->queries.OverlapCapsule(point0, point1, radius, filter);
    return {hits.begin(), hits.end()};
}

size_t PhysicsWorld::OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                    std::span<OverlapHit> out, QueryFilter filter) const {
    // An empty out gives 0 even when the capsule touches something, because the count is capped by
    // the room available. A yes or no test needs room for at least one hit.
    return CopyOut(_parts->queries.OverlapCapsule(point0, point1, radius, filter), out);
}

}  // namespace engine
