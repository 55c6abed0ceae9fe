#pragma once

// What a weapon family gets to put its weapons into the planet scene's weapon list. Each family
// exports one registration function taking a builder (e.g. AddBeamWeapons(WeaponListBuilder&));
// WeaponList calls them in list order while the planet scene is built.
//
// Held weapons are scene objects the family creates under SpawnPoint(); spawned weapons are
// template objects made by MakeTemplate and copied on every shot; pooled projectiles get a pool
// template from MakePoolTemplate, which the scene's PoolManager pre-pools at its start. Every
// object made here lives as long as the scene.

#include <string>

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

class WeaponBase;
class WeaponController;

class WeaponListBuilder {
public:
    // Initial customisation of one entry (see WeaponController::WeaponList).
    struct Settings {
        int colourIndex = 0;
        float intensity = 1.0f;
        float speed = 1.0f;
        // Negative: the entry has no count setting.
        int cluster = -1;
    };

    // Fills controller's list. pools may be null (then MakePoolTemplate's templates are pooled on
    // first use); templateParent is an inactive object holding the templates.
    WeaponListBuilder(WeaponController& controller, engine::Transform& spawnPoint,
                      engine::Transform& templateParent, Core::Utilities::PoolManager* pools);

    // Where held weapons live and copies appear.
    engine::Transform& SpawnPoint() const { return _spawnPoint; }
    WeaponController& Controller() const { return _controller; }

    // Adds an entry named name (the `weapon NAME` script name) holding weapon, with its colour
    // taken from the palette. A null weapon is refused (logged).
    void Add(const std::string& name, WeaponBase* weapon, const Settings& settings);
    // An inactive template object of prefab under the templates' parent, and its weapon; null
    // (logged) when the prefab builds no WeaponBase.
    WeaponBase* MakeTemplate(const engine::Prefab& prefab);
    // A pool template of prefab (its root must carry a Poolable) with capacity clones made when
    // the pool manager starts; empty (logged) when the prefab has no Poolable.
    engine::Ref<Core::Utilities::Poolable> MakePoolTemplate(const engine::Prefab& prefab, int capacity);

private:
    WeaponController& _controller;
    engine::Transform& _spawnPoint;
    engine::Transform& _templateParent;
    Core::Utilities::PoolManager* _pools;
};
