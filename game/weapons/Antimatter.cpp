/*
 * Steers a charge along a curve to its aim point, then turns the first contact into a small blast
 * followed by a delayed large one. _destroyed here means landed: it switches FixedUpdate from
 * steering to the countdown, and _detonated then stops both. Control runs from OnCollisionEnter
 * through ApplyDamage to the countdown, whose end calls Detonate.
 */
#include "game/weapons/Antimatter.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/core/GameController.h"

namespace game {

using namespace engine;

void Antimatter::Awake() {
    WeaponBase::Awake();
    if (!_rb) _rb = GetComponent<Rigidbody>();
    if (!_trail) _trail = GetGameObject().GetComponentInChildren<TrailRenderer>(true);
}

void Antimatter::OnEnable() {
    WeaponBase::OnEnable();
    SubscribePlanetReset();
}

void Antimatter::OnDisable() {
    UnsubscribePlanetReset();
    WeaponBase::OnDisable();
}

void Antimatter::OnSpawn(const Vector3& hitPos, WeaponList&) {
    if (TrailRenderer* trail = _trail.Get()) trail->Clear();
    _hitPos = hitPos;
    if (Rigidbody* rb = _rb.Get()) {
        // Steering rewrites the rotation and linear velocity but leaves the angular velocity
        // alone, so leftover spin would keep disturbing the heading.
        rb->SetVelocity(Vector3(0.0f));
        rb->SetAngularVelocity(Vector3(0.0f));
    }
    GetTransform().SetRotation(Random::Instance().Rotation());
}

void Antimatter::FixedUpdate() {
    if (_detonated) return;
    // _waitToBlow starts to fall on the first physics step after landing, so the object has to
    // stay active while hidden.
    if (_destroyed) {
        _waitToBlow -= Time::FixedDeltaTime();
        if (_waitToBlow <= 0.0f) Detonate();
        return;
    }
    Transform& t = GetTransform();
    const Vector3 toTarget = _hitPos - t.Position();
    // Normalizing a zero vector would give an invalid rotation, so within about 1e-6 of the aim
    // point the heading is kept.
    if (glm::dot(toTarget, toTarget) > 1e-12f)
        t.SetRotation(RotateTowards(t.Rotation(), LookRotation(glm::normalize(toTarget)), _rotateSpeed));
    // This unit vector also moves the aim point: with the aim 1.5 straight ahead, it ends this
    // step 2.5 from the position measured above.
    const Vector3 forward = t.Forward();
    if (Rigidbody* rb = _rb.Get()) rb->SetVelocity(forward * _moveSpeed);
    // Close to the aim point the aim runs ahead, so the charge flies on until it hits something.
    if (glm::length(toTarget) < kOvershootDistance) _hitPos += forward;
}

void Antimatter::OnCollisionEnter(const Collision& collision) {
    if (_destroyed) return;
    // Stored here because ApplyDamage receives only the layer.
    if (collision.layer == GameController::_shieldLayer) _shield = collision.gameObject;
    ApplyDamage(collision.layer);
}

void Antimatter::ApplyDamage(int layer) {
    if (_destroyed) return;
    _destroyed = true;
    // The landing blast reaches a third of _damageRange, so a range of 6 gives 2.
    DamageArea(GetTransform().Position(), _damageIntensity, _damageRange / 3.0f, true, HitShield(layer),
               false);
    if (Collider* collider = GetComponent<Collider>()) collider->SetEnabled(false);
    if (MeshRenderer* renderer = GetGameObject().GetComponentInChildren<MeshRenderer>())
        renderer->SetEnabled(false);
    if (Rigidbody* rb = _rb.Get()) {
        rb->SetVelocity(Vector3(0.0f));
        rb->SetAngularVelocity(Vector3(0.0f));
        // Nothing moves a landed charge: it burns where it touched down.
        rb->SetKinematic(true);
    }
    if (ParticleSystem* burning = _antimatterParticles.Get()) burning->Play();
    if (GameController::Control && _explosionSound)
        GameController::Control->PlaySound(_explosionSound, false);
}

void Antimatter::Detonate() {
    // Set first, so a physics step that still reaches this object after RemoveObject cannot
    // detonate it again.
    _detonated = true;
    const Vector3 position = GetTransform().Position();
    if (GameObject* effect = _impactEffect.Get()) Instantiate(*effect, position, Quaternions::Identity);
    if (GameController::Control && _explosionSound2)
        GameController::Control->PlaySound(_explosionSound2, false);
    // Passes false where the landing blast passes HitShield, so having landed on a shield does not
    // by itself mute this blast.
    DamageArea(position, kDetonationIntensity, kDetonationRange, true, false, true);
    // Seam: when _shield is set, the shields show a hit of kShieldImpactSize at position on it.
    RemoveObject();
}

}  // namespace game
