#pragma once

// A fast energy bolt: fired by the player (coloured and sized by the entry), by enemy fighters and
// by the player's fighter craft. It flies along its forward direction at 50 m/s and explodes with
// a shockwave blast at its first contact, or where something stopped it, then destroys itself.
// A bolt that touches a shield leaves the contact to the shield.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "game/weapons/WeaponBase.h"

namespace engine {
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace game {

class LaserBlast : public WeaponBase {
public:
    static constexpr float kFlightSpeed = 50.0f;
    // Below this speed after its first frame the bolt has been stopped by something.
    static constexpr float kStoppedSpeed = 5.0f;
    static constexpr float kLaunchForce = 5000.0f;

    // Unused by the behaviour.
    float _speed = 1.0f;
    std::shared_ptr<const engine::AudioClip> _explosionSound;
    // Played when the player fires it, and when a fighter does.
    std::shared_ptr<const engine::AudioClip> _fireSound;
    std::shared_ptr<const engine::AudioClip> _fighterSound;
    // The bolt's glow, coloured per shot.
    std::vector<engine::Ref<engine::ParticleSystem>> _particles;
    engine::Ref<engine::Rigidbody> _rb;
    bool _firstSpawn = true;

    // The player's shot at hitPos, with the entry's colour and intensity.
    void OnSpawn(const engine::Vector3& hitPos, WeaponList& weaponSettings) override;
    // A fighter's shot: half size and weak; it flies along its own forward direction (direction
    // is not used).
    void FighterSpawn(const engine::Vector3& direction, const engine::Color& blastColor);
    // The bolt's end at what it hit (itself when it was stopped): the blast, the impact effect and
    // the sound, then its destruction. Runs once; ignored for shields.
    void ApplyDamage(engine::GameObject& objectHit);

    void Awake() override;
    // The stop check and the constant flight speed.
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void SetColour(const engine::Color& colour);
    void Launch(const std::shared_ptr<const engine::AudioClip>& sound);
};

}  // namespace game
