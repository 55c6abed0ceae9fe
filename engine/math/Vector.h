#pragma once

// The engine's vector types. GLM does the arithmetic; these names are what engine and game code use.
// World convention: x right, y up, z forward (left-handed, as the game's data assumes).

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Vector3Int = glm::ivec3;

namespace Vectors {
inline constexpr Vector3 Zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 One{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Back{0.0f, 0.0f, -1.0f};
}  // namespace Vectors

inline float Magnitude(const Vector3& v) { return glm::length(v); }
inline float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
inline float Magnitude(const Vector2& v) { return glm::length(v); }
inline float SqrMagnitude(const Vector2& v) { return glm::dot(v, v); }
inline float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
inline float Distance(const Vector2& a, const Vector2& b) { return glm::length(a - b); }
inline float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }
inline float Dot(const Vector2& a, const Vector2& b) { return glm::dot(a, b); }
inline Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }

// Unit vector in the direction of v; the zero vector for vectors too short to normalise.
inline Vector3 Normalized(const Vector3& v) {
    const float m = glm::length(v);
    return m > 1e-5f ? v / m : Vectors::Zero;
}
inline Vector2 Normalized(const Vector2& v) {
    const float m = glm::length(v);
    return m > 1e-5f ? v / m : Vector2{0.0f, 0.0f};
}

// Component-wise product (scaling one vector by another).
inline Vector3 Scale(const Vector3& a, const Vector3& b) { return a * b; }

// Point on the segment from a to b; t is clamped to [0, 1].
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return a + (b - a) * t;
}
inline Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
inline Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return a + (b - a) * t;
}

// Moves current towards target by at most maxDistanceDelta, never past it.
inline Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 d = target - current;
    const float m = glm::length(d);
    if (m <= maxDistanceDelta || m == 0.0f) return target;
    return current + d / m * maxDistanceDelta;
}

inline Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    const Vector2 d = target - current;
    const float m = glm::length(d);
    if (m <= maxDistanceDelta || m == 0.0f) return target;
    return current + d / m * maxDistanceDelta;
}

// Critically damped spring towards target that settles in about smoothTime seconds. velocity is the
// caller's state between calls (start it at zero); maxSpeed caps the speed (infinity for none);
// deltaTime is the frame time. It never overshoots; a deltaTime of 0 or less changes nothing.
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime);

// v with its length limited to maxLength.
inline Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    const float sq = glm::dot(v, v);
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
}

// Unsigned angle between a and b in degrees (0 when either is zero).
inline float Angle(const Vector3& a, const Vector3& b) {
    const float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denom < 1e-15f) return 0.0f;
    float c = glm::dot(a, b) / denom;
    c = c < -1.0f ? -1.0f : (c > 1.0f ? 1.0f : c);
    return std::acos(c) * 57.29577951308232f;
}

// v with its component along onNormal removed.
inline Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    const float sq = glm::dot(planeNormal, planeNormal);
    if (sq < 1e-15f) return v;
    return v - planeNormal * (glm::dot(v, planeNormal) / sq);
}
inline Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    const float sq = glm::dot(onNormal, onNormal);
    if (sq < 1e-15f) return Vectors::Zero;
    return onNormal * (glm::dot(v, onNormal) / sq);
}
inline Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
    return direction - 2.0f * glm::dot(direction, normal) * normal;
}

}  // namespace engine
