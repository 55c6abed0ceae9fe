// The Earth shell's hot paths on the shipped Earth (23,042 vertices): one ApplyDamage pass, and
// one frame of the shockwave step with 100 waves running.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/PlanetState.h"
#include "game/planet/Earth.h"
#include "game/planet/ShellData.h"
#include "game/planet/ShellSphere.h"

namespace {

using namespace engine;
using namespace game;

// A scene holding only the shell, loaded with the Earth.
class EarthScene {
public:
    // The scene builder captures this and fills in _earth when the runtime starts the scene, so
    // registration must come before Start and the object must stay at its address.
    EarthScene() {
        SceneManager::Register("EarthBench", [this](Scene&) {
            GameObject* shell = GameObject::Create("shell");
            shell->AddComponent<MeshRenderer>();
            _earth = shell->AddComponent<Earth>();
        });
        // The short circuit means the scene is started only if the Earth data was loaded.
        _loaded = ShellData::LoadEarth(_surface) && _runtime.Start("EarthBench");
        _planet._planetMass = _planet._fullMass = 100.0f;
        if (_earth) _earth->_planetState = &_planet;
        Reload();
    }

    bool Loaded() const { return _loaded; }
    Earth& Shell() { return *_earth; }
    // Hands the loaded surface to the shell again, which is how the benchmarks begin anew after
    // damage or waves.
    void Reload() { _earth->SetChunk(&_surface, nullptr, nullptr); }

    // Impact points spread over the surface, with people and without.
    static std::vector<Vector3> Impacts(int count) {
        std::vector<Vector3> points;
        for (int i = 0; i < count; ++i) {
            // 37 shares no factor with the counts used, 64 and 100, so each latitude step occurs
            // once, in scattered order. With 64 points, i = 1 gives latitude 9.375 and i = 2 gives
            // -41.25, while longitude advances evenly by 5.625 degrees.
            const double lat = -60.0 + 120.0 * ((i * 37) % count) / count;
            const double lon = -180.0 + 360.0 * i / count;
            points.push_back(ShellSphere::FromLatLon(lat, lon, 15.0f));
        }
        return points;
    }

private:
    Runtime _runtime;
    Mesh _surface;
    game::PlanetState _planet;
    Earth* _earth = nullptr;
    bool _loaded = false;
};

void BM_EarthApplyDamage(benchmark::State& state) {
    EarthScene scene;
    if (!scene.Loaded()) {
        state.SkipWithError("no Earth data");
        return;
    }
    const std::vector<Vector3> impacts = EarthScene::Impacts(64);
    size_t next = 0;
    for (auto _ : state) {
        scene.Shell().ApplyDamage(1.0f, 3.0f, impacts[next], false);
        // After each round of 64 impacts the shell is reloaded, so damage does not pile up over a
        // long run. The timer is paused to keep the reload out of the result.
        if (++next == impacts.size()) {
            next = 0;
            state.PauseTiming();
            scene.Reload();
            state.ResumeTiming();
        }
    }
    state.counters["vertices"] = static_cast<double>(scene.Shell()._vertsLength);
}
BENCHMARK(BM_EarthApplyDamage)->Unit(benchmark::kMicrosecond);

void BM_EarthFrameWith100Shockwaves(benchmark::State& state) {
    EarthScene scene;
    if (!scene.Loaded()) {
        state.SkipWithError("no Earth data");
        return;
    }
    const std::vector<Vector3> impacts = EarthScene::Impacts(100);
    for (auto _ : state) {
        // Each iteration sets up its own 100 waves untimed, so the single Update being measured
        // finds them newly started.
        state.PauseTiming();
        scene.Reload();
        for (const Vector3& p : impacts) scene.Shell().NewShockwave(2.0f, 1.5f, p);
        state.ResumeTiming();
        scene.Shell().Update();
    }
}
BENCHMARK(BM_EarthFrameWith100Shockwaves)->Unit(benchmark::kMicrosecond);

}  // namespace
