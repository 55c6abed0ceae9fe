#pragma once

// What the weapon catalogue's rows get to put their weapons into the planet scene's weapon list:
// Add(row) builds the row's object and appends its entry.
//
// Held weapons are scene objects placed under SpawnPoint() by Hold; spawned weapons are template
// objects made by MakeTemplate and copied on every shot; pooled projectiles get a pool template
// from MakePoolTemplate, which the scene's PoolManager pre-pools at its start. Every object made
// here lives as long as the scene.

#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Prefab;
class Transform;
}  // namespace engine

namespace Core::Utilities {
class Poolable;
class PoolManager;
}  // namespace Core::Utilities

namespace game {

struct WeaponRow;

class WeaponController;

class WeaponListBuilder {
public:
    // Fills controller's list. pools may be null (then MakePoolTemplate's templates are pooled on
    // first use); templateParent is an inactive object holding the templates. The weapons'
    // projectile layer stops colliding with itself from here on.
    WeaponListBuilder(WeaponController& controller, engine::Transform& spawnPoint,
                      engine::Transform& templateParent, Core::Utilities::PoolManager* pools);

    // Where held weapons live and copies appear.
    engine::Transform& SpawnPoint() const { return _spawnPoint; }
    WeaponController& Controller() const { return _controller; }

    // Builds row's object and appends its entry: named as the row, holding the row's class on that
    // object (which takes the row's panel), with the row's initial settings and its colour taken
    // from the controller's palette. False (logged, nothing appended) when the object carries no
    // weapon of the row's class.
    bool Add(const game::WeaponRow& row);

    // A held weapon: prefab built at the spawn point, under it.
    engine::GameObject* Hold(const engine::Prefab& prefab);
    // An inactive template object of prefab under the templates' parent.
    engine::GameObject* MakeTemplate(const engine::Prefab& prefab);
    // A pool template of prefab (its root must carry a Poolable) with capacity clones made when
    // the pool manager starts; empty (logged) when the prefab has no Poolable.
    engine::Ref<Core::Utilities::Poolable> MakePoolTemplate(const engine::Prefab& prefab, int capacity);

private:
    WeaponController& _controller;
    engine::Transform& _spawnPoint;
    engine::Transform& _templateParent;
    Core::Utilities::PoolManager* _pools;
};

}  // namespace game
