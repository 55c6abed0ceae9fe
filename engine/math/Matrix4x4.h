#pragma once

// 4x4 matrices for the transform hierarchy and cameras. Column-major (GLM); a matrix applies to a
// column vector on its right, so parentToWorld * childToParent gives childToWorld.

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

using Matrix4x4 = glm::mat4;

namespace Matrices {
inline const Matrix4x4 Identity{1.0f};
}

// Translation * rotation * scale: scales first, then rotates, then moves to position.
inline Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4x4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(position, 1.0f);
    return m;
}

// General inverse; a singular matrix (zero scale) gives non-finite entries, as in GLM.
inline Matrix4x4 Inverse(const Matrix4x4& m) { return glm::inverse(m); }
inline Matrix4x4 Transpose(const Matrix4x4& m) { return glm::transpose(m); }

// p transformed as a point, with the perspective divide (for projection matrices too).
inline Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& p) {
    const Vector4 r = m * Vector4(p, 1.0f);
    return Vector3(r) / r.w;
}

// p transformed as a point by an affine matrix (no divide: cheaper, for TRS matrices).
inline Vector3 MultiplyPoint3x4(const Matrix4x4& m, const Vector3& p) {
    return Vector3(m * Vector4(p, 1.0f));
}

// v transformed as a direction: rotation and scale, no translation.
inline Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& v) { return glm::mat3(m) * v; }

// The translation part of an affine matrix.
inline Vector3 GetPosition(const Matrix4x4& m) { return Vector3(m[3]); }

}  // namespace engine
