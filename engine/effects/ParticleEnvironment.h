#pragma once

// What a simulation step learns about the world around it, handed in by its owner each step so
// the simulation itself knows nothing of components or the physics world: gravity, the force
// fields that may reach it, and a ray query against the colliders.

#include <cstdint>
#include <span>

#include "engine/math/Vector.h"

namespace engine {

class Collider;

// One spherical force field in world space. Every part acts only on particles inside the sphere.
struct ParticleForceFieldData {
    Vector3 centre{0.0f};
    float radius = 5.0f;
    Vector3 directional{0.0f};  // acceleration in m/s^2, world space
    // Acceleration towards the centre in m/s^2 (negative pushes outwards). It fades with the
    // distance d from the centre by the factor 1 - gravityFalloff * d / radius.
    float gravity = 0.0f;
    float gravityFalloff = 0.0f;
    float drag = 0.0f;  // per second, as ParticleSettings::drag
    // Acceleration in m/s^2 around vortexAxis (unit, through the centre), turning by the right hand.
    Vector3 vortexAxis{0.0f, 1.0f, 0.0f};
    float vortex = 0.0f;
};

struct ParticleRayHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};  // unit, facing the ray's origin
    float distance = 0.0f;
    Collider* collider = nullptr;  // valid for the current frame
};

// The ray query a simulation collides with; ParticleSystem answers it from the physics world.
class ParticleCollisionQuery {
public:
    virtual ~ParticleCollisionQuery() = default;
    // Nearest non-trigger collider on layerMask along the unit direction within maxDistance.
    virtual bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                         uint32_t layerMask, ParticleRayHit& hit) = 0;
};

struct ParticleEnvironment {
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    std::span<const ParticleForceFieldData> forceFields;
    ParticleCollisionQuery* collisions = nullptr;  // null: no collision tests this step
};

// One particle hitting a collider, in world space.
struct ParticleCollisionEvent {
    Vector3 position{0.0f};  // where the particle came to rest against the surface
    Vector3 normal{0.0f};
    Vector3 velocity{0.0f};  // the particle's velocity before the hit
    Collider* collider = nullptr;
};

}  // namespace engine
