#include "game/weapons/WeaponBase.h"

#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/core/utilities/PoolManager.h"
#include "game/core/utilities/Poolable.h"
#include "game/planet/DebrisPiece.h"
#include "game/planet/Earth.h"
#include "game/planet/PlanetController.h"
#include "game/voxel/VoxelChunk.h"

using namespace engine;
using Core::Utilities::PoolManager;

namespace {

// The scene's masks; without a game controller a blast finds nothing.
uint32_t BodyMask() { return GameController::Control ? GameController::Control->_bodyMask : 0u; }
uint32_t BallMask() { return GameController::Control ? GameController::Control->_ballMask : 0u; }

}  // namespace

bool WeaponBase::Fire(const game::FireRequest&, WeaponList&) { return true; }

void WeaponBase::StopFiring() {}

void WeaponBase::SetPower(float, float, const Color&, float, float, float) {}

void WeaponBase::OnSpawn(const Vector3& hitPos, WeaponList&) {
    _hitPos = hitPos;
    Transform& t = GetTransform();
    if (t.Position() != Vectors::Zero) t.LookAt(Vectors::Zero);
}

bool WeaponBase::DamageArea(const Vector3& hitPos, float intensity, float range, bool shockwave,
                            bool hitShield, bool checkShield) {
    if (hitShield) {
        DetonateBall(hitPos);
        return false;
    }
    if (s_blastDepth >= kMaxBlastDepth) {
        Log::Error("WeaponBase: blasts nested too deep; blast ignored");
        return false;
    }
    std::span<Collider*> buffer(s_blastColliders[static_cast<size_t>(s_blastDepth)]);
    ++s_blastDepth;
    const size_t count = Physics::OverlapSphere(hitPos, range, buffer, BodyMask(), true);

    if (checkShield) {
        for (size_t i = 0; i < count; ++i) {
            if (buffer[i]->Layer() != _shieldLayer) continue;
            // The shields' ShieldImpact(hitPos, range) shows the absorbed blast once shields exist.
            --s_blastDepth;
            return false;
        }
    }

    const float brushSize = shockwave ? range : range * 0.5f;
    bool changed = false;
    for (size_t i = 0; i < count; ++i) {
        Collider* collider = buffer[i];
        const int layer = collider->Layer();
        if (collider->IsTrigger()) {
            if (layer == _gasGiant) {
                // The gas giant's RemoveTerrain(hitPos, brushSize, _amplitude, _spawnDebris,
                // _paintImpacts) joins here once the gas giant exists.
                continue;
            }
            if (VoxelChunk* chunk = collider->GetComponent<VoxelChunk>())
                changed |= chunk->RemoveTerrain(hitPos, brushSize, _amplitude, _spawnDebris, _paintImpacts);
        } else if (layer == _shieldLayer) {
            // The shields' ShieldImpact(hitPos, range * 0.5) joins here once shields exist.
        } else if (layer == _powerSource) {
            // The shield power sources' Damage(10) joins here once they exist.
        } else if (layer == _debris) {
            if (DebrisPiece* piece = collider->GetComponent<DebrisPiece>())
                piece->ApplyForce(hitPos, intensity, range, _amplitude);
        }
    }
    --s_blastDepth;

    if (Earth* shell = PlanetController::_planetShell; shell && shell->GetGameObject().ActiveInHierarchy()) {
        if (shockwave)
            shell->NewShockwave(range * 0.75f, intensity * 0.75f, hitPos);
        else
            shell->ApplyDamage(intensity, range + 0.2f, hitPos, _holdToFire);
    }
    DetonateBall(hitPos);
    return changed;
}

void WeaponBase::DetonateBall(const Vector3& detonatePos) {
    const uint32_t mask = BallMask();
    if (mask == 0u) return;
    if (s_blastDepth >= kMaxBlastDepth) {
        Log::Error("WeaponBase: blasts nested too deep; ball damage ignored");
        return;
    }
    std::span<Collider*> buffer(s_blastColliders[static_cast<size_t>(s_blastDepth)]);
    ++s_blastDepth;
    const size_t count = Physics::OverlapSphere(detonatePos, _damageRange, buffer, mask, true);
    for (size_t i = 0; i < count; ++i) {
        GameObject& ballObject = buffer[i]->GetGameObject();
        if (&ballObject == &GetGameObject()) continue;
        // A ball destroyed by an earlier ball's chain reaction in this loop is skipped.
        if (ballObject.IsDestroying()) continue;
        if (WeaponBase* ball = ballObject.GetComponent<WeaponBase>()) ball->Damage(ballObject, _ballDamage);
    }
    --s_blastDepth;
}

void WeaponBase::Damage(GameObject&, float) {}

void WeaponBase::Unspawn() {
    if (_removed) return;
    _removed = true;
    PoolManager* pools = PoolManager::instance();
    Core::Utilities::Poolable* poolable = _thisPoolable.Get();
    if (pools && poolable && !poolable->pool.expired()) {
        pools->ReturnPoolable(poolable);
        return;
    }
    // Nothing to return to (no pool manager any more): the copy ends here.
    engine::Destroy(&GetGameObject());
}

void WeaponBase::RemoveObject() {
    if (_removed) return;
    if (_thisPoolable) {
        Unspawn();
        return;
    }
    _removed = true;
    engine::Destroy(&GetGameObject());
}

void WeaponBase::Destroy() { RemoveObject(); }

void WeaponBase::SubscribePlanetReset() {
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
