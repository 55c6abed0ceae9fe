/*
 * Releases volleys of pooled meteors at a rate limited by game time. Awake has to run before Fire,
 * since it fetches the particle system that Fire hands to the meteors it places and launches.
 */
#include "game/weapons/MeteorShowerSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/math/Random.h"
#include "game/core/utilities/PoolManager.h"
#include "game/core/utilities/Poolable.h"
#include "game/weapons/MeteorShower.h"

namespace game {

using namespace engine;
using Core::Utilities::Poolable;
using Core::Utilities::PoolManager;

void MeteorShowerSpawner::Awake() {
    WeaponBase::Awake();
    if (GameObject* effect = _impactEffect.Get()) _particles = effect->GetComponent<ParticleSystem>();
}

bool MeteorShowerSpawner::Fire(const game::FireRequest& request, WeaponList& weaponSettings) {
    if (Time::GameTime() < wait) return false;
    // The interval starts before the pools are looked up, so an attempt that finds no pool manager
    // uses it up too.
    wait = Time::GameTime() + kInterval;

    PoolManager* pools = PoolManager::instance();
    if (!pools) return false;
    Random& random = Random::Instance();
    const Vector3 origin = _spawnPos ? _spawnPos->GetTransform().Position() : GetTransform().Position();
    for (int i = 0; i < weaponSettings.WeaponCluster; ++i) {
        Poolable* poolable = pools->GetPoolable(_meteorShower);
        MeteorShower* meteor = poolable ? poolable->GetComponent<MeteorShower>() : nullptr;
        if (!meteor) return false;
        // The position has to be set before OnSpawn, which derives the flight direction from it.
        meteor->GetTransform().SetPosition(origin + kScatter * random.InsideUnitSphere());
        meteor->OnSpawn(request.point + kScatter * random.InsideUnitSphere(), weaponSettings.WeaponIntensity,
                        _particles);
    }
    return true;
}

}  // namespace game
