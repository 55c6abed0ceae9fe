/*
 * Keeps a list of enabled cameras for Main() to choose from, and builds a fresh CameraProjection
 * from the transform and lens settings whenever one is asked for. Nothing is cached, so a moved
 * transform or resized output shows in the next call.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
// Enabled cameras in enabling order; the renderer and Main() read it.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera* Camera::Main() {
    for (Camera* c : Cameras())
        if (c->CompareTag("MainCamera")) return c;
    return Cameras().empty() ? nullptr : Cameras().front();
}

void Camera::OnEnable() { Cameras().push_back(this); }

// Erasing keeps the order of the others, so the next oldest enabled camera becomes the fallback.
void Camera::OnDisable() { std::erase(Cameras(), this); }

void Camera::SetClipPlanes(float nearClip, float farClip) {
    _near = nearClip;
    // Keeps far beyond a positive near, as SetPerspective asserts: near 1 with far 0.5 gives far
    // 1.001.
    _far = std::max(farClip, nearClip * 1.001f);
}

void Camera::SetOrthographic(bool orthographic, float halfHeight) {
    _orthographic = orthographic;
    _orthoHalfHeight = halfHeight;
}

int Camera::PixelWidth() const {
    if (RenderSystem* rs = RenderSystem::Instance()) return int(rs->ScreenSize().x);
    return Application::ScreenWidth();
}

int Camera::PixelHeight() const {
    if (RenderSystem* rs = RenderSystem::Instance()) return int(rs->ScreenSize().y);
    return Application::ScreenHeight();
}

CameraProjection Camera::Projection() const {
    CameraProjection p;
    const Transform& t = GetTransform();
    p.SetPose(t.Position(), t.Rotation());
    if (_orthographic) {
        p.SetOrthographic(_orthoHalfHeight, _near, _far);
    } else {
        p.SetPerspective(_fieldOfView, _near, _far);
    }
    // A zero height would make Aspect() divide by zero, so each side is at least one pixel.
    p.SetPixelSize(std::max(PixelWidth(), 1), std::max(PixelHeight(), 1));
    return p;
}

}  // namespace engine
