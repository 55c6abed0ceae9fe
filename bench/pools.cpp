#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/utilities/ComponentPool.h"
#include "game/core/utilities/Pool.h"
#include "game/core/utilities/PoolManager.h"
#include "game/core/utilities/Poolable.h"

// Every allocation of the program is counted, so that each benchmark can report how many its
// timed loop makes (the pools promise none once their elements exist).
namespace {
long gAllocations = 0;
}

// Out of line, so that the compiler sees neither the malloc nor the free and pairs new with delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int PoolSize = 100;

using Core::Utilities::ComponentPool;
using Core::Utilities::Pool;
using Core::Utilities::Poolable;
using Core::Utilities::PoolManager;

// A pooled projectile with the handlers a real one has, so activation does the engine's work.
class Projectile : public engine::Component {
public:
    float speed = 0.0f;
    void OnEnable() override { speed = 1.0f; }
    void Update() override { speed += 1.0f; }
};

const engine::Prefab kProjectile("Projectile", [](engine::GameObject& root) {
    root.AddComponent<Projectile>();
    root.AddComponent<Poolable>()->initialPoolCapacity = PoolSize;
});

// A runtime with one empty live scene, as long as the benchmark runs.
struct World {
    World() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        engine::SceneManager::Register("PoolsBench", [](engine::Scene&) {});
        runtime.Start("PoolsBench");
    }
    engine::Runtime runtime;
};

void ReportAllocations(benchmark::State& state, long before) {
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(gAllocations - before) /
                                                       static_cast<double>(state.iterations()));
}

// Reference: the same cycle on a pool of plain values, with no scene work.
void BM_ValuePoolCycle(benchmark::State& state) {
    int next = 0;
    Pool<int> pool([&] { return ++next; }, PoolSize);
    std::vector<int> out;
    out.reserve(PoolSize);
    const long before = gAllocations;
    for (auto _ : state) {
        for (int i = 0; i < PoolSize; ++i) out.push_back(pool.Get());
        for (int item : out) pool.Return(item);
        out.clear();
    }
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * PoolSize);
}
BENCHMARK(BM_ValuePoolCycle)->Unit(benchmark::kMicrosecond);

// Reference for the component pools: deactivating and activating one object, which each hand-out
// and return does once.
void BM_SetActiveToggle(benchmark::State& state) {
    World world;
    engine::GameObject* object = engine::GameObject::Create("p");
    object->AddComponent<Projectile>();
    object->SetActive(false);
    object->SetActive(true);
    const long before = gAllocations;
    for (auto _ : state) {
        object->SetActive(false);
        object->SetActive(true);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_SetActiveToggle);

// A salvo: all 100 elements of a component pool handed out (activated), then returned
// (deactivated). Warmed up by one cycle before timing.
void BM_ComponentPoolCycle(benchmark::State& state) {
    World world;
    ComponentPool<Projectile> pool(
        [] { return engine::Ref<Projectile>(engine::GameObject::Create("p")->AddComponent<Projectile>()); },
        PoolSize);
    std::vector<engine::Ref<Projectile>> out;
    out.reserve(PoolSize);
    auto cycle = [&] {
        for (int i = 0; i < PoolSize; ++i) out.push_back(pool.Get());
        for (const auto& item : out) pool.Return(item);
        out.clear();
    };
    cycle();
    const long before = gAllocations;
    for (auto _ : state) cycle();
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * PoolSize);
}
BENCHMARK(BM_ComponentPoolCycle)->Unit(benchmark::kMicrosecond);

// One Get and one Return with 100 elements in the pool, as a single shot fires and ends.
void BM_ComponentPoolGetReturnOne(benchmark::State& state) {
    World world;
    ComponentPool<Projectile> pool(
        [] { return engine::Ref<Projectile>(engine::GameObject::Create("p")->AddComponent<Projectile>()); },
        PoolSize);
    pool.Return(pool.Get());
    const long before = gAllocations;
    for (auto _ : state) {
        engine::Ref<Projectile> item = pool.Get();
        benchmark::DoNotOptimize(item);
        pool.Return(item);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_ComponentPoolGetReturnOne);

// The weapons' path: 100 instances through the pool manager and Repool.
void BM_PoolManagerCycle(benchmark::State& state) {
    World world;
    engine::GameObject* templateObject = kProjectile.CreateTemplate();
    engine::Ref<Poolable> templatePoolable(templateObject->GetComponent<Poolable>());
    PoolManager* manager = engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    manager->poolables = {templatePoolable};
    world.runtime.Frame(1.0f / 60.0f);
    std::vector<Poolable*> out;
    out.reserve(PoolSize);
    auto cycle = [&] {
        for (int i = 0; i < PoolSize; ++i) out.push_back(manager->GetPoolable(templatePoolable));
        for (Poolable* item : out) item->Repool();
        out.clear();
    };
    cycle();
    const long before = gAllocations;
    for (auto _ : state) cycle();
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * PoolSize);
}
BENCHMARK(BM_PoolManagerCycle)->Unit(benchmark::kMicrosecond);

}  // namespace
