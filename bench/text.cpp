// Shaped UI text: the cost of a label that changes (shape and lay out), of a label whose box changed (lay
// out only) and of a label that did not change (the cached result).

#include <benchmark/benchmark.h>

#include <string_view>

#include "engine/ui/text/GlyphAtlas.h"
#include "engine/ui/text/TextLayout.h"
#include "engine/ui/text/TextShaper.h"

namespace {

using namespace engine;

// Two 40-character labels, so that alternating between them reshapes every time.
constexpr std::string_view kLatin[2] = {"Planet destroyed: 1234 b 567 m killed!!!",
                                        "Missiles fired: 98765, craters left: 432"};
constexpr std::string_view kArabic[2] = {"تم تدمير الكوكب وقتل ١٢٣ مليون من السكان",
                                         "أطلقت الصواريخ ٩٨٧ مرة وبقيت ٤٣ حفرة هنا"};

struct TextBench {
    FontLibrary fonts;
    TextShaper shaper{fonts};
    GlyphAtlas atlas{fonts};
    TextLayout layout;
    TextStyle style;

    explicit TextBench(std::string_view language) {
        style.fontSize = 28.0f;
        style.language = language;
        style.horizontal = HorizontalAlign::Centre;
        style.vertical = VerticalAlign::Middle;
    }
};

void ShapeAndLayout(benchmark::State& state, const std::string_view (&labels)[2], std::string_view language) {
    TextBench bench(language);
    size_t i = 0;
    for (auto _ : state) {
        const TextLayoutResult& result =
            bench.layout.Update(bench.shaper, bench.atlas, labels[i++ & 1], bench.style, {320.0f, 80.0f});
        benchmark::DoNotOptimize(result.quads.data());
    }
    state.counters["shapes"] = static_cast<double>(bench.layout.ShapeCount());
}

void BM_ShapeAndLayoutLatinLabel(benchmark::State& state) { ShapeAndLayout(state, kLatin, "en"); }
void BM_ShapeAndLayoutArabicLabel(benchmark::State& state) { ShapeAndLayout(state, kArabic, "ar"); }

// The box alternates between two widths: the label is laid out again, never shaped again.
void BM_RelayoutLabelNewWidth(benchmark::State& state) {
    TextBench bench("en");
    size_t i = 0;
    for (auto _ : state) {
        float width = (i++ & 1) != 0 ? 320.0f : 200.0f;
        const TextLayoutResult& result =
            bench.layout.Update(bench.shaper, bench.atlas, kLatin[0], bench.style, {width, 80.0f});
        benchmark::DoNotOptimize(result.quads.data());
    }
    state.counters["shapes"] = static_cast<double>(bench.layout.ShapeCount());
}

// Best fit searches the size on every lay-out: the most a label's re-layout can cost.
void BM_RelayoutLabelBestFit(benchmark::State& state) {
    TextBench bench("en");
    bench.style.bestFit = true;
    bench.style.minSize = 10.0f;
    bench.style.maxSize = 60.0f;
    size_t i = 0;
    for (auto _ : state) {
        float width = (i++ & 1) != 0 ? 320.0f : 200.0f;
        const TextLayoutResult& result =
            bench.layout.Update(bench.shaper, bench.atlas, kLatin[0], bench.style, {width, 80.0f});
        benchmark::DoNotOptimize(result.quads.data());
    }
}

// Nothing changed: what every label costs every frame.
void BM_CachedLabel(benchmark::State& state) {
    TextBench bench("en");
    for (auto _ : state) {
        const TextLayoutResult& result =
            bench.layout.Update(bench.shaper, bench.atlas, kLatin[0], bench.style, {320.0f, 80.0f});
        benchmark::DoNotOptimize(result.quads.data());
    }
    state.counters["layouts"] = static_cast<double>(bench.layout.LayoutCount());
}

BENCHMARK(BM_ShapeAndLayoutLatinLabel);
BENCHMARK(BM_ShapeAndLayoutArabicLabel);
BENCHMARK(BM_RelayoutLabelNewWidth);
BENCHMARK(BM_RelayoutLabelBestFit);
BENCHMARK(BM_CachedLabel);

}  // namespace
