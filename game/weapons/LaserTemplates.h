#pragma once

// The templates (prefabs) of the beams and held emitters: the laser, the freeze ray, the gauss
// gun, the railgun with its slug and the meteor shower spawner with its meteor, each with its
// emitter mesh (no colliders), glowing lines, particles and synthesised sounds; and the family's
// registration into the planet scene's weapon list. The templates live for the whole program.

namespace engine {
class Prefab;
}

class WeaponListBuilder;

class LaserTemplates {
public:
    // Layer of the slugs and meteors: they do not collide with one another.
    static constexpr int kProjectileLayer = 12;

    static const engine::Prefab& Laser();
    static const engine::Prefab& FreezeRay();
    static const engine::Prefab& GaussGun();
    static const engine::Prefab& Railgun();
    static const engine::Prefab& RailgunSlug();
    static const engine::Prefab& MeteorShowerSpawner();
    static const engine::Prefab& Meteor();
};

// Puts the family's held weapons under the builder's spawn point and their entries into the list
// ("Laser", "FreezeRay", "GaussGun", "Railgun", "MeteorShower"), with the slugs' and meteors'
// pool templates. Called once while the planet scene is built.
void AddBeamWeapons(WeaponListBuilder& builder);
