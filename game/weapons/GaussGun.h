#pragma once

// The single piercing shot held at the weapon spawn point: the controller fires it in place (at
// most once per fire delay). The shot runs from the muzzle through the aim point and drills a
// narrow straight tunnel through every terrain chunk and the planet shell, unless a shield stops
// it; whatever lies in its capsule (debris, power sources, balls, voxel asteroids) is hit too.
// Lives as long as the scene; never copied.

#include <array>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/core/UpdateOrder.h"
#include "game/weapons/WeaponBase.h"

namespace engine {
class Collider;
class GameObject;
class ParticleForceField;
class ParticleSystem;
}  // namespace engine

namespace game {

class GaussGun : public WeaponBase {
public:
    // Shot length without a shield, and of the push of the force field.
    static constexpr float kShotLength = 200.0f;
    // How far the shield ray looks.
    static constexpr float kShieldRayLength = 20000.0f;
    // Capsule radius of a shot that a shield stopped / of a free shot.
    static constexpr float kShieldedRadius = 2.0f;
    static constexpr float kFreeRadius = 2.5f;
    // Size of the hit a shield shows.
    static constexpr float kShieldImpactSize = 50.0f;
    // Damage to power sources and balls in the capsule.
    static constexpr float kDirectDamage = 100.0f;
    // Frames the force field's push lasts.
    static constexpr int kForceFieldFrames = 2;
    // Most colliders one shot looks at.
    static constexpr int kMaxColliders = 256;

    // ---- Scene data ----------------------------------------------------------------------------
    // Layers that stop the shot (the shields).
    uint32_t shieldMask = 0;
    // The barrel that turns to the aim.
    engine::Ref<engine::GameObject> gaussRotate;
    // The gun point: the tunnel starts here.
    engine::Ref<engine::GameObject> gaussPoint;
    // Far end of the capsule of a shot no shield stopped.
    engine::Ref<engine::GameObject> gaussEnd;
    // The muzzle flash; its position is the shot's origin.
    engine::Ref<engine::ParticleSystem> shootEffect;
    // Systems that draw the shot along its length, with one burst factor (particles per unit of
    // length) each, same order.
    std::vector<engine::Ref<engine::ParticleSystem>> particlesLength;
    std::vector<float> particlesBurst;
    std::shared_ptr<const engine::AudioClip> fireSound;
    // Pushes the shot's particles for two frames after each shot.
    engine::Ref<engine::ParticleForceField> forceField;
    int forceFieldTick = 0;

    // One shot at the request's point; true when it reached a planet body (or the gas giant).
    bool Fire(const game::FireRequest& request, WeaponList& weaponSettings) override;

    // After all other per-frame work: the force field's push ends after its frames.
    int LateUpdateOrder() const override { return game::UpdateOrder::kWeaponFollow; }
    void LateUpdate() override;

private:
    void SetForceFieldLength(float length);

    std::array<engine::Collider*, kMaxColliders> _colliders{};
};

}  // namespace game
