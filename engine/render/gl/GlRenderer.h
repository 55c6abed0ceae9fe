#pragma once

// The OpenGL backend: OpenGL 3.3 core, written within OpenGL ES 3.0 so that it also runs on an
// ES 3.0 context. Draws a RenderFrame into the window's context: sky, sorted scene items,
// ribbons and particles into an offscreen scene target at the render scale, then post-processing
// into the window, then the UI and the overlay at full size. Create it after the window (its
// context must be current) and destroy it before the window.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/RibbonBuilder.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlPostProcess.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlTextureCache.h"

namespace engine {

class Window;

class GlRenderer : public Renderer {
public:
    // Null, with errors logged, when the context is too old or the engine's shaders do not build.
    static std::unique_ptr<GlRenderer> Create(Window& window);
    ~GlRenderer() override;

    void Render(const RenderFrame& frame) override;
    [[nodiscard]] bool CaptureFrame(Image& out) override;
    Vector2Int OutputSize() const override;

    // Builds the shader's program now instead of at its first draw. False (error logged with the
    // shader's name and the GL log) if it does not compile.
    bool Warm(const Shader& shader);

private:
    struct DynamicBuffer {
        uint32_t vao = 0;
        uint32_t vbo = 0;
        size_t bytes = 0;
    };
    struct StripRange {
        int32_t first = 0;
        int32_t count = 0;
    };
    struct CachedState {
        bool valid = false;
        RenderState state;
    };

    explicit GlRenderer(Window& window);
    bool Init();

    void ReleaseDeadResources();
    void FillFrameProperties(const RenderFrame& frame, Vector2Int targetSize);
    GlProgram* ProgramFor(const Shader& shader);
    // Makes material current (program, uniforms, render state). Null when it cannot draw.
    GlProgram* BindMaterial(const Material& material, const PropertyBlock* block);
    void ApplyProperties(GlProgram& program, const Material& material, const PropertyBlock* block);
    void BindTexture(const GlProgram::Uniform& uniform, const Texture* texture);
    void ApplyState(const RenderState& state);
    static void Upload(DynamicBuffer& buffer, const void* data, size_t bytes);

    void DrawSky(const RenderFrame& frame);
    void DrawItem(const struct DrawItem& item);
    void BuildStrips(const RenderFrame& frame);
    void DrawStrip(const RenderFrame& frame, uint32_t index);
    void DrawParticles(const RenderFrame& frame, uint32_t index);
    void DrawUi(const UiBatch& batch, Vector2Int outputSize);

    Window& _window;
    bool _gles = false;
    GlMeshCache _meshes;
    GlTextureCache _textures;
    GlPostProcess _post;
    std::unordered_map<uint64_t, std::unique_ptr<GlProgram>> _programs;
    std::shared_ptr<Material> _skyMaterial;
    std::shared_ptr<Material> _lineMaterial;
    std::shared_ptr<Material> _particleMaterial;
    std::shared_ptr<Material> _uiMaterial;
    DynamicBuffer _ribbonBuffer;
    DynamicBuffer _particleBuffer;
    DynamicBuffer _uiBuffer;
    uint32_t _emptyVao = 0;

    PropertyBlock _frameProperties;
    uint64_t _epoch = 1;  // bumped when the frame properties change; programs re-read them then
    GlProgram* _boundProgram = nullptr;
    const Material* _boundMaterial = nullptr;
    bool _boundBlock = false;
    CachedState _state;
    int _uiTextureId;

    std::vector<uint64_t> _released;
    std::vector<RibbonBuilder::Vertex> _ribbonVertices;
    std::vector<StripRange> _stripRanges;
};

}  // namespace engine
