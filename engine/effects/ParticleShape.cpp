/*
 * Draws a random start position and a unit direction for a new particle, in the emitter's own
 * space. The sampling method switches on the shape type, fills both outputs, and last of all may
 * bend the direction towards a random one. All randomness comes from the caller's generator, and
 * the number of draws depends on the shape and its options.
 */
#include "engine/effects/ParticleShape.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

namespace engine {

namespace {

// A point at the centre has no outward direction and dividing by its length would blow up, so it
// gets a random one.
Vector3 OutwardOrRandom(const Vector3& p, Random& random) {
    const float len = Magnitude(p);
    return len > 1e-6f ? p / len : random.OnUnitSphere();
}

}  // namespace

void ParticleShape::Sample(Random& random, Vector3& position, Vector3& direction) const {
    const bool surface = emitFrom == ParticleEmitFrom::Surface;
    switch (type) {
        case ParticleShapeType::Point:
            position = Vector3(0.0f);
            direction = random.OnUnitSphere();
            break;
        case ParticleShapeType::Sphere:
        case ParticleShapeType::Hemisphere: {
            Vector3 p = surface ? random.OnUnitSphere() : random.InsideUnitSphere();
            // Mirroring the lower half upwards keeps the spread even without redrawing.
            if (type == ParticleShapeType::Hemisphere) p.z = std::abs(p.z);
            position = p * radius;
            direction = OutwardOrRandom(p, random);
            // The random fallback for a centre point may aim below the base, so it is mirrored as
            // well.
            if (type == ParticleShapeType::Hemisphere) direction.z = std::abs(direction.z);
            break;
        }
        case ParticleShapeType::Cone: {
            Vector2 disc = random.InsideUnitCircle();
            if (surface) disc = Normalized(disc);
            const float radial = Magnitude(disc);
            // A point at the rim leaves at the full angle, one at the centre straight along +z.
            const float tilt = angle * Mathf::Deg2Rad * Mathf::Min(radial, 1.0f);
            const Vector2 out = radial > 1e-6f ? disc / radial : Vector2(0.0f);
            // With an angle of 25 and a point halfway out, the tilt is 12.5 degrees and the
            // direction's z is about 0.98.
            direction = Vector3(out.x * std::sin(tilt), out.y * std::sin(tilt), std::cos(tilt));
            position = Vector3(disc.x * radius, disc.y * radius, 0.0f);
            if (!surface && length > 0.0f) position += direction * (random.Value01() * length);
            break;
        }
        case ParticleShapeType::Box: {
            const Vector3 half = boxSize * 0.5f;
            Vector3 p(random.Range(-half.x, half.x), random.Range(-half.y, half.y),
                      random.Range(-half.z, half.z));
            if (surface) {
                // A face chosen in proportion to its area, then the point pushed onto it.
                const float ax = boxSize.y * boxSize.z, ay = boxSize.x * boxSize.z,
                            az = boxSize.x * boxSize.y;
                // For a box of 1 x 2 x 4 the areas are 8, 4 and 2: a pick of 9 out of 14 passes
                // the x faces and lands on a y face.
                const float pick = random.Value01() * (ax + ay + az);
                const float sign = random.Value01() < 0.5f ? -1.0f : 1.0f;
                if (pick < ax)
                    p.x = half.x * sign;
                else if (pick < ax + ay)
                    p.y = half.y * sign;
                else
                    p.z = half.z * sign;
            }
            position = p;
            direction = Vectors::Forward;
            break;
        }
    }
    // At 0 no extra draw is made, and amounts above 1 count as 1.
    if (randomizeDirection > 0.0f)
        direction =
            Normalized(LerpUnclamped(direction, random.OnUnitSphere(), Mathf::Clamp01(randomizeDirection)));
}

}  // namespace engine
