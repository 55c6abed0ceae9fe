#pragma once

// The templates (prefabs) of the missiles and bombs: the missile launcher with its pooled
// missile, the interceptor of the missile defences, the antimatter charge, the energy bolt and
// the drill, with their meshes, trails, particles, explosion effects (bursts with a fading point
// light, bloom colours and a short particle push) and synthesised sounds. The templates live for
// the whole program.

namespace engine {
class Prefab;
}

namespace game {

class NukeTemplates {
public:
    // Missiles in a salvo's pool, made when the pool manager starts.
    static constexpr int kMissilePoolCapacity = 100;

    // The spawned launcher (NukeSpawner): no mesh, it launches and is gone in the same frame.
    static const engine::Prefab& MissileLauncher();
    // The pooled homing missile (Nuke), on the projectile layer.
    static const engine::Prefab& Missile();
    // The pooled blast the particle pooler replays for every missile explosion.
    static const engine::Prefab& MissileBlast();
    // The one-shot explosion of a missile that ran out of time, and of the interceptor.
    static const engine::Prefab& SelfDestruct();
    // The interceptor (NukeSecret) of the missile defences.
    static const engine::Prefab& Interceptor();
    static const engine::Prefab& AntimatterCharge();
    // The antimatter charge's detonation: a large violet-white explosion.
    static const engine::Prefab& AntimatterBlast();
    static const engine::Prefab& LaserBolt();
    // The bolt's impact, scaled by its intensity.
    static const engine::Prefab& LaserBoltImpact();
    static const engine::Prefab& DrillBit();
};

}  // namespace game
