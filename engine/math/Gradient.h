#pragma once

// A colour ramp over [0, 1] with separate colour and alpha keys, as the effects use for colour
// over a particle's life. A gradient is a small value (fixed key arrays, no heap), so copying it
// into settings and evaluating it per particle allocates nothing.

#include <array>
#include <cstdint>
#include <span>

#include "engine/math/Color.h"

namespace engine {

struct GradientColorKey {
    Color color;  // rgb used; may exceed 1 for HDR glow
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

enum class GradientMode : uint8_t {
    Blend,  // linear between neighbouring keys
    Fixed,  // each key's value holds until the next key's time
};

class Gradient {
public:
    static constexpr int kMaxKeys = 8;

    // Opaque white everywhere.
    Gradient();
    // Keys are sorted by time; times are clamped to [0, 1]; at most kMaxKeys of each are kept (an
    // assert catches more). No colour keys means white, no alpha keys means opaque.
    Gradient(std::span<const GradientColorKey> colorKeys, std::span<const GradientAlphaKey> alphaKeys,
             GradientMode mode = GradientMode::Blend);

    // The same colour (with its alpha) everywhere.
    static Gradient Constant(const Color& color);
    // From a at 0 to b at 1, colour and alpha alike.
    static Gradient TwoColor(const Color& a, const Color& b);

    // Colour at t; t outside [0, 1] takes the nearest end.
    Color Evaluate(float t) const;

    std::span<const GradientColorKey> ColorKeys() const { return {_colorKeys.data(), size_t(_colorCount)}; }
    std::span<const GradientAlphaKey> AlphaKeys() const { return {_alphaKeys.data(), size_t(_alphaCount)}; }
    GradientMode Mode() const { return _mode; }

private:
    std::array<GradientColorKey, kMaxKeys> _colorKeys{};
    std::array<GradientAlphaKey, kMaxKeys> _alphaKeys{};
    int _colorCount = 0;
    int _alphaCount = 0;
    GradientMode _mode = GradientMode::Blend;
};

}  // namespace engine
