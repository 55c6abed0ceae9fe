#pragma once

// A camera on a game object: it looks along its transform's forward axis. The renderer draws
// through the main camera (the first enabled camera tagged "MainCamera", else the first enabled
// camera). Screen points are pixels of the output, origin bottom-left, y up.

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class Material;

class Camera final : public Component {
public:
    static Camera* Main();

    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float NearClip() const { return _near; }
    float FarClip() const { return _far; }
    void SetClipPlanes(float nearClip, float farClip);
    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic, float halfHeight = 5.0f);
    float OrthographicSize() const { return _orthoHalfHeight; }

    ClearMode GetClearMode() const { return _clearMode; }
    void SetClearMode(ClearMode mode) { _clearMode = mode; }
    Color ClearColor() const { return _clearColor; }
    void SetClearColor(const Color& color) { _clearColor = color; }
    // The sky drawn behind everything (null: the engine's sky).
    const std::shared_ptr<Material>& SkyMaterial() const { return _sky; }
    void SetSkyMaterial(std::shared_ptr<Material> sky) { _sky = std::move(sky); }
    // Bit n set: renderers on layer n are drawn.
    uint32_t CullingMask() const { return _cullingMask; }
    void SetCullingMask(uint32_t mask) { _cullingMask = mask; }

    // The projection as of now, for the current output size.
    CameraProjection Projection() const;
    Ray ScreenPointToRay(const Vector2& pixel) const { return Projection().ScreenPointToRay(pixel); }
    Ray ViewportPointToRay(const Vector2& viewport) const {
        return Projection().ViewportPointToRay(viewport);
    }
    Vector3 WorldToScreenPoint(const Vector3& world) const { return Projection().WorldToScreenPoint(world); }
    Vector3 WorldToViewportPoint(const Vector3& world) const {
        return Projection().WorldToViewportPoint(world);
    }
    Vector3 ScreenToWorldPoint(const Vector3& screen) const {
        return Projection().ScreenToWorldPoint(screen);
    }
    int PixelWidth() const;
    int PixelHeight() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    bool _orthographic = false;
    float _orthoHalfHeight = 5.0f;
    ClearMode _clearMode = ClearMode::Sky;
    Color _clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::shared_ptr<Material> _sky;
    uint32_t _cullingMask = ~0u;
};

}  // namespace engine
