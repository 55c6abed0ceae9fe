#pragma once

// A camera-facing ribbon through a list of points (beams, orbit paths), in world space or in the
// object's space, with width and colour blended from the start to the end.

#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/RenderSystem.h"

namespace engine {

class Material;

class LineRenderer final : public Component, public RenderContributor {
public:
    void SetPositions(std::span<const Vector3> positions);
    void SetPosition(int index, const Vector3& position);
    void SetPositionCount(int count);
    int PositionCount() const { return static_cast<int>(_positions.size()); }
    Vector3 GetPosition(int index) const { return _positions[static_cast<size_t>(index)]; }

    void SetWidth(float start, float end);
    void SetColors(const Color& start, const Color& end);
    bool UseWorldSpace() const { return _worldSpace; }
    void SetUseWorldSpace(bool worldSpace) { _worldSpace = worldSpace; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    // Null: the engine's alpha-blended line material.
    void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }
    const std::shared_ptr<Material>& GetMaterial() const { return _material; }

    void Submit(RenderFrame& frame) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Vector3> _positions;
    std::vector<StripPoint> _points;  // scratch, reused every frame
    float _startWidth = 0.1f, _endWidth = 0.1f;
    Color _startColor = Color::White(), _endColor = Color::White();
    bool _worldSpace = true;
    bool _loop = false;
    std::shared_ptr<Material> _material;
};

}  // namespace engine
