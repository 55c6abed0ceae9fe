#include "engine/math/Random.h"

#include <cassert>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr uint32_t RotateLeft(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

Random& Random::Instance() {
    static Random instance;
    return instance;
}

void Random::SetSeed(uint64_t seed) {
    // SplitMix64 maps consecutive counters through a bijection, so two outputs are never both 0 and
    // the xoshiro state can never be the all-zero one it could not leave.
    uint64_t x = seed;
    const uint64_t a = SplitMix64(x), b = SplitMix64(x);
    _state.words = {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
                    static_cast<uint32_t>(b >> 32)};
}

void Random::SetState(const State& state) {
    assert(state.words != (std::array<uint32_t, 4>{}) && "an all-zero state never leaves zero");
    _state = state;
}

uint32_t Random::NextUInt() {
    auto& s = _state.words;
    const uint32_t result = RotateLeft(s[1] * 5u, 7) * 9u;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 11);
    return result;
}

float Random::ToUnitInclusive(uint32_t bits) {
    // 24 bits convert to float exactly. Dividing, rather than multiplying by the rounded reciprocal,
    // keeps every value but the top one below 1.
    return static_cast<float>(bits >> 8) / 16777215.0f;
}

float Random::Range(float a, float b) {
    const float lo = a < b ? a : b, hi = a < b ? b : a;
    // a + (b - a) * 1 may round one step past b; the clamp keeps both ends inside the interval.
    return Mathf::Clamp(a + (b - a) * Value01(), lo, hi);
}

int Random::RangeInt(int a, int b) {
    const int64_t lo = a < b ? a : b, hi = a < b ? b : a;
    const uint64_t span = static_cast<uint64_t>(hi - lo) + 1u;
    if (span > 0xFFFFFFFFull) return static_cast<int>(lo + NextUInt());
    // Lemire's multiply-and-reject: unbiased for every span, usually without a second draw.
    const uint32_t range = static_cast<uint32_t>(span);
    uint64_t m = static_cast<uint64_t>(NextUInt()) * range;
    auto low = static_cast<uint32_t>(m);
    if (low < range) {
        const uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            m = static_cast<uint64_t>(NextUInt()) * range;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(lo + static_cast<int64_t>(m >> 32));
}

int Random::RangeIntExclusive(int a, int b) {
    if (a == b) return a;
    return a < b ? RangeInt(a, b - 1) : RangeInt(b + 1, a);
}

Vector3 Random::InsideUnitSphere() {
    // Rejection from the cube is exactly uniform and needs about 1.9 tries on average.
    for (;;) {
        const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector3 Random::OnUnitSphere() {
    // Archimedes: z uniform in [-1, 1] and a uniform longitude cover the sphere uniformly.
    const float z = Range(-1.0f, 1.0f);
    const float phi = Range(0.0f, 2.0f * Mathf::PI);
    const float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Quaternion Random::Rotation() {
    // Shoemake's subgroup algorithm: uniform on the unit 3-sphere, hence over rotations.
    const float u1 = Value01();
    const float a = Range(0.0f, 2.0f * Mathf::PI), b = Range(0.0f, 2.0f * Mathf::PI);
    const float s1 = std::sqrt(1.0f - u1), s2 = std::sqrt(u1);
    return glm::normalize(Quaternion(s2 * std::cos(b), s1 * std::sin(a), s1 * std::cos(a), s2 * std::sin(b)));
}

Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                       float valueMax) {
    const float h = Range(hueMin, hueMax);
    const float s = Range(saturationMin, saturationMax);
    const float v = Range(valueMin, valueMax);
    return HSVToRGB(h, s, v);
}

}  // namespace engine
