#pragma once

// The continuous beam held at the weapon spawn point: while the pointer is held the input calls
// Fire every frame; the beam (a core line and a wider glow) reaches the aim point, and every
// 0.05 s of real time a damage tick carves the aimed body at the previous tick's aim point. The
// beam grows and shrinks on real time, so it looks the same in slow motion; its looping hum takes
// the slow-motion pitch. Lives as long as the scene; never copied.
//
// The freeze ray is this beam with its own colour, strength and area damage (FreezeRay).

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/core/UpdateOrder.h"
#include "game/weapons/WeaponBase.h"

namespace engine {
class AudioSource;
class Camera;
class GameObject;
class LineRenderer;
class Material;
class ParticleForceField;
class ParticleSystem;
}  // namespace engine

namespace game {

class Laser : public WeaponBase {
public:
    // Real seconds between damage ticks while the beam is held.
    static constexpr float kTickInterval = 0.05f;
    // Where the beam points, along the camera's forward direction, when nothing is aimed at.
    static constexpr float kMissLength = 500.0f;
    // Beam width change per real second while firing / after firing.
    static constexpr float kGrowRate = 5.0f;
    static constexpr float kShrinkRate = 3.0f;

    // ---- Scene data ----------------------------------------------------------------------------
    // Systems that take the weapon colour as their start colour.
    std::vector<engine::Ref<engine::ParticleSystem>> _colourParticles;
    // The core beam and its glow, two world-space points each.
    engine::Ref<engine::LineRenderer> _beam;
    engine::Ref<engine::LineRenderer> _beamGlow;
    // Turned to look at the aim point.
    engine::Ref<engine::GameObject> _forcefieldTransform;
    // Sits halfway along the beam, as long as the beam; its object is active only while firing.
    engine::Ref<engine::ParticleForceField> _forcefield;

    // ---- State ---------------------------------------------------------------------------------
    // The looping hum, taken from the laser's own object at Awake.
    engine::Ref<engine::AudioSource> _beamAudioSource;
    // The impact effect's particles, moved to the aim point on every damage tick (Awake).
    engine::Ref<engine::ParticleSystem> _impactParticles;
    // Real seconds until the next damage tick; a new burst continues where the last left it.
    float _delay = 0.1f;
    // Divisor of the slow-motion pitch.
    float _pitch = 1.0f;
    // 0.25 x the entry's intensity.
    float _targetWidth = 0.0f;
    // The next Fire starts a new burst (its damage point is reset).
    bool _firstFire = true;
    // The main camera, taken at Start.
    engine::Ref<engine::Camera> _camera;
    // Per-instance materials of the two lines, made at Awake.
    std::shared_ptr<engine::Material> _beamMat;
    std::shared_ptr<engine::Material> _glowMat;
    // The aim point of the previous damage tick: where this tick lands.
    engine::Vector3 _impactPos{0.0f};
    // The animated beam size, 0 to 1.
    float _beamWidth = 0.0f;

    // One frame of beam at the request's point, on the object it hit; true only on frames that deal
    // damage (a tick on the aimed object).
    bool Fire(const game::FireRequest& request, WeaponList& weaponSettings) override;
    // Ends the burst; the beam shrinks back over a third of a second of real time.
    void StopFiring() override;
    // Switches the beam on or off: the hum and the force field follow.
    void FireBeam(bool fire);
    // The slow-motion handler: the hum's pitch becomes scale / _pitch.
    virtual void ChangeAudioPitch(float scale);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // The beam width animation.
    void Update() override;
    // After all other per-frame work: the beam's start follows the laser.
    int LateUpdateOrder() const override { return game::UpdateOrder::kWeaponFollow; }
    void LateUpdate() override;

protected:
    // Colours the lines and the colour particles with the entry's colour.
    virtual void ApplyColour(const WeaponList& weaponSettings);
    // _damageIntensity for an entry intensity.
    virtual float DamageIntensityFor(float intensity) const { return intensity; }
    // The intensity of the push a debris piece under the beam gets.
    virtual float DebrisForce() const { return _damageIntensity / 5.0f; }
    // A tick on anything not handled by layer (the planet's terrain and whatever else).
    virtual void TickAreaDamage();
    // Sets "_BeamSize" on both materials and the lines' widths from _beamWidth.
    void ApplyBeamWidth();

private:
    void SetBeamPoints(const engine::Vector3& start, const engine::Vector3& end);
    // The aimed object's reaction to one tick, by its layer.
    void TickAimedObject(engine::GameObject& aimed, const engine::Vector3& hitPos);
};

}  // namespace game
