/*
 * Answers scene queries by running them on the physics world and turning the results back into
 * collider components. Each query first goes through Ready, which brings the world up to date with
 * moved transforms, and then drops hits whose user data no longer leads to a collider. The layer
 * and gravity settings skip that step and go straight to the world. Without a physics system
 * queries come back empty and setters do nothing.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

namespace {

// Returns null when there is no system, which callers must check. During a step the transforms are
// not pushed, so a query made then sees the world as the step has it.
PhysicsSystem* Ready() {
    PhysicsSystem* system = PhysicsSystem::Instance();
    if (system && !system->World().IsStepping()) system->SyncTransforms();
    return system;
}

// Empty when the user data resolves to no collider, so the collider in a returned Hit is never
// null.
std::optional<Hit> ToHit(const RaycastHit& h) {
    Collider* c = PhysicsSystem::ColliderFromUserData(h.userData);
    if (!c) return std::nullopt;
    return Hit{c, h.point, h.normal, h.distance};
}

std::vector<Collider*> ToColliders(const std::vector<OverlapHit>& hits) {
    std::vector<Collider*> result;
    // An upper bound: hits that resolve to no collider are skipped, so the result may be shorter.
    result.reserve(hits.size());
    for (const OverlapHit& h : hits)
        if (Collider* c = PhysicsSystem::ColliderFromUserData(h.userData)) result.push_back(c);
    return result;
}

// Scratch results of the buffer-filling forms; grows to the largest buffer asked for, once.
std::span<OverlapHit> Scratch(size_t n) {
    // Shared by the buffer forms, so a returned span must be used up before the next call, which
    // may overwrite or reallocate it. Asking for 8 after 32 keeps all 32 and returns the first 8.
    static std::vector<OverlapHit> scratch;
    if (scratch.size() < n) scratch.resize(n);
    return {scratch.data(), n};
}

// Packs the resolved colliders at the front of out: 5 hits with one unresolved fill entries 0 to 3
// and return 4, leaving the rest untouched. out must be at least as long as hits.
size_t ToColliders(std::span<const OverlapHit> hits, std::span<Collider*> out) {
    size_t written = 0;
    for (const OverlapHit& h : hits)
        if (Collider* c = PhysicsSystem::ColliderFromUserData(h.userData)) out[written++] = c;
    return written;
}

}  // namespace

std::optional<Hit> Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                    uint32_t layerMask, bool includeTriggers) {
    PhysicsSystem* s = Ready();
    if (!s) return std::nullopt;
    auto hit = s->World().Raycast(origin, direction, maxDistance, {layerMask, includeTriggers});
    return hit ? ToHit(*hit) : std::nullopt;
}

std::vector<Hit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                     uint32_t layerMask, bool includeTriggers) {
    std::vector<Hit> result;
    PhysicsSystem* s = Ready();
    if (!s) return result;
    for (const RaycastHit& h :
         s->World().RaycastAll(origin, direction, maxDistance, {layerMask, includeTriggers}))
        if (auto hit = ToHit(h)) result.push_back(*hit);
    return result;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& c, float r, uint32_t mask, bool triggers) {
    PhysicsSystem* s = Ready();
    return s ? ToColliders(s->World().OverlapSphere(c, r, {mask, triggers})) : std::vector<Collider*>{};
}

size_t Physics::OverlapSphere(const Vector3& c, float r, std::span<Collider*> out, uint32_t mask,
                              bool triggers) {
    PhysicsSystem* s = Ready();
    // An empty buffer ends the query here, though Ready has already pushed the transforms.
    if (!s || out.empty()) return 0;
    std::span<OverlapHit> hits = Scratch(out.size());
    const size_t n = s->World().OverlapSphere(c, r, hits, {mask, triggers});
    // Only the first n entries belong to this query; those after them may be left from an earlier
    // one.
    return ToColliders(hits.first(n), out);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& c, const Vector3& e, const Quaternion& q,
                                           uint32_t mask, bool triggers) {
    PhysicsSystem* s = Ready();
    return s ? ToColliders(s->World().OverlapBox(c, e, q, {mask, triggers})) : std::vector<Collider*>{};
}

size_t Physics::OverlapBox(const Vector3& c, const Vector3& e, const Quaternion& q, std::span<Collider*> out,
                           uint32_t mask, bool triggers) {
    PhysicsSystem* s = Ready();
    if (!s || out.empty()) return 0;
    std::span<OverlapHit> hits = Scratch(out.size());
    const size_t n = s->World().OverlapBox(c, e, q, hits, {mask, triggers});
    return ToColliders(hits.first(n), out);
}

std::vector<Collider*> Physics::OverlapCapsule(const Vector3& p0, const Vector3& p1, float r, uint32_t mask,
                                               bool triggers) {
    PhysicsSystem* s = Ready();
    return s ? ToColliders(s->World().OverlapCapsule(p0, p1, r, {mask, triggers})) : std::vector<Collider*>{};
}

size_t Physics::OverlapCapsule(const Vector3& p0, const Vector3& p1, float r, std::span<Collider*> out,
                               uint32_t mask, bool triggers) {
    PhysicsSystem* s = Ready();
    if (!s || out.empty()) return 0;
    std::span<OverlapHit> hits = Scratch(out.size());
    const size_t n = s->World().OverlapCapsule(p0, p1, r, hits, {mask, triggers});
    return ToColliders(hits.first(n), out);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    // The world stores whether two layers collide, the opposite of ignore, hence the negation here
    // and in the getter.
    if (PhysicsSystem* s = PhysicsSystem::Instance())
        s->World().SetLayerCollision(uint32_t(a), uint32_t(b), !ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    PhysicsSystem* s = PhysicsSystem::Instance();
    // With no system the answer is false, meaning the pair is not ignored.
    return s && !s->World().GetLayerCollision(uint32_t(a), uint32_t(b));
}

void Physics::SetGravity(const Vector3& g) {
    if (PhysicsSystem* s = PhysicsSystem::Instance()) s->World().SetGravity(g);
}

Vector3 Physics::Gravity() {
    PhysicsSystem* s = PhysicsSystem::Instance();
    // The fallback is a fixed value: gravity set while there is no system is not kept, so it does
    // not show up here.
    return s ? s->World().GetGravity() : Vector3(0.0f, -9.81f, 0.0f);
}

}  // namespace engine
