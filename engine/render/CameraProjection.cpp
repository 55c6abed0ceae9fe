/*
 * Converts between world, viewport and screen space from a pose, a lens and a pixel size. The
 * screen functions only scale by the pixel size and pass on to the viewport ones, which work from
 * the lens values directly rather than inverting a matrix. Results are computed from the current
 * fields on each call, so the setters may run in any order.
 */
#include "engine/render/CameraProjection.h"

#include <cassert>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

void CameraProjection::SetPose(const Vector3& position, const Quaternion& rotation) {
    _position = position;
    // Only a unit quaternion gives a pure rotation; any other length would bring scale into
    // WorldToCamera().
    _rotation = glm::normalize(rotation);
}

void CameraProjection::SetPerspective(float fieldOfViewDegrees, float nearClip, float farClip) {
    assert(fieldOfViewDegrees > 0.0f && fieldOfViewDegrees < 180.0f);
    assert(nearClip > 0.0f && farClip > nearClip);
    _orthographic = false;
    _fieldOfView = fieldOfViewDegrees;
    _near = nearClip;
    _far = farClip;
}

void CameraProjection::SetOrthographic(float halfHeight, float nearClip, float farClip) {
    assert(halfHeight > 0.0f && farClip > nearClip);
    _orthographic = true;
    _orthoHalfHeight = halfHeight;
    _near = nearClip;
    _far = farClip;
}

void CameraProjection::SetPixelSize(int width, int height) {
    assert(width > 0 && height > 0);
    _pixelWidth = width;
    _pixelHeight = height;
}

Matrix4x4 CameraProjection::WorldToCamera() const {
    const Matrix4x4 cameraToWorld = glm::translate(Matrix4x4(1.0f), _position) * glm::mat4_cast(_rotation);
    return glm::inverse(cameraToWorld);
}

Matrix4x4 CameraProjection::Projection() const {
    if (_orthographic) {
        const float h = _orthoHalfHeight;
        // The width follows the height: half height 5 at 1280 x 720 gives a half width of about
        // 8.89.
        const float w = h * Aspect();
        return glm::orthoLH_NO(-w, w, -h, h, _near, _far);
    }
    return glm::perspectiveLH_NO(_fieldOfView * kDeg2Rad, Aspect(), _near, _far);
}

Vector3 CameraProjection::ViewportToCamera(const Vector3& viewport) const {
    const float ndcX = viewport.x * 2.0f - 1.0f;
    const float ndcY = viewport.y * 2.0f - 1.0f;
    if (_orthographic) {
        return {ndcX * _orthoHalfHeight * Aspect(), ndcY * _orthoHalfHeight, viewport.z};
    }
    const float tanHalf = std::tan(_fieldOfView * 0.5f * kDeg2Rad);
    // The view widens with depth: at 60 degrees and z = 10, the top edge (viewport y = 1) lies
    // 0.577 * 10 = 5.77 units above the axis.
    return {ndcX * tanHalf * Aspect() * viewport.z, ndcY * tanHalf * viewport.z, viewport.z};
}

Ray CameraProjection::ViewportPointToRay(const Vector2& viewport) const {
    const Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, _near});
    // Orthographic rays are parallel. Perspective rays fan out from the eye, which needs near
    // above zero, or the two points would coincide and leave no direction.
    const Vector3 direction = _orthographic ? Forward() : Normalized(nearPoint - _position);
    return Ray{nearPoint, direction};
}

Ray CameraProjection::ScreenPointToRay(const Vector2& pixel) const {
    return ViewportPointToRay(
        {pixel.x / static_cast<float>(_pixelWidth), pixel.y / static_cast<float>(_pixelHeight)});
}

Vector3 CameraProjection::ViewportToWorldPoint(const Vector3& viewport) const {
    return _position + _rotation * ViewportToCamera(viewport);
}

Vector3 CameraProjection::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(
        {screen.x / static_cast<float>(_pixelWidth), screen.y / static_cast<float>(_pixelHeight), screen.z});
}

Vector3 CameraProjection::WorldToViewportPoint(const Vector3& world) const {
    // Undoes the translation first and then the rotation, the reverse of ViewportToWorldPoint().
    const Vector3 local = glm::inverse(_rotation) * (world - _position);
    float ndcX = 0.0f;
    float ndcY = 0.0f;
    if (_orthographic) {
        ndcX = local.x / (_orthoHalfHeight * Aspect());
        ndcY = local.y / _orthoHalfHeight;
    } else {
        // Points behind the camera mirror through it, as a projection does; callers check z.
        const float tanHalf = std::tan(_fieldOfView * 0.5f * kDeg2Rad);
        // Keeps the divisions finite for a point level with the camera. The returned z is still
        // the unchanged local.z.
        const float z = std::abs(local.z) > 1e-6f ? local.z : 1e-6f;
        ndcX = local.x / (z * tanHalf * Aspect());
        ndcY = local.y / (z * tanHalf);
    }
    return {ndcX * 0.5f + 0.5f, ndcY * 0.5f + 0.5f, local.z};
}

Vector3 CameraProjection::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(_pixelWidth), v.y * static_cast<float>(_pixelHeight), v.z};
}

std::array<Vector4, 6> CameraProjection::FrustumPlanes() const {
    // Gribb and Hartmann: each plane is a sum or difference of the clip matrix's rows.
    const Matrix4x4 m = glm::transpose(ViewProjection());
    // GLM indexes columns, so the transpose makes m[i] row i of the clip matrix. The left plane r3
    // + r0 then states w + x >= 0, and the near plane r3 + r2 relies on clip depth starting at -1.
    const Vector4 r0 = m[0], r1 = m[1], r2 = m[2], r3 = m[3];
    std::array<Vector4, 6> planes{r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    // Scaling all four components leaves the plane where it is and turns dot(normal, p) + d into a
    // distance in world units.
    for (Vector4& p : planes) p /= glm::length(Vector3(p));
    return planes;
}

}  // namespace engine
