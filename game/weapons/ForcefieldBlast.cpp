/*
 * Cuts off a force field's radius shortly after enabling and restores it on disable.
 */
#include "game/weapons/ForcefieldBlast.h"

#include "engine/core/Time.h"
#include "engine/effects/ParticleForceField.h"

namespace game {

using namespace engine;

void ForcefieldBlast::OnEnable() {
    ParticleForceField* field = forceField.Get();
    _remembered = field != nullptr;
    if (field) currentRange = field->Radius();
}

void ForcefieldBlast::Update() {
    // Tested before the subtraction, so even a first frame of 0.25 s leaves the radius intact
    // until the next Update.
    if (aliveTime < 0.0f)
        if (ParticleForceField* field = forceField.Get()) field->SetRadius(0.0f);
    aliveTime -= Time::DeltaTime();
}

void ForcefieldBlast::OnDisable() {
    aliveTime = kPushTime;
    if (!_remembered) return;
    _remembered = false;
    if (ParticleForceField* field = forceField.Get()) field->SetRadius(currentRange);
}

}  // namespace game
