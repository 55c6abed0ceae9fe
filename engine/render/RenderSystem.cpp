/*
 * Keeps process-wide registries of lights, mesh renderers and contributors, and turns them into
 * one RenderFrame per OnRender call. Collect refills the frame from the main camera, the settings
 * and the registries, Paint lets the painters add their quads, and the renderer then draws the
 * result. A requested screenshot is captured between drawing and presenting. NotifyCulled comes
 * last because it reads the tags of the items culled in that draw.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/sdl/Window.h"

namespace engine {

namespace {
RenderSystem* gInstance = nullptr;

struct Registries {
    std::vector<Light*> lights;
    std::vector<MeshRenderer*> meshes;
    std::vector<RenderContributor*> contributors;
};

// The function-local static is built on first use, so components can register before a
// RenderSystem exists.
Registries& Registry() {
    static Registries registries;
    return registries;
}
}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<Renderer> renderer, Window* window)
    : _renderer(std::move(renderer)), _window(window) {
    gInstance = this;
}

RenderSystem::~RenderSystem() {
    // A system made later may have taken over gInstance, so only the current one clears it.
    if (gInstance == this) gInstance = nullptr;
}

RenderSystem* RenderSystem::Instance() { return gInstance; }

void RenderSystem::Register(Light& l) { Registry().lights.push_back(&l); }
void RenderSystem::Unregister(Light& l) { std::erase(Registry().lights, &l); }

void RenderSystem::Register(MeshRenderer& r) {
    auto& meshes = Registry().meshes;
    r._registryIndex = meshes.size();
    meshes.push_back(&r);
}

// Removes in constant time by moving the last renderer into the gap, so registry order is not
// kept. With 5 entries, removing index 1 moves entry 4 there and sets its _registryIndex to 1.
void RenderSystem::Unregister(MeshRenderer& r) {
    auto& meshes = Registry().meshes;
    const size_t i = r._registryIndex;
    // The stored index is left as it was after removal, so the pointer comparison is what turns a
    // second Unregister into a no-op.
    if (i >= meshes.size() || meshes[i] != &r) return;
    meshes[i] = meshes.back();
    meshes[i]->_registryIndex = i;
    meshes.pop_back();
}

void RenderSystem::Register(RenderContributor& c) { Registry().contributors.push_back(&c); }
void RenderSystem::Unregister(RenderContributor& c) { std::erase(Registry().contributors, &c); }

int RenderSystem::AddUiPainter(int order, Painter painter) {
    _painters.push_back({++_nextPainterId, order, false, std::move(painter)});
    // The stable sort keeps painters of equal order in the sequence they were added.
    std::stable_sort(_painters.begin(), _painters.end(),
                     [](const auto& a, const auto& b) { return a.order < b.order; });
    return _nextPainterId;
}

int RenderSystem::AddOverlayPainter(int order, Painter painter) {
    _painters.push_back({++_nextPainterId, order, true, std::move(painter)});
    std::stable_sort(_painters.begin(), _painters.end(),
                     [](const auto& a, const auto& b) { return a.order < b.order; });
    return _nextPainterId;
}

void RenderSystem::RemovePainter(int id) {
    std::erase_if(_painters, [id](const PainterEntry& p) { return p.id == id; });
}

Vector2 RenderSystem::ScreenSize() const {
    const Vector2Int size = _renderer->OutputSize();
    return {float(size.x), float(size.y)};
}

void RenderSystem::RequestScreenshot(std::string path) { _screenshotPath = std::move(path); }

void RenderSystem::Collect() {
    _frame.Clear();
    _frame.settings = _settings;
    _frame.time = float(Time::GameTime());
    const Vector2Int size = _renderer->OutputSize();
    if (Camera* camera = Camera::Main()) {
        _frame.camera = camera->Projection();
        _frame.cullingMask = camera->CullingMask();
        _frame.clearMode = camera->GetClearMode();
        _frame.clearColor = camera->ClearColor();
        _frame.skyMaterial = camera->SkyMaterial().get();
    } else {
        // Without a main camera the frame keeps the projection, mask and clear colour it last had,
        // as Clear leaves them alone.
        _frame.clearMode = ClearMode::Color;
    }
    // Set after the camera is copied, since that assignment replaces the whole projection. The
    // clamp keeps a zero-sized output from giving a zero pixel size.
    _frame.camera.SetPixelSize(std::max(size.x, 1), std::max(size.y, 1));

    for (Light* light : Registry().lights) _frame.lights.push_back(light->Data());

    for (MeshRenderer* r : Registry().meshes) {
        const Mesh* mesh = r->_mesh.get();
        if (!mesh || mesh->VertexCount() == 0) continue;
        DrawItem item;
        item.mesh = mesh;
        item.model = r->GetTransform().LocalToWorldMatrix();
        item.layer = static_cast<uint32_t>(r->GetGameObject().Layer());
        item.properties = r->_properties.Empty() ? nullptr : &r->_properties;
        item.tag = Ref<MeshRenderer>(r).Key();
        // A single slot leaves submesh at -1, so its material covers the whole mesh. Otherwise
        // slot i draws submesh i, and slots without a material are skipped.
        if (r->_slots.size() == 1) {
            item.material = r->_slots.front().Current().get();
            if (item.material) _frame.items.push_back(item);
        } else {
            for (size_t i = 0; i < r->_slots.size(); ++i) {
                item.material = r->_slots[i].Current().get();
                item.submesh = static_cast<int>(i);
                if (item.material) _frame.items.push_back(item);
            }
        }
    }
    for (RenderContributor* c : Registry().contributors) c->Submit(_frame);
}

void RenderSystem::Paint() {
    const Vector2 screen = ScreenSize();
    for (PainterEntry& p : _painters) p.painter(p.overlay ? _frame.overlay : _frame.ui, screen);
}

void RenderSystem::NotifyCulled() {
    const int64_t frame = Time::FrameCount();
    for (uint64_t tag : _renderer->CulledTags()) {
        // The tag packs two 32-bit halves, low half first: 0x0000000200000007 resolves as (7, 2).
        Object* o =
            Object::Resolve(static_cast<uint32_t>(tag & 0xffffffffu), static_cast<uint32_t>(tag >> 32));
        // Stamping the frame number lets last frame's marks expire by themselves, with no reset
        // pass.
        if (auto* r = dynamic_cast<MeshRenderer*>(o)) r->_culledFrame = frame;
    }
    // Handlers may disable renderers (changing the registry): walk handles of the changed ones.
    std::vector<Ref<MeshRenderer>>& changed = _visibilityChanges;
    changed.clear();
    for (MeshRenderer* r : Registry().meshes) {
        const bool visible = r->_culledFrame != frame;
        if (visible != r->_visible) {
            r->_visible = visible;
            changed.emplace_back(r);
        }
    }
    // Each handle is resolved just before its use, because an earlier handler may have destroyed
    // that renderer.
    for (const auto& ref : changed)
        if (MeshRenderer* r = ref.Get()) r->GetGameObject().SendVisibility(r->_visible);
}

void RenderSystem::OnRender() {
    Collect();
    Paint();
    _renderer->Render(_frame);
    if (!_screenshotPath.empty()) {
        Image image;
        _lastScreenshotOk = _renderer->CaptureFrame(image) && image.WritePng(_screenshotPath);
        if (_lastScreenshotOk) {
            Log::Info("screenshot written to " + _screenshotPath);
        } else {
            Log::Error("screenshot could not be written to " + _screenshotPath);
        }
        // Cleared on failure too, so a request is tried once and not repeated every frame.
        _screenshotPath.clear();
    }
    if (_window) _window->Present();
    NotifyCulled();
}

}  // namespace engine
