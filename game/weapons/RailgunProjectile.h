#pragma once

// One railgun slug, pooled: its railgun takes it from the pool, places it at the muzzle and calls
// OnSpawn; it flies straight at its aim point and, on its first contact, blasts a small crater
// (or only hits the shield it struck), flashes the railgun's shared impact particles there and
// returns to its pool. A planet reset or the border returns it too.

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

class RailgunProjectile : public WeaponBase {
public:
    // Newtons of the launch push, one physics step long.
    static constexpr float kLaunchForce = 6000.0f;

    // ---- Scene data ----------------------------------------------------------------------------
    engine::Ref<engine::Rigidbody> _rb;
    std::shared_ptr<const engine::AudioClip> _explosionSound;

    // Launches the slug at hitPos. intensity is not used; particles is the railgun's shared impact
    // effect, moved to this slug's impact.
    void OnSpawn(const engine::Vector3& hitPos, float intensity,
                 const engine::Ref<engine::ParticleSystem>& particles);
    // The slug's blast at point (the contact); layer is what it struck.
    void ApplyDamage(int layer, const engine::Vector3& point);

    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Ref<engine::ParticleSystem> _particles;
};

}  // namespace game
