#pragma once

// Where an emitter puts new particles and which way it sends them, in the emitter's space before
// its scale (x right, y up, z forward). Cone and hemisphere open along +z, so an emitter turned
// with SetForward(normal) sprays away from a surface; the box emits along +z; sphere and point
// emit outwards in every direction.

#include <cstdint>

#include "engine/math/Vector.h"

namespace engine {

class Random;

enum class ParticleShapeType : uint8_t { Point, Sphere, Hemisphere, Cone, Box };

enum class ParticleEmitFrom : uint8_t {
    Volume,   // anywhere inside the shape (the cone: its base disc, then along its length)
    Surface,  // on its outside (the cone: the rim of its base)
};

struct ParticleShape {
    ParticleShapeType type = ParticleShapeType::Cone;
    ParticleEmitFrom emitFrom = ParticleEmitFrom::Volume;
    float radius = 1.0f;              // sphere, hemisphere, cone base; metres
    float angle = 25.0f;              // cone: half angle of the spread in degrees (0 sends all along +z)
    float length = 0.0f;              // cone, volume emission: how far along its axis particles may start
    Vector3 boxSize{1.0f};            // box: full size in metres
    float randomizeDirection = 0.0f;  // 0 keeps the shape's direction, 1 a uniform random one

    // Draws a start position and a unit direction.
    void Sample(Random& random, Vector3& position, Vector3& direction) const;
};

}  // namespace engine
