// Once warm, a UI frame (pointer routing, tints, scrolling, layout, text, painting) allocates nothing.
// This program's global operator new counts allocations while a test asks it to.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/render/UiBatch.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIText.h"
#include "tests/engine/ui/UITestFixture.h"

namespace {
// Switched on just around the measured frames, so building the scene and the test framework's own
// work are not counted.
std::atomic<bool> gCounting{false};
std::atomic<int> gAllocations{0};
}  // namespace

// Replaces the global operator for the whole program, so allocations inside the engine and the
// standard containers are counted too. malloc may return null for a size of 0, which would look
// like a failure, so 1 byte is asked for instead.
void* operator new(std::size_t size) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Forwards to the single-object form, which counts it once.
void* operator new[](std::size_t size) { return operator new(size); }
// Has to return null on failure where the form above throws, so it counts and allocates for
// itself.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
// Memory from the operators above comes from malloc, so each form of delete has to give it back
// with free.
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace engine {
namespace {

using AllocationTest = UITestFixture;

TEST_F(AllocationTest, SteadyFramesWithADragAllocateNothing) {
    UIImage* viewport = Sprite("Scroll", {0, 0}, {600, 400});
    viewport->GetGameObject().AddComponent<RectMask>();
    ScrollView* scroll = viewport->GetGameObject().AddComponent<ScrollView>();
    RectTransform* content = Element("Content", {0, 0}, {600, 2000}, viewport->GetComponent<RectTransform>());
    scroll->SetContent(content);
    int clicks = 0;
    for (int i = 0; i < 20; ++i) {
        // The content is 2000 high, so its top is 1000 above its centre. Rows 100 apart run from
        // 950 down to -950 and fill it exactly.
        UIImage* image = Sprite("Row", {0, 950.0f - 100.0f * i}, {560, 90}, content);
        image->SetCornerRadius(10);
        Button* button = image->GetGameObject().AddComponent<Button>();
        button->SetTargetGraphic(image);
        button->onClick.Subscribe(nullptr, [&clicks] { ++clicks; });
        RectTransform* label = RectTransform::Create("Label", image->GetComponent<RectTransform>());
        label->Stretch();
        label->GetGameObject().AddComponent<UIText>()->SetText(i % 2 ? "مرحبا" : "Level 12");
    }
    UIImage* track = Sprite("Slider", {0, -450}, {400, 40});
    track->GetGameObject().AddComponent<Slider>();

    // One finger drags the list up and down; the mouse hovers and wheels over the slider and list.
    int frame = 0;
    runtime.GetSystem<InputSystem>()->AddFeeder([&frame](InputState& s) {
        const int phase = frame % 40;
        // The finger's offset climbs 8 pixels a frame to 160 at phase 20 and falls back to 8 at
        // phase 39, where it lifts. The next cycle presses again at the centre.
        const Vector2 at =
            kCentre + Vector2(0.0f, static_cast<float>(phase < 20 ? phase : 40 - phase) * 8.0f);
        if (phase == 0)
            s.TouchDown(1, at);
        else if (phase == 39)
            s.TouchUp(1, at);
        else
            s.TouchMove(1, at);
        // Starts on the slider's centre and sweeps up and right across the list, so hover changes
        // happen in the measured frames.
        s.MouseMove(kCentre +
                    Vector2(static_cast<float>(phase) * 10.0f, -450.0f + static_cast<float>(phase) * 20.0f));
        s.Wheel(0.0f, phase % 2 ? 1.0f : -1.0f);
        ++frame;
    });
    // One batch serves all the frames, so its buffers can keep the size they grew to while warming
    // up.
    UiBatch batch;
    auto step = [&] {
        runtime.Frame(1.0f / 60.0f);
        batch.Clear();
        ui->Paint(batch, {1920, 1080}, false);
    };
    // Two full 40-frame cycles let buffers and caches grow; the measured 80 frames then repeat the
    // same input.
    for (int i = 0; i < 80; ++i) step();

    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < 80; ++i) step();
    // Off before the checks, which may allocate themselves.
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
    // An empty batch or a list that stayed put would allocate nothing as well, so these two checks
    // prove that the frames did real work.
    EXPECT_FALSE(batch.Empty());
    EXPECT_NE(content->AnchoredPosition().y, 0.0f);
}

}  // namespace
}  // namespace engine
