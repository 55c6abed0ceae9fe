#pragma once

// The held meteor thrower at the weapon spawn point: while the pointer is held it releases a
// volley of the entry's cluster of pooled meteors (MeteorShower) every 0.1 s of game time, each
// from a point scattered round its spawn position towards a point scattered round the aim. All its
// meteors share one impact particle system. Lives as long as the scene.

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

class MeteorShowerSpawner : public WeaponBase {
public:
    // Game seconds between volleys.
    static constexpr float kInterval = 0.1f;
    // Radius of the scatter of the meteors' start and aim points.
    static constexpr float kScatter = 4.0f;

    // ---- Scene data ----------------------------------------------------------------------------
    // The meteors' pool template.
    engine::Ref<Core::Utilities::Poolable> _meteorShower;
    engine::Ref<engine::GameObject> _spawnPos;

    // ---- State ---------------------------------------------------------------------------------
    // The impact effect's particles, taken at Awake, shared by every meteor.
    engine::Ref<engine::ParticleSystem> _particles;
    // Game time of the next allowed volley.
    double wait = 0.0;

    // Releases one volley of WeaponCluster meteors at the request's point with WeaponIntensity
    // when the interval has passed; true then.
    bool Fire(const game::FireRequest& request, WeaponList& weaponSettings) override;

    void Awake() override;
};

}  // namespace game
