#pragma once

// The antimatter charge: a spawned weapon that homes on the aim point and keeps going until it
// touches something, makes a first blast there and lands (hidden, inert to further contacts,
// burning), then 8.25 s of game time later detonates with a fixed large shockwave that a shield
// within its reach absorbs, and removes itself. The planet reset removes it too.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/weapons/WeaponBase.h"

namespace engine {
class ParticleSystem;
class Rigidbody;
class TrailRenderer;
}  // namespace engine

namespace game {

class Antimatter : public WeaponBase {
public:
    // Within this distance of the aim point the aim point runs ahead of the charge.
    static constexpr float kOvershootDistance = 2.0f;
    static constexpr float kDetonationIntensity = 10.0f;
    static constexpr float kDetonationRange = 7.0f;
    // Size of the hit shown on a shield the charge landed on.
    static constexpr float kShieldImpactSize = 300.0f;

    // Most degrees the charge turns per physics step.
    float _rotateSpeed = 5.0f;
    // Flight speed, m/s.
    float _moveSpeed = 5.0f;
    engine::Ref<engine::Rigidbody> _rb;
    // Played on landing, and at the detonation.
    std::shared_ptr<const engine::AudioClip> _explosionSound;
    std::shared_ptr<const engine::AudioClip> _explosionSound2;
    engine::Ref<engine::TrailRenderer> _trail;
    // The burning glow shown from landing to detonation.
    engine::Ref<engine::ParticleSystem> _antimatterParticles;
    // Game seconds from landing to detonation.
    float _waitToBlow = 8.25f;
    // The shield the charge landed on, if any.
    engine::Ref<engine::GameObject> _shield;

    // Starts the charge towards hitPos with a random heading.
    void OnSpawn(const engine::Vector3& hitPos, WeaponList& weaponSettings) override;
    // Landing: the first blast (none but the balls' when layer is the shield layer); the charge
    // hides and starts burning. Runs once.
    void ApplyDamage(int layer);
    bool Landed() const { return _destroyed; }

    void Awake() override;
    void OnEnable() override;
    // Steering before landing; the countdown after it.
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnDisable() override;

private:
    void Detonate();

    bool _detonated = false;
};

}  // namespace game
