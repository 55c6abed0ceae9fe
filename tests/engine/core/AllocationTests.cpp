// Counts heap allocations of this test program, to hold the engine to "no allocation per frame
// once warm" on the paths that run every frame.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace {
// Constant-initialised, so allocations made while other globals are still being constructed are
// counted correctly.
std::atomic<long> gAllocations{0};
}

// Replaces the global operator for the whole program, so library containers are counted too. A
// zero size becomes one byte because malloc(0) may return null, which would be taken for failure.
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Memory comes from malloc above, so both forms of delete have to hand it to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;

namespace {

class Busy : public Component {
public:
    int frames = 0;
    void Update() override { ++frames; }
    void LateUpdate() override {}
    void FixedUpdate() override {}
};

TEST(AllocationTest, FramesAndReactivationAllocateNothingOnceWarm) {
    Runtime runtime;
    SceneManager::Register("S", [](Scene& s) {
        for (int i = 0; i < 50; ++i) {
            GameObject* parent = s.CreateGameObject("P");
            parent->AddComponent<Busy>();
            GameObject::Create("C", &parent->GetTransform())->AddComponent<Busy>();
        }
    });
    runtime.Start("S");
    GameObject* toggled = SceneManager::ActiveScene().RootObjects()[3];
    // Warm-up: runs the same steps as the measured loop, so buffers that grow on first use do so
    // before the baseline is read.
    for (int i = 0; i < 5; ++i) {
        toggled->SetActive(false);
        toggled->SetActive(true);
        runtime.Frame(1.0f / 60.0f);
    }
    const long before = gAllocations.load();
    for (int i = 0; i < 60; ++i) {
        toggled->SetActive(false);
        toggled->SetActive(true);
        runtime.Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(gAllocations.load() - before, 0);
}

}  // namespace
