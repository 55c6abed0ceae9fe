#pragma once

// Sits on an explosion effect beside its particle force field and lets the field push for a
// tenth of a second only: once aliveTime has run out the field's reach drops to nothing, and
// disabling the effect restores it, so a reused explosion pushes again each time it is enabled.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleForceField;
}

namespace game {

class ForcefieldBlast : public engine::Component {
public:
    static constexpr float kPushTime = 0.1f;

    // The field to cut off (on the same effect; set by the effect's template).
    engine::Ref<engine::ParticleForceField> forceField;
    // Game seconds the field still pushes.
    float aliveTime = kPushTime;
    // The field's reach as the template set it, remembered while enabled.
    float currentRange = 0.0f;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    // A field was there to remember at enable, so there is a reach to restore.
    bool _remembered = false;
};

}  // namespace game
