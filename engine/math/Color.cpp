/*
 * Converts colours between RGB and HSV, and channels between gamma-encoded and linear values with
 * the sRGB curve. Hue is a fraction of a full turn in both directions, so the output of one HSV
 * conversion suits the other. Alpha passes through the gamma conversions unchanged.
 */
#include "engine/math/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color HSVToRGB(float hue, float saturation, float value) {
    const float s = std::clamp(saturation, 0.0f, 1.0f);
    // Wraps any hue into one turn: 1.25 becomes 0.25 and -0.25 becomes 0.75.
    float h = hue - std::floor(hue);
    h *= 6.0f;
    const int sector = static_cast<int>(h) % 6;  // h can round up to exactly 6 for hue just below 1
    // How far the hue is through its sector. Hue 0.25 gives h = 1.5, so sector 1 and f = 0.5; at
    // full saturation and value the result is (0.5, 1, 0).
    const float f = h - static_cast<float>(static_cast<int>(h));
    const float p = value * (1.0f - s);
    const float q = value * (1.0f - s * f);
    const float t = value * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0:
            return {value, t, p};
        case 1:
            return {q, value, p};
        case 2:
            return {p, value, t};
        case 3:
            return {p, q, value};
        case 4:
            return {t, p, value};
        default:
            return {value, p, q};
    }
}

glm::vec3 RGBToHSV(const Color& c) {
    const float maxC = std::max({c.r, c.g, c.b});
    const float minC = std::min({c.r, c.g, c.b});
    const float delta = maxC - minC;
    // Greys have no hue, and going on would divide by zero.
    if (delta <= 0.0f) return {0.0f, 0.0f, maxC};
    float h;
    if (maxC == c.r) {
        h = (c.g - c.b) / delta;
        // Hues between magenta and red come out negative: (1, 0, 0.5) gives -0.5, which becomes
        // 5.5 and ends as about 0.917.
        if (h < 0.0f) h += 6.0f;
    } else if (maxC == c.g) {
        h = 2.0f + (c.b - c.r) / delta;
    } else {
        h = 4.0f + (c.r - c.g) / delta;
    }
    h /= 6.0f;
    // Adding 6 to a tiny negative can round to exactly 6; this keeps hue below 1.
    if (h >= 1.0f) h -= 1.0f;
    return {h, maxC > 0.0f ? delta / maxC : 0.0f, maxC};
}

float GammaToLinearSpace(float channel) {
    // The straight part near black also takes negative channels, which pow could not raise to a
    // fractional power.
    if (channel <= 0.04045f) return channel / 12.92f;
    return std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

float LinearToGammaSpace(float channel) {
    if (channel <= 0.0031308f) return channel * 12.92f;
    return 1.055f * std::pow(channel, 1.0f / 2.4f) - 0.055f;
}

Color GammaToLinear(const Color& c) {
    return {GammaToLinearSpace(c.r), GammaToLinearSpace(c.g), GammaToLinearSpace(c.b), c.a};
}

Color LinearToGamma(const Color& c) {
    return {LinearToGammaSpace(c.r), LinearToGammaSpace(c.g), LinearToGammaSpace(c.b), c.a};
}

}  // namespace engine
