#pragma once

// The scene's render target and what turns it into the window's image: the scene draws into an
// offscreen target at the render scale (half-float colour when HDR is on), then Resolve() draws
// it over the window at full size, through bloom and tone mapping in the high profile or a plain
// bilinear upscale in the low one. Owned by the GL renderer; needs its context current.

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {

struct RenderSettings;

class GlPostProcess {
public:
    GlPostProcess() = default;
    ~GlPostProcess();
    GlPostProcess(const GlPostProcess&) = delete;
    GlPostProcess& operator=(const GlPostProcess&) = delete;

    // Builds the post programs; false (errors logged) if one fails.
    bool Init(bool gles);

    // Fits the scene target to sceneSize and format and binds it with a full viewport.
    void BeginScene(Vector2Int sceneSize, bool hdr);
    // Draws the scene image into the default framebuffer (outputSize pixels) and leaves that bound.
    void Resolve(const RenderSettings& settings, Vector2Int outputSize);

    // Whether the scene target really is half float (GLES devices may lack float targets).
    bool SceneIsHdr() const { return _scene.hdr; }

private:
    struct Target {
        uint32_t fbo = 0;
        uint32_t color = 0;
        uint32_t depth = 0;
        Vector2Int size{0, 0};
        bool hdr = false;
    };

    // Makes or remakes target; falls back to 8-bit colour when half float is not renderable.
    void Fit(Target& target, Vector2Int size, bool hdr, bool withDepth);
    static void Free(Target& target);
    void DrawFullScreen();
    void Bloom(const RenderSettings& settings);

    GlProgram _blit;
    GlProgram _prefilter;
    GlProgram _downsample;
    GlProgram _upsample;
    GlProgram _toneMap;
    uint32_t _emptyVao = 0;
    bool _halfFloatWorks = true;
    Target _scene;
    std::vector<Target> _bloom;
};

}  // namespace engine
