#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Synth.h"

namespace {

constexpr int BufferFrames = 1024;

// Fills the mixer with `voices` looping voices (looping so none ends during a long run), each at a
// pitch other than 1 so every frame interpolates, half explosions and half beams.
void PlayVoices(engine::Mixer& mixer, int voices) {
    const auto boom = std::make_shared<const engine::AudioClip>(engine::Synth::Explosion("boom", {}));
    const auto beam = std::make_shared<const engine::AudioClip>(engine::Synth::Beam("beam", {}));
    for (int i = 0; i < voices; ++i) {
        mixer.Play(i % 2 == 0 ? beam : boom, {.volume = 0.3f, .pitch = 0.8f + 0.013f * i, .loop = true});
    }
}

// What the device thread does every 21 ms with the mixer full. Argument: voices; 1 is the
// reference measured in the same run.
void BM_Mix(benchmark::State& state) {
    engine::Mixer mixer;
    PlayVoices(mixer, static_cast<int>(state.range(0)));
    std::vector<float> buffer(2 * BufferFrames);
    for (auto _ : state) {
        mixer.Mix(buffer);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * BufferFrames);
}
BENCHMARK(BM_Mix)->Arg(1)->Arg(engine::Mixer::DefaultMaxVoices)->Unit(benchmark::kMicrosecond);

}  // namespace
