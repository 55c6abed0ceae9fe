#pragma once

// Implemented by components that want to hear when the particles of a ParticleSystem on their own
// object hit a collider (with collisions and their events enabled in its settings). Called in the
// system's Update, right after the step that found the hits, once per hit.

#include "engine/math/Vector.h"

namespace engine {

class Collider;
class GameObject;
class ParticleSystem;

// One particle hit, in world space. The pointers are valid during the call only.
struct ParticleCollision {
    Vector3 position{0.0f};  // where the particle came to rest against the surface
    Vector3 normal{0.0f};    // the surface normal there
    Vector3 velocity{0.0f};  // the particle's velocity before the hit
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;  // the collider's object
};

class ParticleCollisionListener {
public:
    virtual ~ParticleCollisionListener() = default;
    virtual void OnParticleCollision(ParticleSystem& system, const ParticleCollision& collision) = 0;
};

}  // namespace engine
