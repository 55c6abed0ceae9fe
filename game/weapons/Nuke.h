#pragma once

// One homing missile of a salvo, taken from its pool by the missile launcher (NukeSpawner): it
// turns towards its aim point at a rate set by its launch distance, flies on at _moveSpeed, heads
// for the planet's centre once it has passed the aim point, and explodes on the first contact or
// after 16 s of flight, then goes back to its pool.
//
// AliveMissiles counts the missiles in flight over all salvos: each launch adds one and the
// missile takes it back exactly once when it leaves flight, whichever way it leaves (its blast, a
// shield, the planet reset, the border, a scene change), so the launcher's cap never sees
// missiles that are gone.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/weapons/WeaponBase.h"

namespace engine {
class Prefab;
class Rigidbody;
class TrailRenderer;
}  // namespace engine

namespace game {

class Nuke : public WeaponBase {
public:
    // Seconds a launched missile flies before it destroys itself.
    static constexpr float kFlightTime = 16.0f;
    // Within this distance of the aim point the missile heads for the planet's centre.
    static constexpr float kRetargetDistance = 1.0f;

    // Missiles in flight, shared by every launcher.
    static inline int AliveMissiles = 0;

    // Most degrees the missile turns per physics step; set per launch from its distance.
    float _rotateSpeed = 5.0f;
    // Flight speed, m/s.
    float _moveSpeed = 5.0f;
    engine::Ref<engine::Rigidbody> _rb;
    std::shared_ptr<const engine::AudioClip> _explosionSound;
    // Built where a missile that ran out of time destroys itself; lives for the whole program.
    const engine::Prefab* _selfDestruct = nullptr;
    engine::Ref<engine::TrailRenderer> _trail;
    // Game seconds of flight left.
    float _alive = 8.0f;
    // Where the missile is heading now.
    engine::Vector3 _hitPoint{0.0f};

    // Starts a missile handed out by the pool at pos towards hitPoint, with the launcher's effect
    // and damage values.
    void OnSpawn(const engine::Vector3& pos, const engine::Vector3& hitPoint,
                 const engine::Ref<engine::GameObject>& explosionEffect, float damageIntensity,
                 float damageRange);
    // The missile's end: its blast, an area blast round it (none when layer is the shield layer)
    // and the return to its pool. Runs once per launch.
    void ApplyDamage(int layer, bool selfDestruct);
    // True between a launch and the missile's end.
    bool InFlight() const { return _inFlight; }

    void Awake() override;
    void OnEnable() override;
    // Steering, speed, retargeting and the flight timer.
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnDisable() override;

private:
    // The visible and audible blast: leaves flight, shows the pooled explosion (or the
    // self-destruct effect) and plays the explosion sound.
    void MissileBlast(bool selfDestruct);
    // Takes this missile off AliveMissiles, once per launch.
    void LeaveFlight();

    bool _inFlight = false;
};

}  // namespace game
