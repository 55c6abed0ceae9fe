#pragma once

// The templates (prefabs) of the beams and held emitters: the laser, the freeze ray, the gauss
// gun, the railgun with its slug and the meteor shower spawner with its meteor, each with its
// emitter mesh (no colliders), glowing lines, particles and synthesised sounds. The templates live
// for the whole program.

namespace engine {
class Prefab;
}

namespace game {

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

}  // namespace game
