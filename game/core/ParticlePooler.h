#pragma once

// Frame-scoped reuse of the nuclear missile's blast effect: each blast in one frame gets its own
// clone, the next frame reuses them from the first, and all clones are thrown away 10 s of game
// time after the last blast. The list grows to the busiest frame's number of blasts.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SingleInstance.h"
#include "engine/math/Quaternion.h"
#include "game/core/UpdateOrder.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game {

class ParticlePooler : public engine::Component {
public:
    static inline engine::SingleInstance<ParticlePooler> Control;

    // The blast effect to clone (a template object carrying a particle system).
    engine::Ref<engine::GameObject> missileBlast;
    std::vector<engine::Ref<engine::ParticleSystem>> missileBlasts;
    int missileBlastsCount = 0;
    int particlesIndex = 0;
    float wait = 0.0f;

    void SpawnParticles(const engine::Vector3& pos, const engine::Quaternion& rot, float damageIntensity);

    void Awake() override { Control.Set(this); }
    void OnDisable() override;
    // After every other per-frame handler.
    int LateUpdateOrder() const override { return game::UpdateOrder::kFrameReset; }
    void LateUpdate() override;
};

}  // namespace game
