/*
 * Shared behaviour under every weapon: it packs the weapon's fields into a blast, and makes sure
 * that a detonation and a removal each happen once. Two flags carry that: _destroyed is set by
 * BeginDetonation, _removed by Unspawn or RemoveObject, and OnEnable clears both for the next use.
 * Overrides of Awake, OnEnable and OnDisable must therefore call the base.
 */
#include "game/weapons/WeaponBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/core/utilities/PoolManager.h"
#include "game/core/utilities/Poolable.h"
#include "game/planet/PlanetController.h"

namespace game {

using namespace engine;
using Core::Utilities::PoolManager;

bool WeaponBase::Fire(const game::FireRequest&, WeaponList&) { return true; }

void WeaponBase::StopFiring() {}

void WeaponBase::SetPower(float, float, const Color&, float, float, float) {}

void WeaponBase::OnSpawn(const Vector3& hitPos, WeaponList&) {
    _hitPos = hitPos;
    Transform& t = GetTransform();
    // At the origin itself there is no direction to face, so the rotation is left alone.
    if (t.Position() != Vectors::Zero) t.LookAt(Vectors::Zero);
}

bool WeaponBase::DamageArea(const Vector3& hitPos, float intensity, float range, bool shockwave,
                            bool hitShield, bool checkShield) {
    game::Blast blast = BlastAt(hitPos, intensity, range);
    blast.kind = shockwave ? game::BlastKind::Shockwave : game::BlastKind::Ordinary;
    blast.hitShield = hitShield;
    blast.checkShield = checkShield;
    return game::DealBlast(blast);
}

void WeaponBase::DetonateBall(const Vector3& detonatePos) {
    // Strength and radius can be zero because the balls are governed by ballRadius and ballDamage,
    // which BlastAt fills from this weapon's fields.
    game::DetonateBalls(BlastAt(detonatePos, 0.0f, 0.0f));
}

game::Blast WeaponBase::BlastAt(const Vector3& hitPos, float intensity, float range) const {
    return {.centre = hitPos,
            .radius = range,
            .intensity = intensity,
            .amplitude = _amplitude,
            .spawnDebris = _spawnDebris,
            .paintImpacts = _paintImpacts,
            .held = _holdToFire,
            .ballRadius = _damageRange,
            .ballDamage = _ballDamage,
            .source = &GetGameObject()};
}

bool WeaponBase::TakeBlast(const game::Blast& blast, const Collider* through) {
    if (through && through->Layer() == _explodeBall) Damage(GetGameObject(), blast.ballDamage);
    // False because the result reports changed terrain, and a ball hit changes none.
    return false;
}

void WeaponBase::Damage(GameObject&, float) {}

void WeaponBase::Unspawn() {
    if (_removed) return;
    _removed = true;
    PoolManager* pools = PoolManager::instance();
    Core::Utilities::Poolable* poolable = _thisPoolable.Get();
    // The pool can be gone while the handle still lives, so both are tested before the return.
    if (pools && poolable && !poolable->pool.expired()) {
        pools->ReturnPoolable(poolable);
        return;
    }
    // Nothing to return to (no pool manager any more): the copy ends here.
    engine::Destroy(&GetGameObject());
}

void WeaponBase::RemoveObject() {
    if (_removed) return;
    // Unspawn sets _removed itself; setting it before this call would make Unspawn return at once
    // and leave the copy in play.
    if (_thisPoolable) {
        Unspawn();
        return;
    }
    _removed = true;
    engine::Destroy(&GetGameObject());
}

void WeaponBase::Destroy() { RemoveObject(); }

void WeaponBase::SubscribePlanetReset() {
    // The flag keeps subscribing and unsubscribing paired, so a subclass and the base may both
    // unsubscribe in OnDisable without harm.
    if (_subscribedReset) return;
    _subscribedReset = true;
    PlanetController::onPlanetReset.Subscribe(this, [this] { RemoveObject(); });
}

void WeaponBase::UnsubscribePlanetReset() {
    if (!_subscribedReset) return;
    _subscribedReset = false;
    PlanetController::onPlanetReset.Unsubscribe(this);
}

bool WeaponBase::BeginDetonation() {
    // A copy already on its way out must not blast either, hence the test of _removed.
    if (_destroyed || _removed) return false;
    _destroyed = true;
    return true;
}

void WeaponBase::Awake() { _thisPoolable = GetComponent<Core::Utilities::Poolable>(); }

void WeaponBase::OnEnable() {
    _removed = false;
    _destroyed = false;
}

void WeaponBase::OnDisable() { UnsubscribePlanetReset(); }

}  // namespace game
