#include "engine/math/Noise.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace engine::Noise {

namespace {

// A fixed permutation of 0..255 (Fisher-Yates driven by an LCG, run at compile time, so it never
// changes between builds), stored twice so that an index plus one never needs wrapping.
constexpr std::array<uint8_t, 512> MakePermutation() {
    std::array<uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) p[i] = static_cast<uint8_t>(i);
    uint32_t state = 0x2545F491u;
    for (int i = 255; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        const int j = static_cast<int>((state >> 8) % static_cast<uint32_t>(i + 1));
        const uint8_t tmp = p[i];
        p[i] = p[j];
        p[j] = tmp;
    }
    std::array<uint8_t, 512> doubled{};
    for (int i = 0; i < 512; ++i) doubled[i] = p[i & 255];
    return doubled;
}

constexpr std::array<uint8_t, 512> kPerm = MakePermutation();

constexpr float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
constexpr float Mix(float a, float b, float t) { return a + (b - a) * t; }

// Eight unit gradients, evenly spread round the circle.
float Grad2(int hash, float x, float y) {
    constexpr float d = 0.70710678118654752f;
    switch (hash & 7) {
        case 0:
            return x;
        case 1:
            return -x;
        case 2:
            return y;
        case 3:
            return -y;
        case 4:
            return d * (x + y);
        case 5:
            return d * (x - y);
        case 6:
            return d * (-x + y);
        default:
            return d * (-x - y);
    }
}

// The twelve cube-edge gradients (length sqrt 2); the four extra cases repeat some so the hash
// needs only four bits.
float Grad3(int hash, float x, float y, float z) {
    switch (hash & 15) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x + z;
        case 5:
            return -x + z;
        case 6:
            return x - z;
        case 7:
            return -x - z;
        case 8:
            return y + z;
        case 9:
            return -y + z;
        case 10:
            return y - z;
        case 11:
            return -y - z;
        case 12:
            return x + y;
        case 13:
            return -y + z;
        case 14:
            return -x + y;
        default:
            return -y - z;
    }
}

float ToUnit(float n, float peak) {
    const float v = 0.5f + 0.5f * n / peak;
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

}  // namespace

float Perlin(float x, float y) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int xi = static_cast<int>(static_cast<int64_t>(fx) & 255);
    const int yi = static_cast<int>(static_cast<int64_t>(fy) & 255);
    x -= fx;
    y -= fy;
    const float u = Fade(x), v = Fade(y);
    const int a = kPerm[xi] + yi, b = kPerm[xi + 1] + yi;
    const float n = Mix(Mix(Grad2(kPerm[a], x, y), Grad2(kPerm[b], x - 1.0f, y), u),
                        Mix(Grad2(kPerm[a + 1], x, y - 1.0f), Grad2(kPerm[b + 1], x - 1.0f, y - 1.0f), u), v);
    // With unit gradients the 2D extreme is sqrt(1/2), which maps to exactly 0 and 1.
    return ToUnit(n, 0.70710678118654752f);
}

float Perlin(float x, float y, float z) {
    const float fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
    const int xi = static_cast<int>(static_cast<int64_t>(fx) & 255);
    const int yi = static_cast<int>(static_cast<int64_t>(fy) & 255);
    const int zi = static_cast<int>(static_cast<int64_t>(fz) & 255);
    x -= fx;
    y -= fy;
    z -= fz;
    const float u = Fade(x), v = Fade(y), w = Fade(z);
    const int a = kPerm[xi] + yi, aa = kPerm[a] + zi, ab = kPerm[a + 1] + zi;
    const int b = kPerm[xi + 1] + yi, ba = kPerm[b] + zi, bb = kPerm[b + 1] + zi;
    const float n =
        Mix(Mix(Mix(Grad3(kPerm[aa], x, y, z), Grad3(kPerm[ba], x - 1.0f, y, z), u),
                Mix(Grad3(kPerm[ab], x, y - 1.0f, z), Grad3(kPerm[bb], x - 1.0f, y - 1.0f, z), u), v),
            Mix(Mix(Grad3(kPerm[aa + 1], x, y, z - 1.0f), Grad3(kPerm[ba + 1], x - 1.0f, y, z - 1.0f), u),
                Mix(Grad3(kPerm[ab + 1], x, y - 1.0f, z - 1.0f),
                    Grad3(kPerm[bb + 1], x - 1.0f, y - 1.0f, z - 1.0f), u),
                v),
            w);
    // The cube-edge gradients can reach about 1.04 in 3D; dividing by 1.1 keeps the clamp a rare safety net.
    return ToUnit(n, 1.1f);
}

}  // namespace engine::Noise
