#pragma once

// The drill: a spawned weapon that flies at the aim point and bores into whatever it touches.
// Each new contact carves a small blast and slows it to a crawl, from which it speeds up again
// (to 3 m/s over two seconds); while its forward probe finds a body it spins up, whines and
// glows. It removes itself more than 100 from the planet's centre and at the planet reset.

#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/weapons/WeaponBase.h"

namespace engine {
class AudioSource;
class Material;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace game {

class Drill : public WeaponBase {
public:
    static constexpr float kCruiseMultiplier = 3.0f;
    static constexpr float kProbeLength = 4.0f;
    static constexpr float kMaxDistance = 100.0f;
    static constexpr float kPowerSourceDamage = 100.0f;

    // The looping hit sound: pitch follows the time scale, volume drillVolume.
    engine::Ref<engine::AudioSource> impactSource;
    // The spinning part (the drill itself when none).
    engine::Ref<engine::GameObject> _rotateDrill;
    // Origin of the forward probe (the drill itself when none).
    engine::Ref<engine::GameObject> _rayPoint;
    // The spinning part's own material; "_DrillGlow" shows _drillCooldown.
    std::shared_ptr<engine::Material> _material;
    engine::Ref<engine::Rigidbody> _rb;
    // The template's _damageRange, taken at creation.
    float _origDamageRange = 0.0f;
    // Speed, m/s, along the forward direction.
    float _velocityMultiplier = kCruiseMultiplier;
    // Spin and drilling-sound level, 0..1.
    float _drillFactor = 0.0f;
    // Degrees per second at full spin.
    float _drillSpeed = 700.0f;
    // Hit-sound level, 0..1.
    float drillVolume = 0.0f;
    // The looping drilling sound; volume and pitch follow _drillFactor.
    engine::Ref<engine::AudioSource> _audioSource;
    // Dust and sparks played at each new contact.
    engine::Ref<engine::ParticleSystem> _impact;
    // Game seconds until the next shield hit of a drill grinding on a shield.
    float _damageDelay = 0.0f;
    // Glow level, 0..1.
    float _drillCooldown = 0.0f;

    void OnSpawn(const engine::Vector3& hitPos, WeaponList& weaponSettings) override;

    void Awake() override;
    void OnEnable() override;
    // The drill control, the flight speed, the spin damping and the distance check.
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnDisable() override;

private:
    // The probe, the sounds, the glow and the spin.
    void DrillControl();
};

}  // namespace game
