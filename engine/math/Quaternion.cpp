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
    // Decompose q = qy * qx * qz. The rotation matrix's row-2/column terms give the angles.
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    const float sinX = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    float ex, ey, ez;
    if (std::fabs(sinX) > 0.99999f) {
        // Gimbal lock: put all of the yaw-roll into yaw.
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRad2Deg;
        ez = 0.0f;
    } else {
        ex = std::asin(sinX) * kRad2Deg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRad2Deg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRad2Deg;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const float fm = glm::length(forward);
    if (fm < 1e-7f) return Quaternions::Identity;
    const Vector3 f = forward / fm;
    Vector3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) {
        // up is parallel to forward: pick any perpendicular right.
        r = glm::cross(std::fabs(f.y) < 0.99f ? Vectors::Up : Vectors::Right, f);
    }
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const float fm = glm::length(from), tm = glm::length(to);
    if (fm < 1e-7f || tm < 1e-7f) return Quaternions::Identity;
    const Vector3 a = from / fm, b = to / tm;
    const float c = glm::dot(a, b);
    if (c < -0.999999f) {
        Vector3 axis = glm::cross(Vectors::Right, a);
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(Vectors::Up, a);
        return glm::angleAxis(3.14159265358979f, glm::normalize(axis));
    }
    const Vector3 axis = glm::cross(a, b);
    return glm::normalize(Quaternion(1.0f + c, axis.x, axis.y, axis.z));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f)));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return glm::normalize(glm::slerp(from, to, std::min(1.0f, maxDegreesDelta / angle)));
}

Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }

}  // namespace engine
