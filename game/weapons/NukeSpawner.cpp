#include "game/weapons/NukeSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "game/core/utilities/PoolManager.h"
#include "game/core/utilities/Poolable.h"
#include "game/weapons/Nuke.h"

namespace game {

using namespace engine;
using Core::Utilities::Poolable;
using Core::Utilities::PoolManager;

void NukeSpawner::Awake() {
    WeaponBase::Awake();
    if (!_nukeObject) _nukeObject = _sceneMissileTemplate;
}

void NukeSpawner::OnSpawn(const Vector3& hitPos, WeaponList& weaponSettings) {
    _hitPos = hitPos;
    // Seam: the achievements count weaponSettings.WeaponCluster missiles fired here, even for a
    // salvo the cap cancels and for the squadron (66).
    const float unscaled = Time::UnscaledDeltaTime();
    const bool slowDevice = unscaled > 0.0f && 1.0f / unscaled <= kSlowFrameRate;
    if (Nuke::AliveMissiles >= kMissileCap && slowDevice) {
        RemoveObject();
        return;
    }
    if (weaponSettings.WeaponCluster == kFighterSquadron)
        SendFighters(hitPos, weaponSettings);
    else
        LaunchMissiles(hitPos, weaponSettings);
    // The spawner would block the spawn point for the next shot.
    RemoveObject();
}

void NukeSpawner::LaunchMissiles(const Vector3& hitPos, const WeaponList& weaponSettings) {
    PoolManager* pools = PoolManager::instance();
    if (!pools) {
        Log::Error("missile launcher: no pool manager in the scene");
        return;
    }
    Random& random = Random::Instance();
    const Vector3 origin = GetTransform().Position();
    // Whole-number division: salvos below five missiles all aim at the same point.
    const float scatter = static_cast<float>(weaponSettings.WeaponCluster / 5);
    const float intensity = weaponSettings.WeaponIntensity * _damageIntensity;
    const float range = weaponSettings.WeaponIntensity * _damageRange;
    for (int i = 0; i < weaponSettings.WeaponCluster; ++i) {
        Poolable* poolable = pools->GetPoolable(_nukeObject);
        Nuke* missile = poolable ? poolable->GetComponent<Nuke>() : nullptr;
        if (!missile) {
            Log::Error("missile launcher: the missile pool hands out no missile");
            return;
        }
        const Vector3 target = hitPos + random.InsideUnitSphere() * scatter;
        const Vector3 start = origin + random.InsideUnitSphere();
        missile->OnSpawn(start, target, _impactEffect, intensity, range);
        // Straight away from the spawner, so the salvo fans out before it curves in.
        missile->GetTransform().LookAt(2.0f * start - origin);
    }
}

void NukeSpawner::SendFighters(const Vector3& hitPos, WeaponList& weaponSettings) {
    // Seam: the cloud achievement of the fighter squadron is unlocked through the social services.
    GameObject* fighterTemplate = _fighter.Get();
    if (!fighterTemplate) return;
    Random& random = Random::Instance();
    const Vector3 origin = GetTransform().Position();
    for (int i = 0; i < kFightersPerSquadron; ++i) {
        GameObject* fighter =
            Instantiate(*fighterTemplate, origin + 2.0f * random.InsideUnitSphere(), random.Rotation());
        if (WeaponBase* craft = fighter ? fighter->GetComponent<WeaponBase>() : nullptr)
            craft->OnSpawn(hitPos + 3.0f * random.InsideUnitSphere(), weaponSettings);
    }
}

}  // namespace game
