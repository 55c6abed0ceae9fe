/*
 * Fades an explosion's light linearly with the age of the blast, restarting that age when the
 * particle clock runs backwards.
 */
#include "game/weapons/NukeFlash.h"

#include "engine/core/Time.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/math/Mathf.h"
#include "engine/render/Light.h"

namespace game {

using namespace engine;

void NukeFlash::OnEnable() {
    _age = 0.0f;
    _lastSystemTime = 0.0f;
}

void NukeFlash::Update() {
    if (const ParticleSystem* system = _system.Get()) {
        // A replay sets the system's clock back.
        const float systemTime = system->Simulation().Time();
        if (systemTime < _lastSystemTime) _age = 0.0f;
        _lastSystemTime = systemTime;
    }
    _age += Time::DeltaTime();
    // With intensity 6 and duration 0.5, an age of 0.25 gives 3; a duration of 0 gives darkness at
    // once.
    if (Light* light = _light.Get())
        light->SetIntensity(_intensity * (1.0f - Mathf::Clamp01(_duration > 0.0f ? _age / _duration : 1.0f)));
}

}  // namespace game
