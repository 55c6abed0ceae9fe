// A busy planet-mode frame: a salvo of 100 missiles fired at the Earth, flying, homing, exploding
// and throwing debris, as the whole frame runs it headless (input, physics, weapons, the
// end-of-frame rebuild, the null renderer). Reports the CPU time of the median and the worst
// frame of the salvo's life against the 8 ms budget.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/Log.h"
#include "game/planet/PlanetController.h"
#include "game/weapons/Nuke.h"
#include "game/weapons/WeaponController.h"
#include "tests/support/GameHarness.h"

using namespace game;

namespace {

void BM_HundredMissileSalvoFrame(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    std::vector<double> frames;
    float massLost = 0.0f;
    for (auto _ : state) {
        state.PauseTiming();
        GameHarness game("Planet");
        game.Frames(5);
        WeaponController& weapons = *WeaponController::Instance;
        weapons.SetSelectedWeaponByName("Missiles");
        weapons.ChangeWeaponCluster(100);
        const game::PlanetState& planet = PlanetController::Instance->State();
        const float mass = planet._planetMass;
        state.ResumeTiming();
        weapons.SpawnWeapon({{0.0f, 0.0f, -15.0f}, {}, false});
        frames.clear();
        // The salvo's life: until every missile has left flight (or 20 s of game time).
        for (int i = 0; i < 1200; ++i) {
            const auto start = std::chrono::steady_clock::now();
            game.Frames(1);
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            if (i > 10 && Nuke::AliveMissiles == 0) break;
        }
        state.PauseTiming();
        massLost = mass - planet._planetMass;
        state.ResumeTiming();
    }
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    state.counters["frames"] = double(sorted.size());
    state.counters["median_ms"] = sorted.empty() ? 0.0 : sorted[sorted.size() / 2];
    state.counters["worst_ms"] = sorted.empty() ? 0.0 : sorted.back();
    state.counters["mass_lost"] = massLost;
}
BENCHMARK(BM_HundredMissileSalvoFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
