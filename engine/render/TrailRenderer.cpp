#include "engine/render/TrailRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

void TrailRenderer::SetWidth(float start, float end) {
    _startWidth = start;
    _endWidth = end;
}

void TrailRenderer::SetColors(const Color& start, const Color& end) {
    _startColor = start;
    _endColor = end;
}

void TrailRenderer::LateUpdate() {
    const double now = Time::GameTime();
    while (!_trail.empty() && now - _trail.front().born > _time)
        _trail.pop_front();
    if (!_emitting) return;
    const Vector3 p = GetTransform().Position();
    if (_trail.empty() || Distance(_trail.back().position, p) >= _minDistance) {
        _trail.push_back({p, now});
    } else {
        // The head follows the object between laid points, so the ribbon reaches it.
        _trail.back().position = p;
    }
}

void TrailRenderer::Submit(RenderFrame& frame) {
    if (_trail.size() < 2 || _time <= 0.0f) return;
    const double now = Time::GameTime();
    _points.resize(_trail.size());
    for (size_t i = 0; i < _trail.size(); ++i) {
        // 0 at the head (newest), 1 where the trail dies.
        const float age = float((now - _trail[i].born) / _time);
        const float f = age < 0.0f ? 0.0f : (age > 1.0f ? 1.0f : age);
        _points[i].position = _trail[i].position;
        _points[i].width = _startWidth + (_endWidth - _startWidth) * f;
        _points[i].color = Lerp(_startColor, _endColor, f);
    }
    frame.AddStrip(_points, _material.get());
}

void TrailRenderer::OnEnable() {
    RenderSystem::Register(static_cast<RenderContributor&>(*this));
}

void TrailRenderer::OnDisable() {
    RenderSystem::Unregister(static_cast<RenderContributor&>(*this));
    _trail.clear();
}

}  // namespace engine
