/*
 * Resolves a shot instantly: a ray looks for a shield, the result sets the length of the visuals
 * and the shape of a capsule, and the capsule query decides what is hit. Debris is pushed during
 * the query loop, while terrain and shell are cut once afterwards, and only if a planet body was
 * among the hits. Fire also starts a force field pulse that LateUpdate counts down and ends.
 */
#include "game/weapons/GaussGun.h"

#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/effects/ParticleForceField.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/core/GameController.h"
#include "game/planet/DebrisPiece.h"
#include "game/planet/Earth.h"
#include "game/planet/PlanetController.h"
#include "game/voxel/VoxelChunk.h"
#include "game/voxel/WorldGenerator.h"

namespace game {

using namespace engine;

bool GaussGun::Fire(const game::FireRequest& request, WeaponList&) {
    const Vector3& hitPos = request.point;
    Transform& muzzle = shootEffect ? shootEffect->GetTransform() : GetTransform();
    const Vector3 origin = muzzle.Position();
    const Vector3 toAim = hitPos - origin;
    const float aimDistance = Magnitude(toAim);
    // An aim point exactly on the muzzle has no direction, so the gun's own forward is used
    // instead of dividing by zero.
    const Vector3 direction = aimDistance > 0.0f ? toAim / aimDistance : GetTransform().Forward();

    const std::optional<Hit> shield = Physics::Raycast(origin, direction, kShieldRayLength, shieldMask, true);
    const float shotLength = shield ? shield->distance : kShotLength;

    for (size_t i = 0; i < particlesLength.size(); ++i) {
        ParticleSystem* system = particlesLength[i].Get();
        if (!system) continue;
        ParticleSettings& settings = system->Settings();
        const float factor = i < particlesBurst.size() ? particlesBurst[i] : 0.0f;
        // Equal minimum and maximum fix the burst size: a length of 200 with a factor of 0.5 gives
        // 100 particles, and fractions are dropped. A system without a matching factor gets a
        // count of zero.
        if (!settings.emission.bursts.empty()) {
            const int count = static_cast<int>(shotLength * factor);
            settings.emission.bursts[0].minCount = count;
            settings.emission.bursts[0].maxCount = count;
        }
        settings.shape.length = shotLength;
    }

    if (GameObject* barrel = gaussRotate.Get()) barrel->GetTransform().LookAt(hitPos);
    // Has to come before the capsule is built, because the shielded case reads muzzle.Forward().
    if (aimDistance > 0.0f) muzzle.LookAt(hitPos);
    if (GameController::Control && fireSound) GameController::Control->PlaySound(fireSound, false);
    if (ParticleSystem* flash = shootEffect.Get()) flash->Play();
    for (const Ref<ParticleSystem>& system : particlesLength)
        if (ParticleSystem* particles = system.Get()) particles->Play();
    SetForceFieldLength(kShotLength);
    forceFieldTick = kForceFieldFrames;

    Vector3 capsuleEnd;
    float radius = kFreeRadius;
    float tunnelLength = kShotLength;
    // The shielded capsule stops 2 units short of the aim point along the muzzle's direction. The
    // tunnel length is what remains beyond the aim: a shield at 50 with the aim at 30 leaves 20.
    if (shield) {
        // Seam (the shields): Shield.ShieldImpact(shield->point, 50) on the shield the ray hit.
        capsuleEnd = hitPos - 2.0f * muzzle.Forward();
        radius = kShieldedRadius;
        tunnelLength = shotLength - aimDistance;
    } else {
        capsuleEnd = gaussEnd ? gaussEnd->GetTransform().Position() : origin + kShotLength * direction;
    }

    bool reachedPlanet = false;
    Random& random = Random::Instance();
    // The query fills a fixed buffer, so a shot handles no more than kMaxColliders colliders.
    const size_t count = Physics::OverlapCapsule(origin, capsuleEnd, radius, _colliders, kAllLayers, true);
    for (size_t i = 0; i < count; ++i) {
        Collider& collider = *_colliders[i];
        const int layer = collider.Layer();
        // Only noted here, since several colliders of one body may be in the capsule and the
        // terrain must be cut just once.
        if (layer == _bodyLayer || layer == _gasGiant) {
            reachedPlanet = true;
        } else if (layer == _voxelAsteroidLayer) {
            // Seam (voxel asteroids): VoxelAsteroid.RemoveTerrainGauss(hitPos, gun point,
            // tunnelLength) on that asteroid.
        } else if (layer == _powerSource) {
            // Seam (the shields' power sources): ShieldPowerSource.Damage(100) on that source.
        } else if (layer == _debris) {
            // The force comes from a random point within one unit of the piece, so neighbouring
            // pieces scatter in different directions.
            if (DebrisPiece* piece = collider.GetComponent<DebrisPiece>())
                piece->ApplyForce(piece->GetTransform().Position() + random.InsideUnitSphere(),
                                  _damageIntensity, _damageRange, _amplitude);
        } else if (layer == _explodeBall) {
            // Seam (the balls): Ball.Damage(ball object, 100) on that ball.
        }
    }
    // A miss on the planet still returns false after debris has been pushed.
    if (!reachedPlanet) return false;

    // The tunnel is measured from gaussPoint when there is one, which may differ from the muzzle
    // used for the ray and capsule.
    const Vector3 gun = gaussPoint ? gaussPoint->GetTransform().Position() : origin;
    // Seam (the gas giant): on a Gas or GasRing planet, GasGiant.RemoveTerrainGauss(hitPos, gun,
    // tunnelLength, _damageRange, false, false) on the scene's gas giant.
    for (const Ref<VoxelChunk>& ref : WorldGenerator::_voxelChunks) {
        if (VoxelChunk* chunk = ref.Get())
            chunk->RemoveTerrainGauss(hitPos, gun, tunnelLength, _damageRange, _amplitude, _spawnDebris,
                                      _paintImpacts);
    }
    const PlanetController* planet = PlanetController::Instance;
    if (Earth* shell = planet ? planet->PlanetShell() : nullptr)
        shell->ApplyDamageGauss(hitPos, gun, tunnelLength);
    return true;
}

void GaussGun::LateUpdate() {
    if (forceFieldTick <= 0) return;
    // Fire sets the counter to 2, so the second LateUpdate after a shot collapses the field;
    // another shot before then restarts the count.
    if (--forceFieldTick == 0) SetForceFieldLength(0.0f);
}

void GaussGun::SetForceFieldLength(float length) {
    // The field is a sphere halfway along the shot: its radius covers the shot's length.
    if (ParticleForceField* field = forceField.Get()) field->SetRadius(0.5f * length);
}

}  // namespace game
