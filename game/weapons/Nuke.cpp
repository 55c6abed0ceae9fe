/*
 * Steers a pooled missile in fixed steps from launch to a single blast. OnSpawn resets the flight
 * state and counts the missile; FixedUpdate turns it, drives it and runs down its timer; a contact
 * or an expired timer ends in MissileBlast, which leaves flight before damage is dealt. _inFlight
 * and _destroyed together block later steps and contacts, and _inFlight also keeps AliveMissiles
 * balanced, because LeaveFlight acts only while it is set.
 */
#include "game/weapons/Nuke.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "game/core/GameController.h"
#include "game/core/ParticlePooler.h"

namespace game {

using namespace engine;

void Nuke::Awake() {
    WeaponBase::Awake();
    if (!_rb) _rb = GetComponent<Rigidbody>();
    if (!_trail) _trail = GetGameObject().GetComponentInChildren<TrailRenderer>(true);
}

void Nuke::OnEnable() {
    WeaponBase::OnEnable();
    SubscribePlanetReset();
}

void Nuke::OnDisable() {
    // Every way out of flight ends here: the return to the pool and destruction both disable.
    LeaveFlight();
    UnsubscribePlanetReset();
    WeaponBase::OnDisable();
}

void Nuke::OnSpawn(const Vector3& pos, const Vector3& hitPoint, const Ref<GameObject>& explosionEffect,
                   float damageIntensity, float damageRange) {
    Transform& t = GetTransform();
    t.SetPosition(pos);
    // Cleared after the move; otherwise the trail would stretch from the place where the missile
    // last flew to the new start.
    if (TrailRenderer* trail = _trail.Get()) trail->Clear();
    const float distance = glm::length(pos);
    // Distance is measured from the world origin: a launch 16 units out turns 5 degrees per step,
    // one 40 units out only 2. The zero case avoids the division.
    _rotateSpeed = distance > 0.0f ? 80.0f / distance : 80.0f;
    // A missile relaunched while still in flight is already counted.
    if (!_inFlight) {
        _inFlight = true;
        ++AliveMissiles;
    }
    _alive = kFlightTime;
    _hitPoint = hitPoint;
    _hitPos = hitPoint;
    _impactEffect = explosionEffect;
    _damageIntensity = damageIntensity;
    _damageRange = damageRange;
    _destroyed = false;
    if (Rigidbody* rb = _rb.Get()) {
        rb->SetVelocity(Vector3(0.0f));
        rb->SetAngularVelocity(Vector3(0.0f));
    }
}

void Nuke::FixedUpdate() {
    if (_destroyed || !_inFlight) return;
    Transform& t = GetTransform();
    const Vector3 position = t.Position();
    const Vector3 toTarget = _hitPoint - position;
    // Normalising a near-zero vector would give no usable direction, so the missile keeps its
    // rotation at the target.
    if (glm::dot(toTarget, toTarget) > 1e-12f)
        t.SetRotation(RotateTowards(t.Rotation(), LookRotation(glm::normalize(toTarget)), _rotateSpeed));
    if (Rigidbody* rb = _rb.Get()) rb->SetVelocity(t.Forward() * _moveSpeed);
    // The first step still sees the launch point; from then on a missile that reached its aim
    // point without touching anything dives at the planet's centre.
    if (_alive < kFlightTime && glm::length(toTarget) < kRetargetDistance) _hitPoint = Vector3(0.0f);
    _alive -= Time::DeltaTime();
    if (_alive < 0.0f) ApplyDamage(1, true);
}

void Nuke::OnCollisionEnter(const Collision& collision) {
    if (_destroyed || !_inFlight) return;
    if (collision.layer == GameController::_shieldLayer) {
        // The shield shows the hit itself; the missile only bursts on it.
        MissileBlast(false);
        RemoveObject();
        return;
    }
    ApplyDamage(collision.layer, false);
}

void Nuke::ApplyDamage(int layer, bool selfDestruct) {
    if (_destroyed || !_inFlight) return;
    const Vector3 position = GetTransform().Position();
    // Sets _destroyed and clears _inFlight first, so a call that comes back here during DamageArea
    // returns at the top.
    MissileBlast(selfDestruct);
    DamageArea(position, 0.5f * _damageIntensity, 3.0f * _damageRange, false, HitShield(layer), false);
    RemoveObject();
}

void Nuke::MissileBlast(bool selfDestruct) {
    LeaveFlight();
    _destroyed = true;
    const Transform& t = GetTransform();
    if (selfDestruct) {
        if (_selfDestruct) Instantiate(*_selfDestruct, t.Position(), t.Rotation());
    } else if (ParticlePooler::Control) {
        ParticlePooler::Control->SpawnParticles(t.Position(), t.Rotation(), _damageIntensity);
    }
    if (GameController::Control && _explosionSound)
        GameController::Control->PlaySound(_explosionSound, false);
}

void Nuke::LeaveFlight() {
    if (!_inFlight) return;
    _inFlight = false;
    --AliveMissiles;
}

}  // namespace game
