#pragma once

// The flash of an explosion effect: its point light starts at _intensity and fades to dark over
// _duration game seconds. It starts again when the effect is enabled and whenever the effect's
// particle system is replayed (the particle pooler replays one blast object many times).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Light;
class ParticleSystem;
}  // namespace engine

namespace game {

class NukeFlash : public engine::Component {
public:
    // Both on the effect's own objects, set by its template.
    engine::Ref<engine::Light> _light;
    engine::Ref<engine::ParticleSystem> _system;
    float _intensity = 6.0f;
    float _duration = 0.5f;

    void OnEnable() override;
    void Update() override;

private:
    float _age = 0.0f;
    float _lastSystemTime = 0.0f;
};

}  // namespace game
