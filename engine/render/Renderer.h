#pragma once

// The renderer: draws one RenderFrame a frame.
//
// How a frame is submitted. Each frame, after late update, the components fill one RenderFrame:
//   frame.Clear();
//   frame.camera = ...;                     // pose, projection, pixel size of the window
//   frame.settings = ...;                   // render scale, HDR, post profile
//   frame.lights.push_back(...);            // directional and point lights
//   frame.items.push_back({&mesh, &material, &block, model, ...});   // one per mesh renderer
//   frame.AddStrip(points, &material);      // line and trail renderers
//   frame.AddParticles(instances, &material);
//   frame.ui.AddQuad(...); frame.overlay.AddQuad(...);
//   renderer.Render(frame);
// then read renderer.CulledTags() for visibility notices, capture if a screenshot is wanted, and
// present the window. Global shader properties are read at Render() time.
//
// Backends: NullRenderer (headless: culls, sorts and counts, draws nothing) and GlRenderer
// (OpenGL 3.3 core / OpenGL ES 3.0, engine/render/gl/GlRenderer.h).

#include <cstdint>
#include <span>

#include "engine/math/Vector.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/RenderFrame.h"

namespace engine {

// What the last Render() did. Upload figures are zero for the null backend.
struct RenderStats {
    uint32_t drawCalls = 0;
    uint64_t triangles = 0;
    uint32_t visibleItems = 0;
    uint32_t culledItems = 0;
    uint32_t streamUploads = 0;  // vertex and index streams sent to the GPU
    uint64_t uploadedBytes = 0;  // in those streams
};

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void Render(const RenderFrame& frame) = 0;

    // Reads back the last rendered frame, as shown (after post-processing, UI and overlay), at the
    // output's size. Call after Render() and before the window presents. False (and an error
    // logged) when the backend has no image.
    [[nodiscard]] virtual bool CaptureFrame(Image& out) = 0;

    // Size in pixels of what the renderer draws into.
    virtual Vector2Int OutputSize() const = 0;

    const RenderStats& Stats() const { return _stats; }
    // Tags of the draw items culled in the last Render() (outside the frustum or on a layer the
    // camera does not draw).
    std::span<const uint64_t> CulledTags() const { return _drawList.CulledTags(); }

protected:
    // Culls and sorts the frame and resets the stats; every backend starts Render() with it.
    void Prepare(const RenderFrame& frame);

    DrawList _drawList;
    RenderStats _stats;
};

}  // namespace engine
