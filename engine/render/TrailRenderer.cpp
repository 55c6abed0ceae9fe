/*
 * Records where an object has been and turns that into a ribbon. LateUpdate drops expired points,
 * notes the object's position and may lay a new point; Submit then rebuilds _points from the trail
 * and hands them to the frame.
 */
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

// Points are appended in order of birth, so expiry only has to look at the front. The distance is
// measured straight from the last laid point, not along the path.
void TrailRenderer::LateUpdate() {
    const double now = Time::GameTime();
    while (!_trail.empty() && now - _trail.front().born > _time) _trail.pop_front();
    _head = GetTransform().Position();
    if (!_emitting) return;
    if (_trail.empty() || Distance(_trail.back().position, _head) >= _minDistance)
        _trail.push_back({_head, now});
}

void TrailRenderer::Submit(RenderFrame& frame) {
    // Leaving on a zero time also protects the division by _time below.
    if (_trail.empty() || _time <= 0.0f) return;
    const double now = Time::GameTime();
    // The laid points, newest last, then the object itself so the ribbon reaches it.
    const bool withHead = _emitting && Distance(_trail.back().position, _head) > 1e-4f;
    _points.resize(_trail.size() + (withHead ? 1 : 0));
    for (size_t i = 0; i < _points.size(); ++i) {
        const bool head = i == _trail.size();
        // 0 at the head (newest), 1 where the trail dies.
        const float age = head ? 0.0f : float((now - _trail[i].born) / _time);
        // With _time 2, a point laid 0.5 seconds ago gets 0.25, and the default widths 0.2 to 0
        // give 0.15.
        const float f = age < 0.0f ? 0.0f : (age > 1.0f ? 1.0f : age);
        _points[i].position = head ? _head : _trail[i].position;
        _points[i].width = _startWidth + (_endWidth - _startWidth) * f;
        _points[i].color = Lerp(_startColor, _endColor, f);
    }
    if (_points.size() >= 2) frame.AddStrip(_points, _material.get());
}

void TrailRenderer::OnEnable() { RenderSystem::Register(static_cast<RenderContributor&>(*this)); }

void TrailRenderer::OnDisable() {
    RenderSystem::Unregister(static_cast<RenderContributor&>(*this));
    // Without this, enabling the object again elsewhere could draw a ribbon across the gap.
    _trail.clear();
}

}  // namespace engine
