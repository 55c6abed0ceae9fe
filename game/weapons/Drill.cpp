/*
 * Drives a drill forward at a speed that drops on contact and recovers over time, with sound, spin
 * and glow following a few decaying levels. Collision callbacks raise the glow and hit-sound
 * levels and reset the speed; Update lowers those levels, restores the speed and applies the
 * results. The drilling level depends instead on a forward ray, independently of the collisions.
 */
#include "game/weapons/Drill.h"

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "game/core/GameController.h"

namespace game {

using namespace engine;

void Drill::Awake() {
    WeaponBase::Awake();
    // Kept because OnCollisionEnter overwrites _damageRange with a varied value.
    _origDamageRange = _damageRange;
    if (!_rb) _rb = GetComponent<Rigidbody>();
    if (!_rotateDrill) _rotateDrill = &GetGameObject();
    if (!_rayPoint) _rayPoint = &GetGameObject();
}

void Drill::OnEnable() {
    WeaponBase::OnEnable();
    SubscribePlanetReset();
}

void Drill::OnDisable() {
    UnsubscribePlanetReset();
    WeaponBase::OnDisable();
}

void Drill::OnSpawn(const Vector3& hitPos, WeaponList&) {
    _hitPos = hitPos;
    GetTransform().LookAt(hitPos);
}

void Drill::Update() {
    // Runs before the velocity is rewritten below, so its speed test sees what physics left of the
    // last velocity.
    DrillControl();
    const float dt = Time::DeltaTime();
    Transform& t = GetTransform();
    if (Rigidbody* rb = _rb.Get()) {
        rb->SetVelocity(t.Forward() * _velocityMultiplier);
        const Vector3 spin = rb->AngularVelocity();
        // At a frame time of 0.02 s this keeps 98 % of the spin. The clamp stops a frame longer
        // than a second from reversing it.
        if (spin != Vector3(0.0f)) rb->SetAngularVelocity(spin * (1.0f - Mathf::Clamp01(dt)));
    }
    if (_velocityMultiplier < kCruiseMultiplier) _velocityMultiplier += dt;
    if (glm::length(t.Position()) > kMaxDistance) RemoveObject();
}

void Drill::DrillControl() {
    const float dt = Time::DeltaTime();
    GameObject* rayPoint = _rayPoint.Get();
    const Transform& origin = rayPoint ? rayPoint->GetTransform() : GetTransform();
    // Without a controller, the mask comes from a temporary GameController's default value.
    const uint32_t bodyMask =
        GameController::Control ? GameController::Control->_bodyMask : GameController()._bodyMask;
    AudioSource* drilling = _audioSource.Get();
    // The level fills in one second of contact and takes ten to empty. It falls only while the
    // drill moves faster than 1, so a stuck drill whose probe finds nothing holds its level.
    if (Physics::Raycast(origin.Position(), GetTransform().Forward(), kProbeLength, bodyMask, false)) {
        if (drilling && !drilling->IsPlaying()) drilling->Play();
        _drillFactor = Mathf::Clamp01(_drillFactor + dt);
    } else if (_rb && glm::length(_rb->Velocity()) > 1.0f) {
        _drillFactor = Mathf::Clamp01(_drillFactor - dt / 10.0f);
    }
    if (drilling) {
        if (_drillFactor <= 0.0f) drilling->Stop();
        drilling->SetVolume(_drillFactor);
        drilling->SetPitch(_drillFactor);
    }
    if (_material) {
        const float glow = Mathf::Clamp01(_drillCooldown);
        _material->SetFloat("_DrillGlow", glow);
        // The lit surface shows the glow as a white-hot emission (above 1 blooms).
        _material->SetColor("_EmissionColor", Color(3.0f * glow, 1.2f * glow, 0.3f * glow, 1.0f));
    }
    // A contact adds 0.25, which this drains in a quarter of a second; quick successive contacts
    // add up to at most 1.
    drillVolume = Mathf::Clamp01(drillVolume - dt);
    if (AudioSource* hits = impactSource.Get()) {
        hits->SetPitch(Time::TimeScale());
        hits->SetVolume(drillVolume);
    }
    if (_drillCooldown > 0.0f) _drillCooldown -= dt / 10.0f;
    if (GameObject* spinning = _rotateDrill.Get())
        spinning->GetTransform().Rotate(Vectors::Forward, dt * _drillSpeed * _drillFactor);
}

void Drill::OnCollisionEnter(const Collision& collision) {
    const float dt = Time::DeltaTime();
    if (collision.layer == _powerSource) {
        // Seam: the shields' power source takes kPowerSourceDamage from the drill.
    } else {
        if (ParticleSystem* impact = _impact.Get()) {
            impact->GetTransform().SetPosition(collision.point);
            impact->Play();
        }
        _velocityMultiplier = 1.0f;
        // Varies around the stored original, so the random offsets do not accumulate over many
        // contacts.
        _damageRange = _origDamageRange + Random::Instance().Range(-0.5f, 0.5f);
        DamageArea(collision.point, 0.5f * _damageIntensity, _damageRange, false, HitShield(collision.layer),
                   false);
    }
    // Reached for the power source too, although that contact neither slows the drill nor carves a
    // blast.
    _drillCooldown = Mathf::Clamp01(_drillCooldown + 10.0f * dt);
    drillVolume = Mathf::Clamp01(drillVolume + 0.25f);
}

void Drill::OnCollisionStay(const Collision& collision) {
    const float dt = Time::DeltaTime();
    if (collision.layer == _shieldLayer) {
        // The early return also skips the glow increase below, so grinding on a shield heats the
        // drill only on the callbacks that find the delay used up.
        if (_damageDelay > 0.0f) {
            _damageDelay -= dt;
            return;
        }
        _damageDelay = 0.1f;
        // Seam: the shields show a hit of size 0.5 at collision.point on the shield touched.
    }
    _drillCooldown = Mathf::Clamp01(_drillCooldown + 5.0f * dt);
}

}  // namespace game
