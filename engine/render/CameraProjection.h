#pragma once

// Camera maths for the left-handed world (x right, y up, z forward): the camera sits at a
// position with a rotation and looks along its local +z. Screen points are in pixels of the
// camera's pixel size with the origin at the bottom left and y up; viewport points are the same
// in 0..1. A z given with or returned by a screen or viewport point is the distance in world
// units in front of the camera (along its forward axis).

#include <array>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/Ray.h"

namespace engine {

class CameraProjection {
public:
    void SetPose(const Vector3& position, const Quaternion& rotation);
    // Vertical field of view in degrees; clip distances in world units (0 < near < far).
    void SetPerspective(float fieldOfViewDegrees, float nearClip, float farClip);
    // halfHeight: half the view's height in world units.
    void SetOrthographic(float halfHeight, float nearClip, float farClip);
    // Size of the target in pixels; the aspect ratio follows it.
    void SetPixelSize(int width, int height);

    const Vector3& Position() const { return _position; }
    const Quaternion& Rotation() const { return _rotation; }
    Vector3 Forward() const { return _rotation * Vectors::Forward; }
    Vector3 Up() const { return _rotation * Vectors::Up; }
    Vector3 Right() const { return _rotation * Vectors::Right; }
    float FieldOfView() const { return _fieldOfView; }
    float NearClip() const { return _near; }
    float FarClip() const { return _far; }
    bool IsOrthographic() const { return _orthographic; }
    float OrthographicSize() const { return _orthoHalfHeight; }
    int PixelWidth() const { return _pixelWidth; }
    int PixelHeight() const { return _pixelHeight; }
    float Aspect() const { return static_cast<float>(_pixelWidth) / static_cast<float>(_pixelHeight); }

    // World to camera space (camera space is left-handed too, looking along +z).
    Matrix4x4 WorldToCamera() const;
    // Camera space to clip space; clip depth runs from -1 at near to 1 at far (OpenGL convention).
    Matrix4x4 Projection() const;
    Matrix4x4 ViewProjection() const { return Projection() * WorldToCamera(); }

    // The ray from the near plane through a pixel (direction unit length).
    Ray ScreenPointToRay(const Vector2& pixel) const;
    Ray ViewportPointToRay(const Vector2& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;

    // The six planes (left, right, bottom, top, near, far) as (normal, d) with normals pointing
    // inwards: a point p is inside when dot(normal, p) + d >= 0 for all six.
    std::array<Vector4, 6> FrustumPlanes() const;

private:
    // The camera-space point that a viewport point at depth z maps to.
    Vector3 ViewportToCamera(const Vector3& viewport) const;

    Vector3 _position{0.0f, 0.0f, 0.0f};
    Quaternion _rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    bool _orthographic = false;
    float _orthoHalfHeight = 5.0f;
    int _pixelWidth = 1280;
    int _pixelHeight = 720;
};

}  // namespace engine
