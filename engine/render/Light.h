#pragma once

// A directional light (shines along its transform's forward axis) or a point light (at its
// position, fading to nothing at range). The renderer uses the first directional light and the
// first four point lights.

#include "engine/core/Component.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class Light final : public Component {
public:
    LightType Type() const { return _type; }
    void SetType(LightType type) { _type = type; }
    Color GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }
    float Range() const { return _range; }
    void SetRange(float range) { _range = range; }

    LightData Data() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    LightType _type = LightType::Directional;
    Color _color = Color::White();
    float _intensity = 1.0f;
    float _range = 10.0f;
};

}  // namespace engine
