#pragma once

// The missile weapon: a copy appears at the spawn point, launches one pooled missile (Nuke) per
// cluster count at the aim point and removes itself. A salvo of five or more scatters its aim
// points over a ball of radius cluster / 5. With the cluster count 66 it sends a squadron of five
// enemy fighters instead. While 100 missiles are in flight on a device that runs at 20 frames a
// second or fewer, a whole salvo is cancelled.

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/weapons/WeaponBase.h"

namespace Core::Utilities {
class Poolable;
}

namespace game {

class NukeSpawner : public WeaponBase {
public:
    // The cluster count that sends fighters instead of missiles.
    static constexpr int kFighterSquadron = 66;
    static constexpr int kFightersPerSquadron = 5;
    // Missiles in flight from which a slow device refuses new salvos.
    static constexpr int kMissileCap = 100;
    // Frames per second (real time) at or below which the cap applies.
    static constexpr float kSlowFrameRate = 20.0f;

    // The missile pool template of the running scene, set while the weapon list is built; copies
    // whose _nukeObject is empty take it when they are created.
    static inline engine::Ref<Core::Utilities::Poolable> _sceneMissileTemplate;

    // Pool template of the missile.
    engine::Ref<Core::Utilities::Poolable> _nukeObject;
    // Template of the enemy fighter sent by the cluster count 66; empty until the fighters exist.
    engine::Ref<engine::GameObject> _fighter;

    // Launches the salvo (or the squadron) at hitPos with the entry's cluster and intensity, then
    // removes the spawner.
    void OnSpawn(const engine::Vector3& hitPos, WeaponList& weaponSettings) override;

    void Awake() override;

private:
    void LaunchMissiles(const engine::Vector3& hitPos, const WeaponList& weaponSettings);
    void SendFighters(const engine::Vector3& hitPos, WeaponList& weaponSettings);
};

}  // namespace game
