/*
 * Hands out blast clones by index. SpawnParticles takes the next clone and creates one only when
 * the index has reached the end of the list; LateUpdate rewinds the index and destroys the clones
 * once the countdown ends. missileBlastsCount has to match the list's size, because it guards the
 * indexing.
 */
#include "game/core/ParticlePooler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/effects/ParticleSystem.h"

namespace game {

using namespace engine;

void ParticlePooler::OnDisable() { Control.Release(this); }

void ParticlePooler::SpawnParticles(const Vector3& pos, const Quaternion& rot, float damageIntensity) {
    if (particlesIndex >= missileBlastsCount) {
        GameObject* blastTemplate = missileBlast.Get();
        if (!blastTemplate) {
            Log::Error("ParticlePooler has no blast effect to clone");
            return;
        }
        GameObject* clone = Instantiate(*blastTemplate, pos, rot, &GetTransform());
        // A null entry is stored too, which keeps count and list in step; that slot just plays
        // nothing.
        missileBlasts.emplace_back(clone ? clone->GetComponent<ParticleSystem>() : nullptr);
        ++missileBlastsCount;
    }
    if (ParticleSystem* blast = missileBlasts[size_t(particlesIndex)].Get()) {
        Transform& t = blast->GetTransform();
        t.SetLocalScale(Vector3(damageIntensity));
        t.SetPositionAndRotation(pos, rot);
        // A reused clone may still be playing an earlier frame's blast, so it is cleared before it
        // restarts.
        blast->Stop(ParticleStopBehavior::StopEmittingAndClear);
        blast->Play();
    }
    ++particlesIndex;
    wait = 10.0f;
}

void ParticlePooler::LateUpdate() {
    if (missileBlastsCount <= 0) return;
    particlesIndex = 0;
    wait -= Time::DeltaTime();
    if (wait > 0.0f) return;
    for (const auto& blast : missileBlasts)
        if (ParticleSystem* b = blast.Get()) Destroy(&b->GetGameObject());
    missileBlasts.clear();
    missileBlastsCount = 0;
}

}  // namespace game
