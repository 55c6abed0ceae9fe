#pragma once

// Rotations. Angles in the engine's API are in degrees unless a name says otherwise.

#include <glm/gtc/quaternion.hpp>

#include "engine/math/Vector.h"

namespace engine {

using Quaternion = glm::quat;

namespace Quaternions {
inline const Quaternion Identity{1.0f, 0.0f, 0.0f, 0.0f};  // glm order: w, x, y, z
}

constexpr float kDeg2Rad = 0.017453292519943295f;
constexpr float kRad2Deg = 57.29577951308232f;

// Rotation of angleDegrees about axis (normalised here; a zero axis gives the identity).
Quaternion AngleAxis(float angleDegrees, const Vector3& axis);

// Rotation by Euler angles in degrees, applied z first, then x, then y.
Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
inline Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

// Euler angles in degrees (each in [0, 360)) that Euler() turns back into q.
Vector3 EulerAngles(const Quaternion& q);

// Rotation whose forward (+z) looks along forward and whose up is as close to up as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vectors::Up);

// Shortest rotation turning from onto to.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);

// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);

// Spherical interpolation, t clamped to [0, 1].
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);

// Rotates from towards to by at most maxDegreesDelta.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

Quaternion Inverse(const Quaternion& q);

}  // namespace engine
