// The UI's per-frame cost: a canvas of 200 widgets (buttons with labels, images, sliders) laid out
// and painted into a UiBatch, and the same with a finger dragging across it so that every frame
// also routes the pointer.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/render/UiBatch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIText.h"

namespace {

using namespace engine;

// The 20 x 10 grid divides this size evenly into steps of 1920 / 20 = 96 and 1080 / 10 = 108, so a
// change here needs new steps in UiBench.
constexpr Vector2 kScreen{1920.0f, 1080.0f};

// 100 labelled buttons, 90 images and 10 sliders in a 20 x 10 grid.
struct UiBench {
    Runtime runtime;
    // Borrowed pointers: the runtime takes ownership of both systems, so they are valid only as
    // long as it lives.
    InputSystem* input = nullptr;
    UISystem* ui = nullptr;
    UiBatch batch;

    UiBench() {
        auto inputSystem = std::make_unique<InputSystem>();
        // Taken before the move below, which leaves inputSystem null.
        input = inputSystem.get();
        runtime.AddSystem(std::move(inputSystem));
        ui = static_cast<UISystem*>(&runtime.AddSystem(std::make_unique<UISystem>()));
        ui->SetScreenSize(kScreen);
        // The scene is empty but must be registered before Start names it; the widgets are built
        // by hand afterwards.
        SceneManager::Register("UiBench", [](Scene&) {});
        runtime.Start("UiBench");
        Canvas* canvas = Canvas::Create();
        RectTransform* root = canvas->GetComponent<RectTransform>();
        for (int i = 0; i < 200; ++i) {
            RectTransform* cell = RectTransform::Create("Widget" + std::to_string(i), root);
            cell->SetAnchors({0, 0}, {0, 0});
            // Column is i % 20 and row is i / 20: widget 47 is column 7, row 2, at (720, 270). The
            // 88 x 96 size leaves gaps of 8 and 12 between neighbours.
            cell->SetAnchoredPosition(
                {48.0f + 96.0f * static_cast<float>(i % 20), 54.0f + 108.0f * static_cast<float>(i / 20)});
            cell->SetSizeDelta({88, 96});
            UIImage* image = cell->GetGameObject().AddComponent<UIImage>();
            image->SetCornerRadius(12);
            // Tested before the parity check: 19, 39 and so on are odd, so the ten sliders come
            // out of the 100 odd widgets and leave 90 plain images.
            if (i % 20 == 19) {
                Slider* slider = cell->GetGameObject().AddComponent<Slider>();
                RectTransform* fill = RectTransform::Create("Fill", cell);
                fill->SetSizeDelta({0, 0});
                fill->GetGameObject().AddComponent<UIImage>();
                slider->SetFillRect(fill);
                slider->SetValue(0.5f);
            } else if (i % 2 == 0) {
                cell->GetGameObject().AddComponent<Button>()->SetTargetGraphic(image);
                RectTransform* label = RectTransform::Create("Label", cell);
                label->Stretch({4, 4}, {4, 4});
                UIText* text = label->GetGameObject().AddComponent<UIText>();
                text->SetText("Play " + std::to_string(i));
                text->SetFontSize(24);
                text->SetAlignment(HorizontalAlign::Centre, VerticalAlign::Middle);
            }
        }
        // Warm-up: fonts opened, glyphs rasterised, lists grown.
        for (int i = 0; i < 3; ++i) runtime.Frame(1.0f / 60.0f);
    }
};

void LayoutAndPaint200Widgets(benchmark::State& state) {
    UiBench bench;
    for (auto _ : state) {
        // Called directly because this loop runs no engine frame that would lay the canvas out.
        bench.ui->Layout(kScreen);
        // Without this the batch would grow with each iteration, and the quads counter would cover
        // more than the last paint.
        bench.batch.Clear();
        bench.ui->Paint(bench.batch, kScreen, false);
        benchmark::DoNotOptimize(bench.batch.Vertices().data());
    }
    state.counters["graphics"] = static_cast<double>(bench.ui->Painter().DrawnCount());
    // Six vertices per quad, as two separate triangles.
    state.counters["quads"] = static_cast<double>(bench.batch.Vertices().size() / 6);
}
BENCHMARK(LayoutAndPaint200Widgets)->Unit(benchmark::kMicrosecond);

// A whole engine frame (input routing, selectables' tints, layout) plus painting, with a finger
// dragging back and forth over the buttons.
void FrameWithADragOver200Widgets(benchmark::State& state) {
    UiBench bench;
    int frame = 0;
    // Captures frame by reference, so the count carries over from one call to the next.
    bench.input->AddFeeder([&frame](InputState& s) {
        const Vector2 at{100.0f + static_cast<float>(frame % 120) * 14.0f, 500.0f};
        // A cycle of 120 calls: down at x = 100, 118 moves of 14 each, up at x = 1766. Call 120
        // presses at x = 100 again, so each drag runs left to right.
        if (frame % 120 == 0)
            s.TouchDown(0, at);
        else if (frame % 120 == 119)
            s.TouchUp(0, at);
        else
            s.TouchMove(0, at);
        ++frame;
    });
    for (auto _ : state) {
        // Runs before the paint, so the batch shows the result of this frame's input.
        bench.runtime.Frame(1.0f / 60.0f);
        bench.batch.Clear();
        bench.ui->Paint(bench.batch, kScreen, false);
        benchmark::DoNotOptimize(bench.batch.Vertices().data());
    }
}
BENCHMARK(FrameWithADragOver200Widgets)->Unit(benchmark::kMicrosecond);

}  // namespace
