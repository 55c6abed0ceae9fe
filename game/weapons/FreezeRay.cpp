/*
 * Replaces the laser's area damage with a freezing blast on colliders, planet shell and balls, and
 * manages the hiss at the impact point. Each tick that gets through sets the hiss to full volume;
 * LateUpdate fades it once firing has stopped and the beam width has reached zero.
 */
#include "game/weapons/FreezeRay.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/planet/Earth.h"
#include "game/planet/PlanetController.h"

namespace game {

using namespace engine;

void FreezeRay::TickAreaDamage() {
    FreezeDamageArea(_impactPos, 0.4f * _damageIntensity, 2.0f * _damageRange, false, true);
}

bool FreezeRay::FreezeDamageArea(const Vector3& hitPos, float intensity, float range, bool hitShield,
                                 bool checkShield) {
    bool changed = false;
    if (!hitShield) {
        game::Blast blast = BlastAt(hitPos, intensity, range);
        blast.checkShield = checkShield;
        const game::BlastResult result = game::BlastColliders(blast, _colliders);
        // An absorbed tick ends here, so it touches neither shell nor balls and does not renew the
        // hiss.
        if (result == game::BlastResult::Stopped) return false;
        changed = result == game::BlastResult::Changed;
        // The freezing tick reaches the shell also while it is hidden.
        const PlanetController* planet = PlanetController::Instance;
        if (Earth* shell = planet ? planet->PlanetShell() : nullptr)
            shell->ApplyDamage(kShellDamage, blast.BrushSize() + 0.2f, hitPos, false);
    }
    DetonateBall(hitPos);
    if (AudioSource* hiss = _impactSource.Get()) {
        hiss->SetVolume(1.0f);
        if (!hiss->IsPlaying()) hiss->Play();
    }
    return changed;
}

void FreezeRay::ChangeAudioPitch(float scale) {
    Laser::ChangeAudioPitch(scale);
    if (AudioSource* hiss = _impactSource.Get()) hiss->SetPitch(scale / _pitch);
}

void FreezeRay::LateUpdate() {
    Laser::LateUpdate();
    // The base class has already updated the beam above, so this tests the current width.
    if (_firing || _beamWidth > 0.0f) return;
    AudioSource* hiss = _impactSource.Get();
    if (!hiss || !hiss->IsPlaying()) return;
    // Unscaled time keeps the fade from full volume at half a second even when game time is
    // slowed.
    const float volume = std::max(0.0f, hiss->Volume() - kImpactFade * Time::UnscaledDeltaTime());
    hiss->SetVolume(volume);
    if (volume <= 0.0f) hiss->Stop();
}

}  // namespace game
