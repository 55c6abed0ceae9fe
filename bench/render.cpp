// Frame submission cost of a planet's worth of terrain: 300 chunk meshes of about 1,500
// triangles each, drawn every frame. The null backend measures the CPU work every backend shares
// (culling, sorting, counting); the GL backend adds uniform setting and draw calls into an
// offscreen context (Mesa's software rasteriser here, so the "drawn" figures include the
// rasterising too).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Material.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/sdl/Window.h"
#include "tests/engine/render/RenderTestMeshes.h"

namespace {

using namespace engine;

constexpr int kChunks = 300;
constexpr int kQuadsPerSide = 27;  // 2 * 27 * 27 = 1,458 triangles

// 300 chunks on a sphere shell around the origin, seen from outside, with a handful of materials
// as a damaged planet has.
struct ChunkScene {
    explicit ChunkScene(int quadsPerSide = kQuadsPerSide) {
        for (int i = 0; i < 4; ++i) {
            auto material = Material::Create("Standard");
            material->SetColor("_Color", Color(0.6f + 0.1f * static_cast<float>(i), 0.7f, 0.6f, 1.0f));
            materials.push_back(material);
        }
        for (int i = 0; i < kChunks; ++i) {
            meshes.push_back(testing::MakeChunk(quadsPerSide, 4.0f));
            // Spread over the sphere by the golden angle.
            const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / kChunks;
            const float r = std::sqrt(1.0f - y * y);
            const float a = 2.39996f * static_cast<float>(i);
            const Vector3 normal{r * std::cos(a), y, r * std::sin(a)};
            models.push_back(glm::translate(Matrix4x4(1.0f), normal * 30.0f) *
                             glm::mat4_cast(FromToRotation(Vectors::Up, normal)));
        }
        frame.camera.SetPerspective(60.0f, 0.3f, 500.0f);
        frame.camera.SetPose({0, 0, -80}, Quaternions::Identity);
        frame.lights.push_back(LightData{});
    }

    void Fill(Vector2Int size) {
        frame.Clear();
        frame.camera.SetPixelSize(size.x, size.y);
        frame.lights.push_back(LightData{});
        for (int i = 0; i < kChunks; ++i) {
            DrawItem item;
            item.mesh = meshes[static_cast<size_t>(i)].get();
            item.material = materials[static_cast<size_t>(i) % materials.size()].get();
            item.model = models[static_cast<size_t>(i)];
            item.tag = static_cast<uint64_t>(i);
            frame.items.push_back(item);
        }
    }

    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<Matrix4x4> models;
    RenderFrame frame;
};

void BM_NullRendererFrame(benchmark::State& state) {
    ChunkScene scene;
    NullRenderer renderer;
    for (auto _ : state) {
        scene.Fill(renderer.OutputSize());
        renderer.Render(scene.frame);
        benchmark::DoNotOptimize(renderer.Stats().triangles);
    }
    state.counters["drawn"] = renderer.Stats().visibleItems;
    state.counters["triangles"] = static_cast<double>(renderer.Stats().triangles);
}
BENCHMARK(BM_NullRendererFrame)->Unit(benchmark::kMicrosecond);

struct GlContext {
    GlContext() {
        WindowSettings settings;
        settings.width = 640;
        settings.height = 360;
        settings.headless = true;
        window = Window::Create(settings);
        if (window) renderer = GlRenderer::Create(*window);
    }
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
};

// Render() alone: the CPU cost of submitting the frame to the driver. The software rasteriser
// shades vertices on this thread, so with one quad per chunk (quads:1) the figure is mostly the
// renderer's own per-draw work.
void BM_GlRendererSubmit(benchmark::State& state) {
    GlContext gl;
    if (!gl.renderer) {
        state.SkipWithError("no GL context");
        return;
    }
    ChunkScene scene(static_cast<int>(state.range(1)));
    scene.frame.settings.profile = state.range(0) ? PostProfile::High : PostProfile::Low;
    for (auto _ : state) {
        scene.Fill(gl.renderer->OutputSize());
        gl.renderer->Render(scene.frame);
        state.PauseTiming();
        gl.window->Present();
        state.ResumeTiming();
    }
    state.counters["drawCalls"] = gl.renderer->Stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(gl.renderer->Stats().triangles);
}
BENCHMARK(BM_GlRendererSubmit)
    ->Args({0, kQuadsPerSide})
    ->Args({1, kQuadsPerSide})
    ->Args({0, 1})
    ->ArgNames({"bloom", "quads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Render() and Present(): the whole frame, drawn.
void BM_GlRendererFrame(benchmark::State& state) {
    GlContext gl;
    if (!gl.renderer) {
        state.SkipWithError("no GL context");
        return;
    }
    ChunkScene scene;
    scene.frame.settings.profile = state.range(0) ? PostProfile::High : PostProfile::Low;
    for (auto _ : state) {
        scene.Fill(gl.renderer->OutputSize());
        gl.renderer->Render(scene.frame);
        gl.window->Present();
    }
}
BENCHMARK(BM_GlRendererFrame)->Arg(0)->Arg(1)->ArgName("bloom")->Unit(benchmark::kMillisecond)->UseRealTime();

// Eight damaged chunks re-colour each frame: only their colour streams go up again.
void BM_GlRendererColourReupload(benchmark::State& state) {
    GlContext gl;
    if (!gl.renderer) {
        state.SkipWithError("no GL context");
        return;
    }
    ChunkScene scene;
    std::vector<Color> colours(scene.meshes[0]->VertexCount(), Color(0.2f, 0.1f, 0.1f, 1.0f));
    int frame = 0;
    for (auto _ : state) {
        for (int i = 0; i < 8; ++i)
            scene.meshes[static_cast<size_t>((frame * 8 + i) % kChunks)]->SetColors(colours);
        ++frame;
        scene.Fill(gl.renderer->OutputSize());
        gl.renderer->Render(scene.frame);
        state.PauseTiming();
        gl.window->Present();
        state.ResumeTiming();
    }
    state.counters["uploads"] = gl.renderer->Stats().streamUploads;
    state.counters["uploadedKiB"] = static_cast<double>(gl.renderer->Stats().uploadedBytes) / 1024.0;
}
BENCHMARK(BM_GlRendererColourReupload)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
