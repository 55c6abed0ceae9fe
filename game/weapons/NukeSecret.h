#pragma once

// The interceptor the planet's missile defences fire at attacking ships: it homes on its target
// object (_target), explodes on the first contact, when the target is gone or after 8 s, and is
// destroyed after its blast (it is not pooled). AliveMissiles counts the interceptors in flight,
// each taken back exactly once whichever way it leaves flight.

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

class NukeSecret : public WeaponBase {
public:
    static constexpr float kFlightTime = 8.0f;

    // Interceptors in flight.
    static inline int AliveMissiles = 0;

    // Most degrees per physics step; set per launch from its distance.
    float _rotateSpeed = 5.0f;
    // Flight speed, m/s.
    float _moveSpeed = 5.0f;
    engine::Ref<engine::Rigidbody> _rb;
    std::shared_ptr<const engine::AudioClip> _explosionSound;
    // The blast effect, built facing the planet's centre and scaled by the damage intensity;
    // lives for the whole program.
    const engine::Prefab* _selfDestruct = nullptr;
    engine::Ref<engine::TrailRenderer> _trail;
    // Game seconds of flight left.
    float _alive = 8.0f;

    // Starts the interceptor at pos, homing on target.
    void OnSpawn(const engine::Vector3& pos, const engine::Ref<engine::GameObject>& target);
    // The interceptor's end: its blast, a shockwave blast round it (none when objectLayer is the
    // shield layer) and its destruction. Runs once.
    void ApplyDamage(int objectLayer, bool selfDestruct);
    bool InFlight() const { return _inFlight; }

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnDisable() override;

private:
    void MissileBlast();
    void LeaveFlight();

    bool _inFlight = false;
};

}  // namespace game
