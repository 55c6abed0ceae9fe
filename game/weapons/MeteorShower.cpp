/*
 * Aims a pooled meteor at a hit point, pulls it towards the world origin while it flies and turns
 * its first contact into one blast. OnSpawn resets the state left by the previous flight,
 * FixedUpdate adds the pull or takes the meteor back, and OnCollisionEnter stores the contact
 * point that ApplyDamage uses for the particles.
 */
#include "game/weapons/MeteorShower.h"

#include "engine/core/GameObject.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameController.h"
#include "game/planet/PlanetController.h"

namespace game {

using namespace engine;

void MeteorShower::OnSpawn(const Vector3& hitPos, float intensity, const Ref<ParticleSystem>& particles) {
    _particles = particles;
    _destroyed = false;
    _hitPos = hitPos;
    Random& random = Random::Instance();
    // Draws from a third to five thirds of the previous speed: 3 gives 1 to 5. The result replaces
    // _speed, so a reused meteor centres its next draw on it.
    _speed = random.Range(_speed - _speed / 1.5f, _speed + _speed / 1.5f);
    GetTransform().SetLocalScale(Vector3(intensity * random.Range(0.1f, 0.3f)));
    _damageIntensity = intensity;
    _damageRange = intensity;

    const Vector3 position = GetTransform().Position();
    _direction = Normalized(hitPos - position);
    GetTransform().LookAt(hitPos);
    if (Rigidbody* body = _rb.Get()) {
        // Forward still points at hitPos here; the random rotation at the end would spoil the
        // heading if it came first.
        body->SetVelocity(GetTransform().Forward() * _speed);
        body->AddTorque({0.01f, 0.0f, 0.01f});
    }
    // A tumbling look: the body keeps the velocity it was given.
    GetTransform().SetRotation(random.Rotation());
}

void MeteorShower::FixedUpdate() {
    const Vector3 position = GetTransform().Position();
    if (Magnitude(position) > kPlayRadius) {
        RemoveObject();
        return;
    }
    if (_destroyed) return;
    const PlanetController* planet = PlanetController::Instance;
    const float mass = planet ? planet->State()._planetMass : 0.0f;
    // A planet mass of 200 gives a force of 1/50 = 0.02; without a planet the mass is 0 and so is
    // the pull.
    if (Rigidbody* body = _rb.Get()) body->AddForce(-Normalized(position) / 50.0f * (mass / 200.0f));
}

void MeteorShower::OnCollisionEnter(const Collision& collision) {
    if (_destroyed) return;
    _contactPoint = collision.point;
    ApplyDamage(collision.layer);
}

void MeteorShower::ApplyDamage(int layer) {
    // Several physics steps of one frame may each report a contact: only the first one blasts.
    if (!BeginDetonation()) return;
    DamageArea(GetTransform().Position(), 0.5f * _damageIntensity, 3.0f * _damageIntensity, false,
               HitShield(layer), false);
    if (ParticleSystem* particles = _particles.Get()) {
        particles->GetTransform().SetPosition(_contactPoint);
        particles->Play();
    }
    if (GameController::Control && _explosionSound)
        GameController::Control->PlaySound(_explosionSound, false);
    Unspawn();
}

}  // namespace game
