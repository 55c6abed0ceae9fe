/*
 * Drives a held beam in two halves. Fire sets the end points, colour and strength for the frame
 * and, when the countdown runs out, deals one tick of damage. Update and LateUpdate animate the
 * width and keep the start attached, whether or not Fire is still being called. They meet in
 * _firing, _beamWidth and _targetWidth, so StopFiring just clears the flag and the beam fades by
 * itself. Awake has to run first, because it makes the materials that the colour and width code
 * writes to.
 */
#include "game/weapons/Laser.h"

#include <algorithm>
#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/effects/ParticleForceField.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "game/core/GameController.h"
#include "game/planet/DebrisPiece.h"

namespace game {

using namespace engine;

void Laser::Awake() {
    WeaponBase::Awake();
    _beamAudioSource = GetComponent<AudioSource>();
    if (GameObject* effect = _impactEffect.Get()) _impactParticles = effect->GetComponent<ParticleSystem>();
    // Each laser colours its own lines: the template's material is shared by every copy.
    if (LineRenderer* beam = _beam.Get(); beam && beam->GetMaterial()) {
        // A line without a material gets no copy and its pointer stays null, which is why
        // ApplyColour and ApplyBeamWidth test both pointers.
        _beamMat = Material::Instantiate(*beam->GetMaterial());
        beam->SetMaterial(_beamMat);
    }
    if (LineRenderer* glow = _beamGlow.Get(); glow && glow->GetMaterial()) {
        _glowMat = Material::Instantiate(*glow->GetMaterial());
        glow->SetMaterial(_glowMat);
    }
    if (GameObject* field = _forcefield ? &_forcefield->GetGameObject() : nullptr) field->SetActive(false);
    ApplyBeamWidth();
}

void Laser::Start() { _camera = Camera::Main(); }

void Laser::OnEnable() {
    WeaponBase::OnEnable();
    // The lambda captures this, so OnDisable must unsubscribe with the same key or the event would
    // still call into a disabled laser. Going through the virtual ChangeAudioPitch lets a subclass
    // react to slow motion too.
    GameController::onSlowMoClick.Subscribe(this, [this](float scale) { ChangeAudioPitch(scale); });
}

void Laser::OnDisable() {
    GameController::onSlowMoClick.Unsubscribe(this);
    WeaponBase::OnDisable();
}

bool Laser::Fire(const game::FireRequest& request, WeaponList& weaponSettings) {
    const Vector3& hitPos = request.point;
    const Vector3 origin = GetTransform().Position();
    GameObject* aimed = request.target.Get();
    // A target already being destroyed counts as a miss, so it takes no further ticks.
    if (aimed && aimed->IsDestroying()) aimed = nullptr;
    if (aimed) {
        SetBeamPoints(origin, hitPos);
        if (GameObject* turn = _forcefieldTransform.Get()) turn->GetTransform().LookAt(hitPos);
    } else {
        const Camera* camera = _camera.Get();
        const Vector3 forward = camera ? camera->GetTransform().Forward() : GetTransform().Forward();
        SetBeamPoints(origin, kMissLength * forward);
    }

    // Full glow width; the core is half of it. Intensity 2 gives a glow 0.5 wide and a core 0.25
    // wide once _beamWidth reaches 1.
    _targetWidth = 0.25f * weaponSettings.WeaponIntensity;
    ApplyColour(weaponSettings);
    ApplyBeamWidth();

    const float intensity = weaponSettings.WeaponIntensity;
    _hpDamage = 0.5f * intensity;
    // Only the strength goes through the virtual hook; the range below stays the plain intensity.
    _damageIntensity = DamageIntensityFor(intensity);
    _damageRange = intensity;

    if (_firstFire) {
        // Without this the first tick of a burst would land where the previous burst ended.
        _impactPos = hitPos;
        _firstFire = false;
    }
    // With the aim point exactly on the laser there is no direction to look in, so the old
    // rotation is kept.
    if (Distance(hitPos, origin) > 0.0f) GetTransform().LookAt(hitPos);
    // The hum's mute follows the global mute through the listener; nothing to do per source.
    if (!_firing) FireBeam(true);

    // The countdown runs only inside Fire. The reset below drops any overshoot, so one call gives
    // at most one tick: with 0.03 s frames, 0.05 falls to 0.02, then to -0.01, and ticks come
    // every 0.06 s.
    _delay -= Time::UnscaledDeltaTime();
    if (_delay > 0.0f) return false;

    _delay = kTickInterval;
    if (ParticleForceField* field = _forcefield.Get()) {
        const float length = Distance(origin, hitPos);
        // The midpoint and half the length make the field span the beam: from z = 0 to z = 10 it
        // sits at z = 5 with radius 5.
        field->GetTransform().SetPosition(0.5f * (origin + hitPos));
        field->SetRadius(0.5f * length);
    }
    if (ParticleSystem* particles = _impactParticles.Get()) {
        particles->GetTransform().SetPosition(hitPos);
        particles->Play();
    }
    DetonateBall(_impactPos);

    if (!aimed) return false;
    TickAimedObject(*aimed, hitPos);
    // Stored after the damage, so the tick above still used the older point. A tick that hits
    // nothing leaves it unchanged.
    _impactPos = hitPos;
    return true;
}

void Laser::TickAimedObject(GameObject& aimed, const Vector3& hitPos) {
    const int layer = aimed.Layer();
    if (layer == _voxelAsteroidLayer) {
        // Seam (voxel asteroids): VoxelAsteroid.RemoveTerrain(_impactPos, 1.5 x _damageRange,
        // _damageIntensity, 11) on the aimed asteroid; layer 11 keeps the hit off the planet.
        return;
    }
    if (layer == _shieldLayer) {
        // Seam (the shields): Shield.ShieldImpact(_impactPos, _damageRange) on the aimed shield.
        return;
    }
    if (layer == _powerSource) {
        // Seam (the shields' power sources): ShieldPowerSource.Damage(_hpDamage) on the aimed one.
        return;
    }
    if (layer == _starLayer) {
        // Seam (the stars): Star.RemoveHealth() on the aimed star.
        return;
    }
    if (layer == _debris) {
        // Debris is pushed at the current aim point, unlike the area damage, which uses
        // _impactPos.
        if (DebrisPiece* piece = aimed.GetComponent<DebrisPiece>())
            piece->ApplyForce(hitPos, DebrisForce(), _damageRange, _amplitude);
        return;
    }
    TickAreaDamage();
}

void Laser::TickAreaDamage() {
    // For the plain laser at intensity 2 this is strength 0.8 over a range of 4.
    DamageArea(_impactPos, 0.4f * _damageIntensity, 2.0f * _damageRange, false, false, true);
}

void Laser::ApplyColour(const WeaponList& weaponSettings) {
    if (_beamMat) _beamMat->SetColor("_Color", weaponSettings.WeaponColour);
    if (_glowMat) _glowMat->SetColor("_Color", weaponSettings.WeaponColour);
    for (const Ref<ParticleSystem>& system : _colourParticles)
        if (ParticleSystem* particles = system.Get())
            particles->Settings().startColor = weaponSettings.WeaponColour;
}

void Laser::StopFiring() {
    // _beamWidth is left as it is, so Update can shrink the beam from its present size.
    FireBeam(false);
    _firstFire = true;
}

void Laser::FireBeam(bool fire) {
    _firing = fire;
    if (AudioSource* hum = _beamAudioSource.Get()) {
        // The playing checks leave a hum that is already in the wanted state alone, so a repeated
        // StopFiring does not touch it.
        if (fire && !hum->IsPlaying()) hum->Play();
        if (!fire && hum->IsPlaying()) hum->Stop();
    }
    if (ParticleForceField* field = _forcefield.Get()) field->GetGameObject().SetActive(fire);
}

void Laser::ChangeAudioPitch(float scale) {
    if (AudioSource* hum = _beamAudioSource.Get()) hum->SetPitch(scale / _pitch);
}

void Laser::Update() {
    const float realStep = Time::UnscaledDeltaTime();
    if (_firing)
        _beamWidth += kGrowRate * realStep;
    else if (_beamWidth > 0.0f)
        _beamWidth -= kShrinkRate * realStep;
    // Catches the overshoot of a long frame: 0.9 plus a 0.1 s growth step would be 1.4 and becomes
    // 1.
    _beamWidth = std::clamp(_beamWidth, 0.0f, 1.0f);
    ApplyBeamWidth();
    if (_beamWidth <= 0.0f) {
        const Vector3 origin = GetTransform().Position();
        // Both ends collapse onto the laser, so no old aim point is left in the lines when the
        // next burst begins.
        SetBeamPoints(origin, origin);
    }
}

void Laser::LateUpdate() {
    if (!_firing && _beamWidth <= 0.0f) return;
    const Vector3 origin = GetTransform().Position();
    // Only the start moves; the far end keeps the point that the last Fire gave it. An idle beam
    // is skipped above because Update has already collapsed it.
    if (LineRenderer* beam = _beam.Get()) beam->SetPosition(0, origin);
    if (LineRenderer* glow = _beamGlow.Get()) glow->SetPosition(0, origin);
}

void Laser::ApplyBeamWidth() {
    // The material gets the bare 0 to 1 size, while the line widths below also include
    // _targetWidth.
    if (_beamMat) _beamMat->SetFloat("_BeamSize", _beamWidth);
    if (_glowMat) _glowMat->SetFloat("_BeamSize", _beamWidth);
    // The line shader has no size input: the animated size scales the widths themselves.
    if (LineRenderer* beam = _beam.Get()) {
        const float width = 0.5f * _targetWidth * _beamWidth;
        beam->SetWidth(width, width);
    }
    if (LineRenderer* glow = _beamGlow.Get())
        glow->SetWidth(_targetWidth * _beamWidth, _targetWidth * _beamWidth);
}

void Laser::SetBeamPoints(const Vector3& start, const Vector3& end) {
    const std::array<Vector3, 2> points{start, end};
    if (LineRenderer* beam = _beam.Get()) beam->SetPositions(points);
    if (LineRenderer* glow = _beamGlow.Get()) glow->SetPositions(points);
}

}  // namespace game
