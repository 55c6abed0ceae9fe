#include "game/content/WeaponListBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/core/utilities/PoolManager.h"
#include "game/core/utilities/Poolable.h"
#include "game/weapons/WeaponBase.h"
#include "game/weapons/WeaponController.h"

using namespace engine;
using Core::Utilities::Poolable;

WeaponListBuilder::WeaponListBuilder(WeaponController& controller, Transform& spawnPoint,
                                     Transform& templateParent, Core::Utilities::PoolManager* pools)
    : _controller(controller), _spawnPoint(spawnPoint), _templateParent(templateParent), _pools(pools) {}

void WeaponListBuilder::Add(const std::string& name, WeaponBase* weapon, const Settings& settings) {
    if (!weapon) {
        Log::Error("WeaponListBuilder: a weapon entry without its weapon was left out");
        return;
    }
    WeaponController::WeaponList entry;
    entry._name = name;
    entry._weaponObject = weapon;
    const std::vector<Color>& palette = _controller._weaponColours;
    if (!palette.empty()) {
        entry.WeaponColourIndex = Mathf::Clamp(settings.colourIndex, 0, static_cast<int>(palette.size()) - 1);
        entry.WeaponColour = palette[static_cast<size_t>(entry.WeaponColourIndex)];
    }
    entry.WeaponIntensity = settings.intensity;
    entry.WeaponSpeed = settings.speed;
    entry.WeaponCluster = settings.cluster;
    _controller._weapons.push_back(std::move(entry));
}

WeaponBase* WeaponListBuilder::MakeTemplate(const Prefab& prefab) {
    GameObject* templateObject = prefab.CreateTemplate(&_templateParent);
    WeaponBase* weapon = templateObject ? templateObject->GetComponent<WeaponBase>() : nullptr;
    if (!weapon) Log::Error("WeaponListBuilder: a weapon template builds no weapon");
    return weapon;
}

Ref<Poolable> WeaponListBuilder::MakePoolTemplate(const Prefab& prefab, int capacity) {
    GameObject* templateObject = prefab.CreateTemplate(&_templateParent);
    Poolable* poolable = templateObject ? templateObject->GetComponent<Poolable>() : nullptr;
    if (!poolable) {
        Log::Error("WeaponListBuilder: a pooled projectile's template has no Poolable");
        return {};
    }
    poolable->initialPoolCapacity = capacity;
    if (_pools) _pools->poolables.emplace_back(poolable);
    return poolable;
}
