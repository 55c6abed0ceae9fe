/*
 * Carries one energy bolt from launch to explosion. OnSpawn or FighterSpawn sets its colour and
 * strength and pushes it off, and Update then forces its velocity every frame. A collision, or a
 * loss of speed noticed by Update, leads to ApplyDamage, where _destroyed makes sure the bolt ends
 * once.
 */
#include "game/weapons/LaserBlast.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameController.h"

namespace game {

using namespace engine;

void LaserBlast::Awake() {
    WeaponBase::Awake();
    if (!_rb) _rb = GetComponent<Rigidbody>();
    // A list filled in beforehand is kept; otherwise the child systems are gathered, inactive ones
    // included.
    if (_particles.empty())
        for (ParticleSystem* system : GetGameObject().GetComponentsInChildren<ParticleSystem>(true))
            _particles.emplace_back(system);
}

void LaserBlast::OnSpawn(const Vector3& hitPos, WeaponList& weaponSettings) {
    _hitPos = hitPos;
    SetColour(weaponSettings.WeaponColour);
    // The offsets give even a weak entry some effect: intensity 1 becomes strength 3 and range 2.
    _damageIntensity = weaponSettings.WeaponIntensity + 2.0f;
    _damageRange = weaponSettings.WeaponIntensity + 1.0f;
    // Must come before Launch, which pushes along the forward direction.
    GetTransform().LookAt(hitPos);
    Launch(_fireSound);
}

void LaserBlast::FighterSpawn(const Vector3&, const Color& blastColor) {
    SetColour(blastColor);
    GetTransform().SetLocalScale(Vector3(0.5f));
    _damageIntensity = 1.0f;
    _damageRange = 1.0f;
    // Divides the current value in place, so call this once per bolt; a second call would divide
    // by ten again.
    _hpDamage /= 10.0f;
    Launch(_fighterSound);
}

void LaserBlast::SetColour(const Color& colour) {
    for (const Ref<ParticleSystem>& system : _particles)
        if (ParticleSystem* s = system.Get()) s->Settings().startColor = colour;
}

void LaserBlast::Launch(const std::shared_ptr<const AudioClip>& sound) {
    if (Rigidbody* rb = _rb.Get()) rb->AddForce(GetTransform().Forward() * kLaunchForce);
    if (GameController::Control && sound) GameController::Control->PlaySound(sound, false);
}

void LaserBlast::Update() {
    Rigidbody* rb = _rb.Get();
    if (!rb) return;
    // The first frame is exempt because the launch force may not show in the velocity yet. Later,
    // a speed below 5 means something braked the 50 set a frame earlier.
    if (!_firstSpawn && glm::length(rb->Velocity()) < kStoppedSpeed) {
        ApplyDamage(GetGameObject());
        // A bolt that has just exploded must not be driven on.
        if (_destroyed) return;
    }
    rb->SetVelocity(GetTransform().Forward() * kFlightSpeed);
    rb->SetAngularVelocity(Vector3(0.0f));
    _firstSpawn = false;
}

void LaserBlast::OnCollisionEnter(const Collision& collision) {
    if (collision.gameObject) ApplyDamage(*collision.gameObject);
}

void LaserBlast::ApplyDamage(GameObject& objectHit) {
    // The shield handles a bolt's contact itself.
    if (_destroyed || objectHit.Layer() == GameController::_shieldLayer) return;
    _destroyed = true;
    const Vector3 position = GetTransform().Position();
    // A stopped bolt passes itself in and gets the effect and sound without area damage. For a
    // player's bolt of intensity 1 the blast is 0.5 x 3 = 1.5 strong.
    if (&objectHit != &GetGameObject())
        DamageArea(position, 0.5f * _damageIntensity, _damageRange, true, HitShield(objectHit.Layer()),
                   false);
    if (GameObject* effect = _impactEffect.Get()) {
        const Vector3 toCentre = -position;
        // The effect faces the world origin. At the origin itself there is no direction to
        // normalise, so it keeps the identity rotation.
        const Quaternion facing = glm::dot(toCentre, toCentre) > 1e-12f
                                      ? LookRotation(glm::normalize(toCentre))
                                      : Quaternions::Identity;
        // A fighter's bolt, with strength 1, gets an effect at 0.4 scale.
        if (GameObject* impact = Instantiate(*effect, position, facing))
            impact->GetTransform().SetLocalScale(Vector3(_damageIntensity / 2.5f));
    }
    if (GameController::Control && _explosionSound)
        GameController::Control->PlaySound(_explosionSound, false);
    RemoveObject();
}

}  // namespace game
