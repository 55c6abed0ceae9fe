/*
 * Keeps keys sorted by time and evaluates the curve by finding the segment around t and blending
 * its two ends. The other constructor and the factories all go through the span constructor, which
 * limits the count and sorts; Evaluate relies on that order. Tangent matters to Smooth curves
 * only.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cassert>

namespace engine {

// The empty span leaves no keys, then one is written directly; with a single key Evaluate returns
// its value for every time.
AnimationCurve::AnimationCurve() : AnimationCurve(std::span<const CurveKey>(), CurveInterpolation::Linear) {
    _keys[0] = {0.0f, 1.0f};
    _count = 1;
}

AnimationCurve::AnimationCurve(std::span<const CurveKey> keys, CurveInterpolation interpolation)
    : _interpolation(interpolation) {
    assert(keys.size() <= size_t(kMaxKeys));
    // Where asserts are off, surplus keys are cut before sorting, so the first eight given
    // survive, not the earliest eight.
    _count = int(std::min(keys.size(), size_t(kMaxKeys)));
    std::copy_n(keys.begin(), _count, _keys.begin());
    // Stable, so keys sharing a time keep the order given and form a step from one value to the
    // next.
    std::stable_sort(_keys.begin(), _keys.begin() + _count,
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Constant(float value) {
    const CurveKey k[] = {{0.0f, value}};
    return AnimationCurve(k);
}

AnimationCurve AnimationCurve::Linear(float time0, float value0, float time1, float value1) {
    const CurveKey k[] = {{time0, value0}, {time1, value1}};
    return AnimationCurve(k, CurveInterpolation::Linear);
}

AnimationCurve AnimationCurve::EaseInOut(float time0, float value0, float time1, float value1) {
    const CurveKey k[] = {{time0, value0}, {time1, value1}};
    return AnimationCurve(k, CurveInterpolation::Smooth);
}

float AnimationCurve::Tangent(int i) const {
    if (i <= 0 || i >= _count - 1) return 0.0f;
    const float span = _keys[i + 1].time - _keys[i - 1].time;
    // The slope between the two neighbours: with (0, 0) before and (4, 8) after it is 2, whatever
    // the key's own value. Neighbours at the same time would divide by zero, so they give a flat
    // slope.
    return span > 0.0f ? (_keys[i + 1].value - _keys[i - 1].value) / span : 0.0f;
}

float AnimationCurve::Evaluate(float t) const {
    if (_count == 0) return 0.0f;
    if (t <= _keys[0].time) return _keys[0].value;
    if (t >= _keys[_count - 1].time) return _keys[_count - 1].value;
    // Here t lies strictly between the first and last key, so the search stops before running off
    // the end, and the segment found has a span above zero.
    int i = 0;
    while (_keys[i + 1].time <= t) ++i;
    const CurveKey& a = _keys[i];
    const CurveKey& b = _keys[i + 1];
    const float span = b.time - a.time;
    const float u = (t - a.time) / span;
    if (_interpolation == CurveInterpolation::Linear) return a.value + (b.value - a.value) * u;
    // Cubic Hermite basis on the unit interval; tangents are scaled from per-second to per-segment.
    const float u2 = u * u, u3 = u2 * u;
    const float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
    const float h10 = u3 - 2.0f * u2 + u;
    const float h01 = -2.0f * u3 + 3.0f * u2;
    const float h11 = u3 - u2;
    // For keys (0, 0) and (1, 1) both tangents are zero; at t = 0.25 only h01 counts and gives
    // 0.15625, a slow start.
    return h00 * a.value + h10 * span * Tangent(i) + h01 * b.value + h11 * span * Tangent(i + 1);
}

}  // namespace engine
