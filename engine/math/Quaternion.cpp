#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quaternion AngleAxis(float angleDegrees, const Vector3& axis) {
    const float m = glm::length(axis);
    if (m < 1e-7f) return Quaternions::Identity;
    return glm::angleAxis(angleDegrees * kDeg2Rad, axis / m);
}

Quaternion Euler(float xDegrees, float yDegrees, float zDegrees) {
    const Quaternion qx = glm::angleAxis(xDegrees * kDeg2Rad, Vectors::Right);
    const Quaternion qy = glm::angleAxis(yDegrees * kDeg2Rad, Vectors::Up);
    const Quaternion qz = glm::angleAxis(zDegrees * kDeg2Rad, Vectors::Forward);
    return qy * qx * qz;
}

namespace {
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d;
}
}  // namespace

Vector3 EulerAngles(const Quaternion& qIn) {
    const Quaternion q = glm::normalize(qIn);
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    // Entries of the rotation matrix R = Ry * Rx * Rz (row, column).
    const float m00 = 1.0f - 2.0f * (y * y + z * z), m02 = 2.0f * (x * z + w * y);
    const float m10 = 2.0f * (x * y + w * z), m11 = 1.0f - 2.0f * (x * x + z * z);
    const float m12 = 2.0f * (y * z - w * x), m20 = 2.0f * (x * z - w * y);
    const float m22 = 1.0f - 2.0f * (x * x + y * y);
    // m12 = -sin(ex); taking cos(ex) from the other two entries of that column keeps ex accurate
    // near +-90 degrees, where asin alone loses half of its digits.
    const float cosX = std::sqrt(m02 * m02 + m22 * m22);
    const float ex = std::atan2(-m12, cosX);
    float ey, ez;
    if (cosX > 1e-6f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock: yaw and roll turn about the same axis, so all of it goes into yaw.
        ey = std::atan2(-m20, m00);
        ez = 0.0f;
    }
    return {Wrap360(ex * kRad2Deg), Wrap360(ey * kRad2Deg), Wrap360(ez * kRad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const float fm = glm::length(forward);
    if (fm < 1e-7f) return Quaternions::Identity;
    const Vector3 f = forward / fm;
    Vector3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) {
        // Every roll is equally close to an up along forward: take the shortest turn from +z.
        return FromToRotation(Vectors::Forward, f);
    }
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    const glm::mat3 m(r, u, f);  // columns: where x, y and z end up
    return glm::normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const float fm = glm::length(from), tm = glm::length(to);
    if (fm < 1e-7f || tm < 1e-7f) return Quaternions::Identity;
    const Vector3 a = from / fm, b = to / tm;
    const float c = glm::dot(a, b);
    if (c < -0.999999f) {
        // Opposite vectors: any axis perpendicular to a works for the half turn.
        Vector3 axis = glm::cross(Vectors::Right, a);
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(Vectors::Up, a);
        return glm::angleAxis(kPi, glm::normalize(axis));
    }
    // Half-way quaternion: (1 + cos, sin * axis) normalised is the rotation by the full angle.
    const Vector3 axis = glm::cross(a, b);
    return glm::normalize(Quaternion(1.0f + c, axis.x, axis.y, axis.z));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // Angle of the relative rotation; atan2 of its vector and scalar parts stays accurate for
    // small angles, where acos of a dot product near 1 does not.
    const Quaternion d = glm::conjugate(glm::normalize(a)) * glm::normalize(b);
    const float s = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return 2.0f * std::atan2(s, std::fabs(d.w)) * kRad2Deg;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // glm::slerp flips b when the dot product is negative, so this takes the shorter arc.
    return glm::normalize(glm::slerp(a, b, t));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Blend towards whichever of b and -b (the same rotation) is nearer, or the result swings the
    // long way round.
    const Quaternion target = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(a * (1.0f - t) + target * t);
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle <= maxDegreesDelta || angle == 0.0f) return to;
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }

}  // namespace engine
