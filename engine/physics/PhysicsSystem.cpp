/*
 * Runs the fixed step that ties scene components to the physics world. Components sit in one of
 * three registries. A step pushes moved transforms in, lets joints be created, steps the world and
 * writes the poses back, and only then calls game code with contacts and joint breaks. Handlers
 * may destroy components, so dispatch looks both colliders up again between the two sides of a
 * contact. The transform change epoch records what the world has already seen, and both the step
 * and SyncTransforms update it.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
PhysicsSystem* gInstance = nullptr;
}  // namespace

template <class T>
void PhysicsSystem::Add(std::vector<T*>& list, T& item) {
    item._registryIndex = list.size();
    list.push_back(&item);
}

// Fills the gap with the last item, so the registry order is not kept: removing B from [A, B, C]
// moves C into slot 1, sets its index to 1 and drops the tail.
template <class T>
void PhysicsSystem::Remove(std::vector<T*>& list, T& item) {
    const size_t i = item._registryIndex;
    assert(i < list.size() && list[i] == &item);
    list[i] = list.back();
    list[i]->_registryIndex = i;
    list.pop_back();
}

PhysicsSystem::PhysicsSystem() { gInstance = this; }

// A newer system may have taken over the global by now, and it must keep its place.
PhysicsSystem::~PhysicsSystem() {
    if (gInstance == this) gInstance = nullptr;
}

PhysicsSystem* PhysicsSystem::Instance() { return gInstance; }

void PhysicsSystem::Register(Collider& collider) { Add(_colliders, collider); }
void PhysicsSystem::Unregister(Collider& collider) { Remove(_colliders, collider); }
void PhysicsSystem::Register(Rigidbody& body) { Add(_bodies, body); }
void PhysicsSystem::Unregister(Rigidbody& body) { Remove(_bodies, body); }
// Unlike the other kinds, a joint may be registered twice. A second entry would break the one
// index that each item stores, hence the search first.
void PhysicsSystem::Register(Joint& joint) {
    if (std::find(_joints.begin(), _joints.end(), &joint) == _joints.end()) Add(_joints, joint);
}
void PhysicsSystem::Unregister(Joint& joint) {
    // An unregistered joint may hold an index that now belongs to another joint, so the slot's
    // pointer is compared as well.
    if (joint._registryIndex < _joints.size() && _joints[joint._registryIndex] == &joint)
        Remove(_joints, joint);
}

// The low 32 bits go to Resolve first and the high 32 bits second: 0x0000000200000005 becomes
// Resolve(5, 2). An object that is not a Collider also gives null.
Collider* PhysicsSystem::ColliderFromUserData(uint64_t userData) {
    Object* o =
        Object::Resolve(static_cast<uint32_t>(userData & 0xffffffffu), static_cast<uint32_t>(userData >> 32));
    return dynamic_cast<Collider*>(o);
}

void PhysicsSystem::SyncTransforms() {
    // Nothing moved since the last sync (queries call this often): the world is up to date.
    if (Transform::ChangeEpoch() == _syncedEpoch) return;
    for (Rigidbody* body : _bodies) body->Sync();
    for (Collider* collider : _colliders) collider->Sync(_world);
    // Read after the loops, so epoch changes made during the sync count as seen.
    _syncedEpoch = Transform::ChangeEpoch();
}

void PhysicsSystem::OnFixedStep(float dt) {
    SyncTransforms();
    for (Joint* joint : _joints) joint->TryCreate();
    _world.Step(dt);
    for (Rigidbody* body : _bodies) body->WriteBack();
    // The poses just written come from the world: nothing to push back.
    _syncedEpoch = Transform::ChangeEpoch();
    // Handlers run after the epoch is stored, so transforms they move are pushed by the next sync.
    DispatchEvents();
    DispatchJointBreaks();
}

void PhysicsSystem::DispatchJointBreaks() {
    for (const JointBreakEvent& e : _world.JointBreakEvents()) {
        Joint* broken = nullptr;
        for (Joint* j : _joints)
            if (j->Handle() == e.joint) broken = j;
        if (!broken) continue;
        // The handler may destroy the joint itself; the Ref then gives null and Destroy is not
        // called again.
        Ref<Joint> ref(broken);
        broken->GetGameObject().SendJointBreak(e.force);
        if (Joint* j = ref.Get()) Destroy(j);
    }
}

namespace {
// Tells the collider's object, and its body's object when that is another one.
template <class F>
void Notify(Collider& self, F&& send) {
    GameObject& own = self.GetGameObject();
    send(own);
    if (Rigidbody* body = self.AttachedRigidbody(); body && &body->GetGameObject() != &own)
        send(body->GetGameObject());
}
}  // namespace

void PhysicsSystem::DispatchEvents() {
    for (const ContactEvent& e : _world.ContactEvents()) {
        // Handlers may destroy colliders: resolve both sides again for every event.
        Collider* a = ColliderFromUserData(e.userDataA);
        Collider* b = ColliderFromUserData(e.userDataB);
        if (!a || !b || a->IsDestroying() || b->IsDestroying()) continue;
        if (e.isTrigger) {
            // Notify can send twice, and the first handler may destroy the other collider before
            // the second send.
            Ref<Collider> refB(b);
            Notify(*a, [&](GameObject& go) {
                if (Collider* other = refB.Get()) go.SendTrigger(e.phase, *other);
            });
            a = ColliderFromUserData(e.userDataA);
            b = refB.Get();
            if (!a || !b) continue;
            Ref<Collider> refA(a);
            Notify(*b, [&](GameObject& go) {
                if (Collider* other = refA.Get()) go.SendTrigger(e.phase, *other);
            });
            continue;
        }
        // The event's normal points from B towards A, so A gets it unchanged and B gets it
        // negated.
        Collision toA{b, &b->GetGameObject(), static_cast<int>(e.layerB), e.point, e.normal, e.relativeSpeed};
        Notify(*a, [&](GameObject& go) { go.SendCollision(e.phase, toA); });
        a = ColliderFromUserData(e.userDataA);
        b = ColliderFromUserData(e.userDataB);
        if (!a || !b) continue;
        Collision toB{a,       &a->GetGameObject(), static_cast<int>(e.layerA),
                      e.point, -e.normal,           e.relativeSpeed};
        Notify(*b, [&](GameObject& go) { go.SendCollision(e.phase, toB); });
    }
}

}  // namespace engine
