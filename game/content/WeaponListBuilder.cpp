/*
 * Turns catalogue rows into entries of a weapon controller's list. Add hands this builder to the
 * row's build function, which can call Hold, MakeTemplate or MakePoolTemplate on it to make its
 * objects; Add then finds the weapon component on the returned object and copies the row's
 * settings into a new entry. The controller's palette has to be filled before Add runs, because
 * the entry's colour is resolved there.
 */
#include "game/content/WeaponListBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "game/content/WeaponCatalogue.h"
#include "game/core/utilities/PoolManager.h"
#include "game/core/utilities/Poolable.h"
#include "game/weapons/LaserTemplates.h"
#include "game/weapons/WeaponBase.h"
#include "game/weapons/WeaponController.h"

namespace game {

using namespace engine;
using Core::Utilities::Poolable;

WeaponListBuilder::WeaponListBuilder(WeaponController& controller, Transform& spawnPoint,
                                     Transform& templateParent, Core::Utilities::PoolManager* pools)
    : _controller(controller), _spawnPoint(spawnPoint), _templateParent(templateParent), _pools(pools) {
    Physics::IgnoreLayerCollision(LaserTemplates::kProjectileLayer, LaserTemplates::kProjectileLayer);
}

bool WeaponListBuilder::Add(const game::WeaponRow& row) {
    GameObject* object = row.build(*this);
    WeaponBase* weapon = object ? row.weaponClass(*object) : nullptr;
    // A failed build and an object without the right component end the same way, before the
    // controller's list is touched, so every entry appended below has a weapon.
    if (!weapon) {
        Log::Error(
            "WeaponListBuilder: a weapon row's object has no weapon of its class; the row was left out");
        return false;
    }
    weapon->_weaponCustomisationType = row.panel;
    WeaponController::WeaponList entry;
    entry._name = row.entryName;
    entry._weaponObject = weapon;
    const std::vector<Color>& palette = _controller._weaponColours;
    if (!palette.empty()) {
        // An index beyond either end takes the nearest colour: with 8 colours, 9 becomes 7 and -1
        // becomes 0. An empty palette has no valid index, so the entry then keeps its default
        // colour.
        entry.WeaponColourIndex =
            Mathf::Clamp(row.initial.colourIndex, 0, static_cast<int>(palette.size()) - 1);
        entry.WeaponColour = palette[static_cast<size_t>(entry.WeaponColourIndex)];
    }
    entry.WeaponIntensity = row.initial.intensity;
    entry.WeaponSpeed = row.initial.speed;
    entry.WeaponCluster = row.initial.cluster;
    _controller._weapons.push_back(std::move(entry));
    return true;
}

GameObject* WeaponListBuilder::Hold(const Prefab& prefab) {
    return Instantiate(prefab, _spawnPoint.Position(), _spawnPoint.Rotation(), &_spawnPoint);
}

GameObject* WeaponListBuilder::MakeTemplate(const Prefab& prefab) {
    return prefab.CreateTemplate(&_templateParent);
}

Ref<Poolable> WeaponListBuilder::MakePoolTemplate(const Prefab& prefab, int capacity) {
    GameObject* templateObject = prefab.CreateTemplate(&_templateParent);
    Poolable* poolable = templateObject ? templateObject->GetComponent<Poolable>() : nullptr;
    if (!poolable) {
        Log::Error("WeaponListBuilder: a pooled projectile's template has no Poolable");
        return {};
    }
    // The capacity is set before the pool manager is given the template, so the manager never
    // holds one with the wrong size.
    poolable->initialPoolCapacity = capacity;
    if (_pools) _pools->poolables.emplace_back(poolable);
    return poolable;
}

}  // namespace game
