#pragma once

// Scalar arithmetic with the exact conventions the game's code was written against. Angles are in
// degrees, times in seconds. Everything here is pure and allocation-free.

#include <cmath>
#include <concepts>
#include <limits>
#include <type_traits>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// Smallest positive (denormal) float; the floor of Approximately's tolerance.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

template <typename T>
concept Arithmetic = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

// lo when value < lo, otherwise hi when value > hi, otherwise value. The comparisons run in that order
// even when hi < lo, so Clamp(5, 10, 0) == 10 and Clamp(20, 10, 0) == 0. Mixed int and float
// arguments give a float, as an integer literal bound beside a float value would in the game.
template <Arithmetic V, Arithmetic L, Arithmetic H>
constexpr std::common_type_t<V, L, H> Clamp(V value, L lo, H hi) {
    using T = std::common_type_t<V, L, H>;
    const T v = static_cast<T>(value);
    if (v < static_cast<T>(lo)) return static_cast<T>(lo);
    if (v > static_cast<T>(hi)) return static_cast<T>(hi);
    return v;
}

constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

template <Arithmetic A, Arithmetic B>
constexpr std::common_type_t<A, B> Min(A a, B b) {
    using T = std::common_type_t<A, B>;
    return static_cast<T>(a) < static_cast<T>(b) ? static_cast<T>(a) : static_cast<T>(b);
}

template <Arithmetic A, Arithmetic B>
constexpr std::common_type_t<A, B> Max(A a, B b) {
    using T = std::common_type_t<A, B>;
    return static_cast<T>(a) > static_cast<T>(b) ? static_cast<T>(a) : static_cast<T>(b);
}

constexpr float Abs(float v) { return v < 0.0f ? -v : v; }
constexpr int Abs(int v) { return v < 0 ? -v : v; }

// 1 for zero and positive values (also +0 and -0), -1 for negative ones.
constexpr float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

// Real to integer towards zero, the game's conversion rule. Values outside the int range saturate
// and NaN gives 0, so no input is undefined behaviour.
constexpr int TruncToInt(float v) {
    if (!(v == v)) return 0;
    if (v >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (v < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

inline float Floor(float v) { return std::floor(v); }
inline float Ceil(float v) { return std::ceil(v); }

// Nearest integer, halves to the even neighbour (Round(2.5) == 2, Round(3.5) == 4, Round(-2.5) == -2).
// Does not depend on the floating-point environment's rounding mode.
inline float Round(float v) {
    const float f = std::floor(v);
    const float fraction = v - f;  // exact in float, so a true half is seen as one
    if (fraction < 0.5f) return f;
    if (fraction > 0.5f) return f + 1.0f;
    return std::fmod(f, 2.0f) == 0.0f ? f : f + 1.0f;
}

inline int FloorToInt(float v) { return TruncToInt(std::floor(v)); }
inline int CeilToInt(float v) { return TruncToInt(std::ceil(v)); }
inline int RoundToInt(float v) { return TruncToInt(Round(v)); }

// Interpolation from a to b; t is clamped to [0, 1].
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

// current moved towards target by at most maxDelta, never past it.
constexpr float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// Interpolation from `from` to `to` with ease-in and ease-out (a cubic Hermite curve of the clamped t).
constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// Critically damped spring towards target that settles in about smoothTime seconds. velocity is the
// caller's state between calls (start it at 0); maxSpeed caps the speed (Infinity for none);
// deltaTime is the frame time. It never overshoots the target. A deltaTime of 0 or less leaves
// current and velocity as they are.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);

// t wrapped into [0, length) (length itself can come out only through float rounding).
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// t bounced between 0 and length: 0 at t == 0, length at t == length, 0 again at 2 * length.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

// Shortest signed difference from current to target in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

// Lerp of angles in degrees along the shortest way round; t clamped to [0, 1].
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

// Equality up to a relative tolerance of 1e-6 (with a tiny absolute floor near zero).
inline bool Approximately(float a, float b) {
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

inline bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }

}  // namespace engine::Mathf
