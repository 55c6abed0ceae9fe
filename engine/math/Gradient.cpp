/*
 * Builds colour ramps and samples them. Construction copies the keys into fixed arrays, clamps
 * their times and sorts them; evaluation relies on that order to find the neighbouring keys and
 * blend between them. Colour and alpha are looked up separately, so their keys need not share
 * times or counts.
 */
#include "engine/math/Gradient.h"

#include <algorithm>
#include <cassert>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Index of the last key at or before t and the blend towards the next one. Keys are sorted.
template <class Key>
void Locate(std::span<const Key> keys, float t, GradientMode mode, int& index, float& blend) {
    // Needs at least one key; Evaluate checks the counts before calling.
    const int n = int(keys.size());
    index = 0;
    blend = 0.0f;
    if (t <= keys[0].time) return;
    if (t >= keys[n - 1].time) {
        index = n - 1;
        return;
    }
    while (index + 1 < n && keys[index + 1].time <= t) ++index;
    // Here t lies before the last key's time, so the loop has stopped by n - 2 and index + 1 is
    // valid.
    if (mode == GradientMode::Fixed) return;
    const float span = keys[index + 1].time - keys[index].time;
    // Keys at 0.2 and 0.6 with t = 0.3 give 0.1 / 0.4 = 0.25.
    blend = span > 0.0f ? (t - keys[index].time) / span : 0.0f;
}

}  // namespace

Gradient::Gradient() : Gradient({}, {}) {}

Gradient::Gradient(std::span<const GradientColorKey> colorKeys, std::span<const GradientAlphaKey> alphaKeys,
                   GradientMode mode)
    : _mode(mode) {
    assert(colorKeys.size() <= size_t(kMaxKeys) && alphaKeys.size() <= size_t(kMaxKeys));
    // Truncation precedes sorting, so surplus keys are dropped by argument order, not by time.
    _colorCount = int(std::min(colorKeys.size(), size_t(kMaxKeys)));
    _alphaCount = int(std::min(alphaKeys.size(), size_t(kMaxKeys)));
    for (int i = 0; i < _colorCount; ++i) {
        _colorKeys[i] = colorKeys[i];
        _colorKeys[i].time = Mathf::Clamp01(colorKeys[i].time);
    }
    for (int i = 0; i < _alphaCount; ++i) {
        _alphaKeys[i] = alphaKeys[i];
        _alphaKeys[i].time = Mathf::Clamp01(alphaKeys[i].time);
    }
    // Stability keeps keys with equal times in the caller's order, which decides the colours on
    // either side of a hard step.
    std::stable_sort(_colorKeys.begin(), _colorKeys.begin() + _colorCount,
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    std::stable_sort(_alphaKeys.begin(), _alphaKeys.begin() + _alphaCount,
                     [](const auto& a, const auto& b) { return a.time < b.time; });
}

Gradient Gradient::Constant(const Color& color) {
    const GradientColorKey c[] = {{color, 0.0f}};
    // Alpha needs its own key because Evaluate ignores the alpha inside colour keys.
    const GradientAlphaKey a[] = {{color.a, 0.0f}};
    return Gradient(c, a);
}

Gradient Gradient::TwoColor(const Color& from, const Color& to) {
    const GradientColorKey c[] = {{from, 0.0f}, {to, 1.0f}};
    const GradientAlphaKey a[] = {{from.a, 0.0f}, {to.a, 1.0f}};
    return Gradient(c, a);
}

Color Gradient::Evaluate(float t) const {
    Color result = Color::White();
    int i = 0;
    float f = 0.0f;
    if (_colorCount > 0) {
        Locate(ColorKeys(), t, _mode, i, f);
        const Color& a = _colorKeys[i].color;
        // At the last key this picks the same key again instead of reading past the used entries.
        const Color& b = _colorKeys[std::min(i + 1, _colorCount - 1)].color;
        result.r = a.r + (b.r - a.r) * f;
        result.g = a.g + (b.g - a.g) * f;
        result.b = a.b + (b.b - a.b) * f;
    }
    if (_alphaCount > 0) {
        Locate(AlphaKeys(), t, _mode, i, f);
        const float a = _alphaKeys[i].alpha;
        const float b = _alphaKeys[std::min(i + 1, _alphaCount - 1)].alpha;
        result.a = a + (b - a) * f;
    }
    return result;
}

}  // namespace engine
