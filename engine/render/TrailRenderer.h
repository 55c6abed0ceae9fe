#pragma once

// A ribbon left behind a moving object: a point is laid every minVertexDistance of travel and
// fades out over `time` seconds of game time, narrowing from the start width to the end width.

#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/RenderSystem.h"

namespace engine {

class Material;

class TrailRenderer final : public Component, public RenderContributor {
public:
    float Time() const { return _time; }
    void SetTime(float seconds) { _time = seconds; }
    void SetWidth(float start, float end);
    void SetColors(const Color& start, const Color& end);
    void SetMinVertexDistance(float distance) { _minDistance = distance; }
    // While false the trail lays no new points; the old ones still fade.
    bool Emitting() const { return _emitting; }
    void SetEmitting(bool emitting) { _emitting = emitting; }
    void Clear() { _trail.clear(); }
    int PointCount() const { return static_cast<int>(_trail.size()); }
    void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

    void LateUpdate() override;
    void Submit(RenderFrame& frame) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Sample {
        Vector3 position;
        double born;
    };
    std::deque<Sample> _trail;
    std::vector<StripPoint> _points;
    Vector3 _head{0.0f};  // where the object is now
    float _time = 1.0f;
    float _startWidth = 0.2f, _endWidth = 0.0f;
    Color _startColor = Color::White(), _endColor = Color(1.0f, 1.0f, 1.0f, 0.0f);
    float _minDistance = 0.1f;
    bool _emitting = true;
    std::shared_ptr<Material> _material;
};

}  // namespace engine
