#pragma once

// Where an emitter stands in the world: position, rotation and (lossy) scale. A simulation in
// local space keeps its particles in the emitter's frame before scale and maps them through this
// pose to draw them, so moving, turning or scaling the emitter carries them along.

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

struct ParticlePose {
    Vector3 position{0.0f};
    Quaternion rotation = Quaternions::Identity;
    Vector3 scale{1.0f};

    // The one factor for sizes: the mean of the scale's magnitudes.
    float UniformScale() const { return (std::abs(scale.x) + std::abs(scale.y) + std::abs(scale.z)) / 3.0f; }

    Vector3 PointToWorld(const Vector3& local) const { return position + rotation * (local * scale); }
    Vector3 PointToLocal(const Vector3& world) const {
        return (glm::inverse(rotation) * (world - position)) / SafeScale();
    }
    Vector3 VectorToWorld(const Vector3& local) const { return rotation * (local * scale); }
    Vector3 VectorToLocal(const Vector3& world) const {
        return (glm::inverse(rotation) * world) / SafeScale();
    }

private:
    // A flattened axis maps back as a very thin one instead of dividing by zero.
    Vector3 SafeScale() const {
        auto safe = [](float s) { return std::abs(s) < 1e-6f ? (s < 0.0f ? -1e-6f : 1e-6f) : s; };
        return {safe(scale.x), safe(scale.y), safe(scale.z)};
    }
};

}  // namespace engine
