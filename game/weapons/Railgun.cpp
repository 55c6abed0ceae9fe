/*
 * Rate-limits a held trigger and launches one pooled slug per allowed request. Fire returns true
 * only when a slug was released, so ticks inside the interval or without a slug are not counted as
 * shots.
 */
#include "game/weapons/Railgun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/math/Random.h"
#include "game/core/GameController.h"
#include "game/core/utilities/PoolManager.h"
#include "game/core/utilities/Poolable.h"
#include "game/weapons/RailgunProjectile.h"

namespace game {

using namespace engine;
using Core::Utilities::Poolable;
using Core::Utilities::PoolManager;

void Railgun::Awake() {
    WeaponBase::Awake();
    if (GameObject* effect = _impactEffect.Get()) _particles = effect->GetComponent<ParticleSystem>();
}

bool Railgun::Fire(const game::FireRequest& request, WeaponList& weaponSettings) {
    if (Time::GameTime() < wait) return false;
    // Counted from now, not from the previous due time: with frames 0.02 s apart, a slug leaves on
    // every second frame. The interval is spent even if no slug is found below.
    wait = Time::GameTime() + kInterval;

    if (GameController::Control && _shootSound) GameController::Control->PlaySound(_shootSound, false);
    PoolManager* pools = PoolManager::instance();
    Poolable* poolable = pools ? pools->GetPoolable(_railgunProjectile) : nullptr;
    RailgunProjectile* slug = poolable ? poolable->GetComponent<RailgunProjectile>() : nullptr;
    if (!slug) return false;
    Random& random = Random::Instance();
    const Vector3 muzzle = _spawnPos ? _spawnPos->GetTransform().Position() : GetTransform().Position();
    // Must come before OnSpawn, which aims from the current position.
    slug->GetTransform().SetPosition(muzzle + kScatter * random.InsideUnitSphere());
    slug->OnSpawn(request.point + kScatter * random.InsideUnitSphere(), weaponSettings.WeaponIntensity,
                  _particles);
    return true;
}

}  // namespace game
