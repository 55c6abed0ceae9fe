#pragma once

// RGBA colour with float channels, nominally 0 to 1 (HDR colours may exceed 1).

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
};

// Colour between a and b; t clamped to [0, 1].
inline Color Lerp(const Color& a, const Color& b, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return Color(a + (b - a) * t);
}

}  // namespace engine
