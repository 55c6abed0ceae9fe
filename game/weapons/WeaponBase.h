#pragma once

// Base of every weapon, projectile, attacker craft and creature: the virtual contract the weapon
// controller drives, the shared damage fields with their defaults, the physics layers weapons test
// against, and the area blast (game::DealBlast with this weapon's settings). A weapon that is a
// ball takes blasts through its collider on the ball layer.
//
// Removal runs once. RemoveObject (the planet reset, the border, a projectile's own end) returns
// a pooled copy to its pool and destroys any other; a second call before the copy is handed out
// again does nothing, whatever number of physics steps run in the frame. Detonations guard
// themselves with BeginDetonation. A destroyed object gets no callbacks (the engine's rule).

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "game/core/Blast.h"
#include "game/core/GameController.h"
#include "game/input/FireRequest.h"
#include "game/weapons/WeaponCustomisationController.h"
#include "game/weapons/WeaponList.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace Core::Utilities {
class Poolable;
}

namespace game {

class WeaponBase : public engine::Component, public game::BlastTarget {
public:
    enum class DebrisType : int32_t { None = 0, Small = 1, Large = 2 };
    using WeaponCustomisationType = WeaponCustomisationController::WeaponCustomisationType;
    using WeaponList = game::WeaponList;

    // Which customisation panel the screen opens for this weapon.
    WeaponCustomisationType _weaponCustomisationType = WeaponCustomisationType::Beam;
    // Damage to each ball caught by DetonateBall.
    float _ballDamage = 0.5f;
    // Damage to a shield power source (per beam tick, or on collision); the debris rocks' hit points.
    float _hpDamage = 5.0f;
    // Strength of this weapon's blasts.
    float _damageIntensity = 5.0f;
    // Radius of this weapon's blasts, world units.
    float _damageRange = 10.0f;
    // Strength factor of terrain removal and debris forces; negative freezes.
    float _amplitude = 1.0f;
    // Held weapon, fired every frame while the pointer is held; also the shell's vertex-update flag.
    bool _holdToFire = false;
    // Single-shot weapon living in the scene, fired in place instead of copied.
    bool _gauss = false;
    // The impact argument of terrain removal.
    bool _paintImpacts = true;
    // The spawnDebris argument of terrain removal.
    bool _spawnDebris = true;
    // Explosion or impact effect: a template to copy, or a child effect to move and replay.
    engine::Ref<engine::GameObject> _impactEffect;
    // A held weapon is emitting now; the input stops it on release.
    bool _firing = false;
    // This object's pool handle, looked up at Awake; empty for objects that are not pooled.
    engine::Ref<Core::Utilities::Poolable> _thisPoolable;

    int _bodyLayer = GameController::kPlanetBodyLayer;
    int _explodeBall = GameController::kExplodeBallLayer;
    int _starLayer = GameController::kStarLayer;
    int _shieldLayer = GameController::kShieldLayer;
    int _voxelAsteroidLayer = GameController::kVoxelAsteroidLayer;
    int _powerSource = GameController::kShieldPowerSourceLayer;
    int _debris = GameController::kDebrisLayer;
    int _gasGiant = GameController::kGasGiantLayer;

    // Fires a weapon that lives in the scene for request (at its point) with the entry's
    // settings. True when this call dealt damage or released a projectile (the controller counts
    // it). The base does nothing and returns true.
    virtual bool Fire(const game::FireRequest& request, WeaponList& weaponSettings);
    // Ends continuous fire. The base does nothing.
    virtual void StopFiring();
    // Unused by every weapon; kept for the contract's slot order.
    virtual void SetPower(float range, float intensity, const engine::Color& beamColour, float size,
                          float audioPitch, float damage);
    // Prepares a fresh copy: stores hitPos as _hitPos and turns the object to face the world
    // origin (the planet's centre).
    virtual void OnSpawn(const engine::Vector3& hitPos, WeaponList& weaponSettings);

    // The common blast at hitPos of strength intensity and radius range (game::DealBlast with this
    // weapon's amplitude, debris, glow and ball settings). hitShield (the caller hit a shield
    // directly) skips everything but the balls; checkShield lets any shield inside the radius
    // absorb the whole blast. A shockwave carves with the full radius and starts a wave on the
    // shell; an ordinary blast carves with half and damages the shell at range + 0.2. True when any
    // terrain (chunk or gas giant) changed.
    bool DamageArea(const engine::Vector3& hitPos, float intensity, float range, bool shockwave,
                    bool hitShield, bool checkShield);
    // Damages every ball within _damageRange of detonatePos except this object: each ball's
    // Damage with its own object as the object hit and _ballDamage.
    void DetonateBall(const engine::Vector3& detonatePos);
    // A blast's damage to this weapon when it is a ball (the chain-reacting balls override it);
    // objectHit is the ball's object. The base ignores it.
    virtual void Damage(engine::GameObject& objectHit, float damage);
    // A blast through a collider on the ball layer: Damage with this object and the blast's ball
    // damage. Through anything else it does nothing. Never changes terrain.
    bool TakeBlast(const game::Blast& blast, const engine::Collider* through) override;
    // True when layer is the shield layer: a projectile that struck a shield does no area damage.
    bool HitShield(int layer) const { return layer == _shieldLayer; }
    // Returns this object to its pool (pooled projectiles). Once per hand-out.
    void Unspawn();
    // Removes this weapon once: pooled copies return to their pool, others are destroyed. The
    // planet-reset handler and what the border calls. Overrides must call the base.
    virtual void RemoveObject();
    // What the planet's explosion calls on every ball: removes the object as RemoveObject does.
    void Destroy();

    // Subscribes RemoveObject to the planet reset (from OnEnable), and removes it (from OnDisable).
    void SubscribePlanetReset();
    void UnsubscribePlanetReset();

    // True once this copy is on its way out (removed, returned or destroyed) and until a pool
    // hands it out again.
    bool Removed() const { return _removed; }
    engine::Vector3 HitPos() const { return _hitPos; }

    void Awake() override;
    // Clears the removal guard: a pooled copy is enabled again when it is handed out.
    void OnEnable() override;
    void OnDisable() override;

protected:
    // The first call per hand-out returns true and sets _destroyed; later calls false. Detonation
    // paths (collision, timer, border) begin with it so that a blast happens once.
    bool BeginDetonation();
    // An ordinary blast of this weapon at hitPos of strength intensity and radius range, with its
    // amplitude, debris, glow and ball settings and this object as its source.
    game::Blast BlastAt(const engine::Vector3& hitPos, float intensity, float range) const;

    // The aim or destination point.
    engine::Vector3 _hitPos{0.0f};
    // Exploded or dying; most contact handlers ignore further contacts once set.
    bool _destroyed = false;
    // The homed-on object (homing missiles).
    engine::Ref<engine::GameObject> _target;

private:
    bool _removed = false;
    bool _subscribedReset = false;
};

}  // namespace game
