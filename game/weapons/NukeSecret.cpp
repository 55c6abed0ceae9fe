/*
 * Flies an interceptor after a moving object and ends it in one blast. OnSpawn aims and counts it,
 * FixedUpdate reads the target's position anew in each step, and a contact, a lost target or the
 * timer leads to MissileBlast and RemoveObject. The damage values are not set at launch, so they
 * stay as the template gave them. _inFlight ties each count in AliveMissiles to one release in
 * LeaveFlight.
 */
#include "game/weapons/NukeSecret.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "game/core/GameController.h"

namespace game {

using namespace engine;

void NukeSecret::Awake() {
    WeaponBase::Awake();
    if (!_rb) _rb = GetComponent<Rigidbody>();
    if (!_trail) _trail = GetGameObject().GetComponentInChildren<TrailRenderer>(true);
}

void NukeSecret::OnDisable() {
    // Covers exits without a blast; after MissileBlast the flag is already cleared and this does
    // nothing.
    LeaveFlight();
    WeaponBase::OnDisable();
}

void NukeSecret::OnSpawn(const Vector3& pos, const Ref<GameObject>& target) {
    Transform& t = GetTransform();
    t.SetPosition(pos);
    // LookAt needs the new position, so it follows SetPosition.
    if (GameObject* aim = target.Get()) t.LookAt(aim->GetTransform().Position());
    if (TrailRenderer* trail = _trail.Get()) trail->Clear();
    const float distance = glm::length(pos);
    _rotateSpeed = distance > 0.0f ? 80.0f / distance : 80.0f;
    if (!_inFlight) {
        _inFlight = true;
        ++AliveMissiles;
    }
    _alive = kFlightTime;
    _target = target;
    _destroyed = false;
    if (Rigidbody* rb = _rb.Get()) {
        rb->SetVelocity(Vector3(0.0f));
        rb->SetAngularVelocity(Vector3(0.0f));
    }
}

void NukeSecret::FixedUpdate() {
    if (_destroyed || !_inFlight) return;
    GameObject* target = _target.Get();
    // The target is checked before its transform is used; a missing one, or one being destroyed,
    // sets off the blast where the interceptor is.
    if (!target || target->IsDestroying()) {
        ApplyDamage(1, false);
        return;
    }
    Transform& t = GetTransform();
    const Vector3 toTarget = target->GetTransform().Position() - t.Position();
    if (glm::dot(toTarget, toTarget) > 1e-12f)
        t.SetRotation(RotateTowards(t.Rotation(), LookRotation(glm::normalize(toTarget)), _rotateSpeed));
    if (Rigidbody* rb = _rb.Get()) rb->SetVelocity(t.Forward() * _moveSpeed);
    _alive -= Time::DeltaTime();
    if (_alive < 0.0f) ApplyDamage(1, false);
}

void NukeSecret::OnCollisionEnter(const Collision& collision) {
    if (_destroyed || !_inFlight) return;
    if (collision.layer == GameController::_shieldLayer) {
        MissileBlast();
        RemoveObject();
        return;
    }
    ApplyDamage(collision.layer, false);
}

void NukeSecret::ApplyDamage(int objectLayer, bool) {
    if (_destroyed || !_inFlight) return;
    const Vector3 position = GetTransform().Position();
    MissileBlast();
    // MissileBlast has already set _destroyed here, so DamageArea cannot start a second blast
    // through this method.
    DamageArea(position, 0.5f * _damageIntensity, 3.0f * _damageRange, true, HitShield(objectLayer), false);
    RemoveObject();
}

void NukeSecret::MissileBlast() {
    LeaveFlight();
    _destroyed = true;
    if (_selfDestruct) {
        const Vector3 position = GetTransform().Position();
        if (GameObject* blast = Instantiate(*_selfDestruct, position)) {
            Transform& bt = blast->GetTransform();
            bt.LookAt(Vector3(0.0f));
            // An intensity of 2 gives a scale of 1, the effect's built size.
            bt.SetLocalScale(Vector3(0.5f * _damageIntensity));
        }
    }
    if (GameController::Control && _explosionSound)
        GameController::Control->PlaySound(_explosionSound, false);
}

void NukeSecret::LeaveFlight() {
    if (!_inFlight) return;
    _inFlight = false;
    --AliveMissiles;
}

}  // namespace game
