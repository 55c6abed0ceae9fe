#pragma once

// RGBA colour with float channels, nominally 0 to 1 (HDR colours may exceed 1).

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct Color : glm::vec4 {
    constexpr Color() : glm::vec4(0.0f, 0.0f, 0.0f, 0.0f) {}
    constexpr Color(float r, float g, float b, float a = 1.0f) : glm::vec4(r, g, b, a) {}
    constexpr Color(const glm::vec4& v) : glm::vec4(v) {}  // NOLINT: arithmetic results convert back

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
};

// Colour between a and b; t clamped to [0, 1].
inline Color Lerp(const Color& a, const Color& b, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return Color(a + (b - a) * t);
}
inline Color LerpUnclamped(const Color& a, const Color& b, float t) { return Color(a + (b - a) * t); }

// Opaque colour from hue, saturation and value, each 0 to 1. Hue wraps (1 is red again, as is 0);
// saturation is clamped to [0, 1]; value is not clamped, so values above 1 give HDR colours.
Color HSVToRGB(float hue, float saturation, float value);

// Hue, saturation and value (x, y, z) of c's RGB channels; hue in [0, 1), 0 for greys; alpha ignored.
glm::vec3 RGBToHSV(const Color& c);

// The sRGB transfer curve per channel (alpha unchanged): gamma-encoded to linear light and back.
float GammaToLinearSpace(float channel);
float LinearToGammaSpace(float channel);
Color GammaToLinear(const Color& c);
Color LinearToGamma(const Color& c);

}  // namespace engine
