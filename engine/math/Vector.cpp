#include "engine/math/Vector.h"

#include <algorithm>

namespace engine {

Vector3 SmoothDamp(const Vector3& current, const Vector3& targetIn, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    // A Pade-style approximation of exp(-omega * dt), good for the step sizes of a frame.
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const Vector3 change = ClampMagnitude(current - targetIn, maxSpeed * smoothTime);
    const Vector3 target = current - change;
    const Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;

    // Past the target means the step from current and the step beyond it point the same way.
    if (glm::dot(targetIn - current, output - targetIn) > 0.0f) {
        output = targetIn;
        velocity = Vectors::Zero;
    }
    return output;
}

}  // namespace engine
