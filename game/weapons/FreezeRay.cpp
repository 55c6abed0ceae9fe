#include "game/weapons/FreezeRay.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/core/GameController.h"
#include "game/planet/DebrisPiece.h"
#include "game/planet/Earth.h"
#include "game/planet/PlanetController.h"
#include "game/voxel/VoxelChunk.h"

using namespace engine;

void FreezeRay::TickAreaDamage() {
    FreezeDamageArea(_impactPos, 0.4f * _damageIntensity, 2.0f * _damageRange, false, true);
}

bool FreezeRay::FreezeDamageArea(const Vector3& hitPos, float intensity, float range, bool hitShield,
                                 bool checkShield) {
    bool changed = false;
    if (!hitShield) {
        const uint32_t mask = GameController::Control ? GameController::Control->_bodyMask : 0u;
        const size_t count = Physics::OverlapSphere(hitPos, range, _colliders, mask, true);
        if (checkShield) {
            for (size_t i = 0; i < count; ++i) {
                if (_colliders[i]->Layer() == _shieldLayer) {
                    // Seam (the shields): Shield.ShieldImpact(hitPos, range) on that shield.
                    return false;
                }
            }
        }
        const float brush = 0.5f * range;
        for (size_t i = 0; i < count; ++i) {
            Collider& collider = *_colliders[i];
            const int layer = collider.Layer();
            if (collider.IsTrigger()) {
                if (layer == _gasGiant) {
                    // Seam (the gas giant): GasGiant.RemoveTerrain(hitPos, brush, _amplitude,
                    // _spawnDebris, _paintImpacts) on that giant.
                    continue;
                }
                if (VoxelChunk* chunk = collider.GetComponent<VoxelChunk>())
                    changed |= chunk->RemoveTerrain(hitPos, brush, _amplitude, _spawnDebris, _paintImpacts);
            } else if (layer == _shieldLayer) {
                // Seam (the shields): Shield.ShieldImpact(hitPos, range x 0.5) on that shield.
            } else if (layer == _powerSource) {
                // Seam (the shields' power sources): ShieldPowerSource.Damage(10) on that source.
            } else if (layer == _debris) {
                if (DebrisPiece* piece = collider.GetComponent<DebrisPiece>())
                    piece->ApplyForce(hitPos, intensity, range, _amplitude);
            }
        }
        // The freezing tick reaches the shell also while it is hidden.
        if (Earth* shell = PlanetController::_planetShell)
            shell->ApplyDamage(kShellDamage, brush + 0.2f, hitPos, false);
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
    if (_firing || _beamWidth > 0.0f) return;
    AudioSource* hiss = _impactSource.Get();
    if (!hiss || !hiss->IsPlaying()) return;
    const float volume = std::max(0.0f, hiss->Volume() - kImpactFade * Time::UnscaledDeltaTime());
    hiss->SetVolume(volume);
    if (volume <= 0.0f) hiss->Stop();
}
