/*
 * Flies a reused slug from launch to a single blast. OnSpawn rearms and pushes it, the first
 * contact runs ApplyDamage, and Unspawn hands it back, with the base class's flags keeping
 * repeated contacts harmless.
 */
#include "game/weapons/RailgunProjectile.h"

#include "engine/core/GameObject.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameController.h"

namespace game {

using namespace engine;

void RailgunProjectile::OnEnable() {
    WeaponBase::OnEnable();
    SubscribePlanetReset();
}

void RailgunProjectile::OnDisable() {
    UnsubscribePlanetReset();
    WeaponBase::OnDisable();
}

void RailgunProjectile::OnSpawn(const Vector3& hitPos, float, const Ref<ParticleSystem>& particles) {
    _particles = particles;
    _destroyed = false;
    _hitPos = hitPos;
    Rigidbody* body = _rb.Get();
    if (body) {
        // A reused body may still carry motion from its last flight, which would add to the new
        // push and bend the path.
        body->SetVelocity(Vectors::Zero);
        body->SetAngularVelocity(Vectors::Zero);
    }
    // Turn first: the push below follows the forward axis.
    GetTransform().LookAt(hitPos);
    if (body) body->AddForce(kLaunchForce * GetTransform().Forward());
}

void RailgunProjectile::OnCollisionEnter(const Collision& collision) {
    if (_destroyed) return;
    ApplyDamage(collision.layer, collision.point);
}

void RailgunProjectile::ApplyDamage(int layer, const Vector3& point) {
    // Several physics steps of one frame may each report a contact: only the first one blasts.
    if (!BeginDetonation()) return;
    // With the base defaults this is strength 2.5 and radius 15.
    DamageArea(point, 0.5f * _damageIntensity, 1.5f * _damageRange, false, HitShield(layer), false);
    if (ParticleSystem* particles = _particles.Get()) {
        particles->GetTransform().SetPosition(point);
        particles->Play();
    }
    if (GameController::Control && _explosionSound)
        GameController::Control->PlaySound(_explosionSound, false);
    Unspawn();
}

}  // namespace game
