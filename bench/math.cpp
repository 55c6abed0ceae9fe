// Throughput of the maths helpers on the terrain and spawning paths: noise sampled per density
// point while a planet fills, random draws per debris piece.

#include <benchmark/benchmark.h>

#include "engine/math/Noise.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

namespace {

// The sample point moves with each call, so results are not for one repeated input. A step of
// 0.013 crosses a unit of x in about 77 calls, giving mostly neighbouring samples.
void BM_Perlin2D(benchmark::State& state) {
    float x = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Noise::Perlin(x, x * 0.37f));
        x += 0.013f;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Perlin2D);

void BM_Perlin3D(benchmark::State& state) {
    float x = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Noise::Perlin(x, x * 0.37f, x * 0.71f));
        x += 0.013f;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Perlin3D);

// The fixed seed repeats the same sequence of draws in each run, which keeps runs comparable.
void BM_RandomRangeInt(benchmark::State& state) {
    engine::Random random(1);
    for (auto _ : state) benchmark::DoNotOptimize(random.RangeInt(-250, 249));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomRangeInt);

void BM_RandomInsideUnitSphere(benchmark::State& state) {
    engine::Random random(1);
    for (auto _ : state) benchmark::DoNotOptimize(random.InsideUnitSphere());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomInsideUnitSphere);

// The rotation is drawn once, before the loop, so the timing covers only the conversion to Euler
// angles and back.
void BM_EulerAnglesRoundTrip(benchmark::State& state) {
    engine::Random random(1);
    const engine::Quaternion q = random.Rotation();
    for (auto _ : state) benchmark::DoNotOptimize(engine::Euler(engine::EulerAngles(q)));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EulerAnglesRoundTrip);

}  // namespace
