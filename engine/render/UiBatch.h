#pragma once

// Screen-space 2D drawing for the UI and the overlay: quads in pixels (origin bottom left, y up)
// with a colour, an optional texture, a rounded-corner radius and a scissor rectangle. Quads draw
// in the order they are added, with alpha blending and no depth. The batch keeps its capacity
// across Clear(), so a steady UI does not allocate per frame.
//
// Textures and materials are referenced, not owned: they must live until the frame is rendered.
// A material quad draws with the material's shader, which must read the UI vertex layout
// (see shaders/Ui.glsl).

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

class Material;
class Texture2D;

struct ScreenRect {
    float x = 0.0f;  // left edge in pixels
    float y = 0.0f;  // bottom edge in pixels
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const ScreenRect&) const = default;
};

class UiBatch {
public:
    // How the fragment shader uses the texture.
    enum class Mode : uint8_t { Solid = 0, Textured = 1, AlphaMask = 2 };

    struct Vertex {
        Vector2 position;  // pixels
        Vector2 uv;
        Color color;
        Vector2 local;     // pixels from the quad's centre
        Vector2 halfSize;  // the quad's half size in pixels
        float radius;      // corner radius in pixels
        float mode;        // a Mode as float
    };

    // A run of quads drawn with one draw call.
    struct Command {
        uint32_t firstVertex = 0;
        uint32_t vertexCount = 0;
        const Texture2D* texture = nullptr;
        const Material* material = nullptr;
        bool scissor = false;
        ScreenRect scissorRect;
    };

    // The most vertices a batch holds (131072 quads, 44 MB): quads past it are dropped, so a runaway
    // text cannot drive the upload past what the GPU buffer and the draw calls' int counts take.
    static constexpr size_t kMaxVertices = 6 << 17;

    void Clear();

    // Later quads are clipped to rect until ClearScissor().
    void SetScissor(const ScreenRect& rect);
    void ClearScissor();

    void AddQuad(const ScreenRect& rect, const Color& color, float cornerRadius = 0.0f);
    // uv: the texture's part shown, in 0..1 with the origin at the bottom left.
    void AddTexturedQuad(const ScreenRect& rect, const Texture2D& texture, const ScreenRect& uv,
                         const Color& tint = Color::White(), float cornerRadius = 0.0f);
    // A glyph from an R8 atlas: the atlas gives the coverage, color the colour.
    void AddGlyph(const ScreenRect& rect, const Texture2D& atlas, const ScreenRect& uv, const Color& color);
    void AddMaterialQuad(const ScreenRect& rect, const Material& material,
                         const Color& tint = Color::White());

    std::span<const Vertex> Vertices() const { return _vertices; }
    std::span<const Command> Commands() const { return _commands; }
    bool Empty() const { return _vertices.empty(); }

private:
    void Add(const ScreenRect& rect, const ScreenRect& uv, const Color& color, float radius, Mode mode,
             const Texture2D* texture, const Material* material);

    std::vector<Vertex> _vertices;
    std::vector<Command> _commands;
    bool _scissor = false;
    ScreenRect _scissorRect;
};

}  // namespace engine
