#pragma once

// Rotations. Angles in the engine's API are in degrees unless a name says otherwise.

#include <glm/gtc/quaternion.hpp>

#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"

namespace engine {

using Quaternion = glm::quat;

namespace Quaternions {
inline const Quaternion Identity{1.0f, 0.0f, 0.0f, 0.0f};  // glm order: w, x, y, z
}

constexpr float kPi = Mathf::PI;
constexpr float kDeg2Rad = Mathf::Deg2Rad;
constexpr float kRad2Deg = Mathf::Rad2Deg;

// q * v rotates the vector v by q (GLM's operator); q1 * q2 applies q2 first.

// Rotation of angleDegrees about axis (normalised here; a zero axis gives the identity).
Quaternion AngleAxis(float angleDegrees, const Vector3& axis);

// Rotation by Euler angles in degrees, applied z first, then x, then y.
Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
inline Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

// Euler angles in degrees (each in [0, 360)) that Euler() turns back into q. x comes out within
// [0, 90] or [270, 360); at x = +-90 the roll is folded into the yaw and z is 0.
Vector3 EulerAngles(const Quaternion& q);

// Rotation whose forward (+z) looks along forward and whose up (+y) is as close to up as possible.
// A zero forward gives the identity; an up parallel to forward gives the shortest turn from +z.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vectors::Up);

// Shortest rotation turning from onto to (lengths ignored; a zero vector gives the identity).
Quaternion FromToRotation(const Vector3& from, const Vector3& to);

// Angle in degrees, in [0, 180], of the rotation that turns a into b.
float Angle(const Quaternion& a, const Quaternion& b);

// Spherical interpolation along the shorter arc, t clamped to [0, 1]; the unclamped form extrapolates.
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);

// Normalised linear blend along the shorter arc, t clamped to [0, 1]: cheaper than Slerp and
// close to it for small steps, but the angular speed is not constant.
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);

// Rotates from towards to by at most maxDegreesDelta, reaching to exactly; a negative delta turns away.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

// The opposite rotation (conjugate over squared length, so non-unit input is handled too).
Quaternion Inverse(const Quaternion& q);

}  // namespace engine
