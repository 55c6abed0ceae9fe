#pragma once

// Draws the scene every frame (step 7): collects the enabled cameras, lights, mesh renderers and
// other contributors (lines, trails, particles) of the live scenes into one RenderFrame, lets the 2D painters
// (the UI, then the screen overlay) add their quads, and hands the frame to the renderer. It also owns the
// render settings (render scale, HDR, post-processing profile) and screenshots.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"

namespace engine {

class Window;
class Camera;
class Light;
class MeshRenderer;

// Anything that adds its own geometry to the frame (lines, trails, particles). Registered while
// enabled; Submit is called once per rendered frame after the mesh renderers are collected.
class RenderContributor {
public:
    virtual ~RenderContributor() = default;
    virtual void Submit(RenderFrame& frame) = 0;
};

class RenderSystem final : public System {
public:
    // window may be null (headless: nothing is presented).
    RenderSystem(std::unique_ptr<Renderer> renderer, Window* window);
    ~RenderSystem() override;

    // The system of the running program, or null when there is none.
    static RenderSystem* Instance();

    int Order() const override { return 100; }
    void OnRender() override;

    // Adds quads in screen pixels (origin bottom-left) once per frame, after the scene has been
    // collected. Painters run in ascending order; UI painters draw under overlay painters.
    using Painter = std::function<void(UiBatch& batch, Vector2 screenSize)>;
    int AddUiPainter(int order, Painter painter);
    int AddOverlayPainter(int order, Painter painter);
    void RemovePainter(int id);

    RenderSettings& Settings() { return _settings; }
    Renderer& GetRenderer() { return *_renderer; }
    // Size of the output in pixels.
    Vector2 ScreenSize() const;
    const RenderFrame& LastFrame() const { return _frame; }

    // Writes the next rendered frame to a PNG at the end of OnRender. The result is logged.
    void RequestScreenshot(std::string path);
    bool LastScreenshotOk() const { return _lastScreenshotOk; }

    // Registration, called by the components while they are enabled. The registries are
    // process-wide, so components enabled before the system exists are drawn too.
    static void Register(Light& l);
    static void Unregister(Light& l);
    static void Register(MeshRenderer& r);
    static void Unregister(MeshRenderer& r);
    static void Register(RenderContributor& c);
    static void Unregister(RenderContributor& c);

private:
    struct PainterEntry {
        int id;
        int order;
        bool overlay;
        Painter painter;
    };
    void Collect();
    void Paint();
    void NotifyCulled();

    std::unique_ptr<Renderer> _renderer;
    Window* _window;
    RenderSettings _settings;
    RenderFrame _frame;
    std::vector<PainterEntry> _painters;
    int _nextPainterId = 0;
    std::vector<Ref<MeshRenderer>> _visibilityChanges;  // scratch of NotifyCulled
    std::string _screenshotPath;
    bool _lastScreenshotOk = false;
};

}  // namespace engine
