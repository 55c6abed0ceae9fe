#pragma once

// One meteor of a meteor shower, pooled: its spawner takes it from the pool, places it near the
// spawn point and calls OnSpawn; it flies at its aim point at a speed drawn around its last one,
// pulled towards the planet's centre in proportion to the planet's mass, and on its first contact
// blasts a crater sized by the shower's intensity (or only hits the shield it struck), flashes the
// spawner's shared impact particles there and returns to its pool. A meteor that leaves the
// 101-unit sphere round the planet returns to the pool unexploded.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/weapons/WeaponBase.h"

namespace engine {
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace game {

class MeteorShower : public WeaponBase {
public:
    // Distance from the world origin past which a meteor is taken back.
    static constexpr float kPlayRadius = 101.0f;

    // ---- Scene data ----------------------------------------------------------------------------
    // Units per second; each launch draws the next speed around this one and keeps it.
    float _speed = 1.0f;
    engine::Ref<engine::Rigidbody> _rb;
    std::shared_ptr<const engine::AudioClip> _explosionSound;

    // ---- State ---------------------------------------------------------------------------------
    // Unit vector towards the aim point, set at launch.
    engine::Vector3 _direction{0.0f, 0.0f, 1.0f};

    // Launches the meteor at hitPos with the shower's intensity; particles is the spawner's shared
    // impact effect.
    void OnSpawn(const engine::Vector3& hitPos, float intensity,
                 const engine::Ref<engine::ParticleSystem>& particles);
    // The meteor's blast at its position; layer is what it struck.
    void ApplyDamage(int layer);

    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Ref<engine::ParticleSystem> _particles;
    // Where the particles flash: the contact point of the blast.
    engine::Vector3 _contactPoint{0.0f};
};

}  // namespace game
