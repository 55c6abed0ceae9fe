#pragma once

// A scalar curve through keys (time, value), for sizes and speeds over a particle's life or an
// effect's duration. Linear joins the keys with straight lines; Smooth joins them with cubic
// Hermite segments whose tangents follow the neighbouring keys (flat at the ends, so two keys
// ease in and out). A curve is a small value (fixed key array, no heap): copying and evaluating
// allocate nothing.

#include <array>
#include <cstdint>
#include <span>

namespace engine {

struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
};

enum class CurveInterpolation : uint8_t { Linear, Smooth };

class AnimationCurve {
public:
    static constexpr int kMaxKeys = 8;

    // 1 everywhere.
    AnimationCurve();
    // Keys are sorted by time; at most kMaxKeys are kept (an assert catches more). No keys means
    // 0 everywhere.
    explicit AnimationCurve(std::span<const CurveKey> keys,
                            CurveInterpolation interpolation = CurveInterpolation::Linear);

    static AnimationCurve Constant(float value);
    static AnimationCurve Linear(float time0, float value0, float time1, float value1);
    static AnimationCurve EaseInOut(float time0, float value0, float time1, float value1);

    // Value at t; before the first key the first value, after the last key the last value.
    float Evaluate(float t) const;

    std::span<const CurveKey> Keys() const { return {_keys.data(), size_t(_count)}; }
    CurveInterpolation Interpolation() const { return _interpolation; }

private:
    // Slope the smooth segments take at key i.
    float Tangent(int i) const;

    std::array<CurveKey, kMaxKeys> _keys{};
    int _count = 0;
    CurveInterpolation _interpolation = CurveInterpolation::Linear;
};

}  // namespace engine
