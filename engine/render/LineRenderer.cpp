/*
 * Holds a line's points and, on Submit, turns them into strip points with position, width and
 * colour for the frame. It is registered as a contributor only while enabled.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    _positions.assign(positions.begin(), positions.end());
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    // An index out of range is ignored, so SetPositionCount() must make room first.
    if (index >= 0 && index < PositionCount()) _positions[static_cast<size_t>(index)] = position;
}

void LineRenderer::SetPositionCount(int count) {
    _positions.resize(static_cast<size_t>(count < 0 ? 0 : count));
}

void LineRenderer::SetWidth(float start, float end) {
    _startWidth = start;
    _endWidth = end;
}

void LineRenderer::SetColors(const Color& start, const Color& end) {
    _startColor = start;
    _endColor = end;
}

void LineRenderer::Submit(RenderFrame& frame) {
    // A line needs two points, and this also keeps last above zero for the division below.
    if (_positions.size() < 2) return;
    _points.resize(_positions.size());
    const Transform& t = GetTransform();
    const float last = float(_positions.size() - 1);
    for (size_t i = 0; i < _positions.size(); ++i) {
        // Blends by index, not by length: four points get 0, 1/3, 2/3 and 1 however they are
        // spaced.
        const float f = float(i) / last;
        _points[i].position = _worldSpace ? _positions[i] : t.TransformPoint(_positions[i]);
        _points[i].width = _startWidth + (_endWidth - _startWidth) * f;
        _points[i].color = Lerp(_startColor, _endColor, f);
    }
    frame.AddStrip(_points, _material.get(), _loop);
}

void LineRenderer::OnEnable() { RenderSystem::Register(static_cast<RenderContributor&>(*this)); }
void LineRenderer::OnDisable() { RenderSystem::Unregister(static_cast<RenderContributor&>(*this)); }

}  // namespace engine
