#pragma once

// The held slug thrower at the weapon spawn point: while the pointer is held it releases one
// pooled slug (RailgunProjectile) every 0.03 s of game time from near its muzzle at a point near
// the aim. All its slugs share one impact particle system. Lives as long as the scene.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/weapons/WeaponBase.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace Core::Utilities {
class Poolable;
}

namespace game {

class Railgun : public WeaponBase {
public:
    // Game seconds between slugs.
    static constexpr float kInterval = 0.03f;
    // Radius of the scatter of the slugs' start and aim points.
    static constexpr float kScatter = 0.5f;

    // ---- Scene data ----------------------------------------------------------------------------
    // The slugs' pool template.
    engine::Ref<Core::Utilities::Poolable> _railgunProjectile;
    // The muzzle.
    engine::Ref<engine::GameObject> _spawnPos;
    std::shared_ptr<const engine::AudioClip> _shootSound;

    // ---- State ---------------------------------------------------------------------------------
    // The impact effect's particles, taken at Awake, shared by every slug.
    engine::Ref<engine::ParticleSystem> _particles;
    // Game time of the next allowed slug.
    double wait = 0.0;

    // Releases one slug at the request's point when the interval has passed; true then.
    bool Fire(const game::FireRequest& request, WeaponList& weaponSettings) override;

    void Awake() override;
};

}  // namespace game
