#pragma once

// The freezing beam: the laser's beam, ticks and aim handling, with a fixed icy look (the entry's
// colour is ignored), half the laser's blast strength, a full push on debris, and its own area
// damage: a half-radius brush with the template's (freezing) amplitude and a fixed light shell
// damage, followed by a looping impact hiss that fades out once the beam is gone.

#include <array>

#include "engine/core/Object.h"
#include "game/weapons/Laser.h"

namespace engine {
class AudioSource;
class Collider;
}  // namespace engine

namespace game {

class FreezeRay : public Laser {
public:
    // Shell damage of every tick, whatever the intensity.
    static constexpr float kShellDamage = 0.2f;
    // Impact hiss volume lost per real second once the beam is gone.
    static constexpr float kImpactFade = 2.0f;
    // Most colliders one tick looks at.
    static constexpr int kMaxColliders = 64;

    // ---- Scene data ----------------------------------------------------------------------------
    // The looping hiss at the impact, on the impact effect's object.
    engine::Ref<engine::AudioSource> _impactSource;

    // The freeze ray's blast at hitPos: terrain inside range (brush range x 0.5, the template's
    // amplitude), shields (checkShield lets one inside the radius absorb the tick), power sources
    // and debris, the shell with amount 0.2 at range x 0.5 + 0.2 (also while the shell is hidden),
    // and the balls; then the impact hiss plays at full volume. hitShield skips to the balls. True
    // when any terrain changed.
    bool FreezeDamageArea(const engine::Vector3& hitPos, float intensity, float range, bool hitShield,
                          bool checkShield);

    // Both the hum and the impact hiss take scale / _pitch.
    void ChangeAudioPitch(float scale) override;
    void LateUpdate() override;

protected:
    // The icy colours of the template stay.
    void ApplyColour(const WeaponList&) override {}
    float DamageIntensityFor(float intensity) const override { return 0.5f * intensity; }
    float DebrisForce() const override { return _damageIntensity; }
    void TickAreaDamage() override;

private:
    std::array<engine::Collider*, kMaxColliders> _colliders{};
};

}  // namespace game
