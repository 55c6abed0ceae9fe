/*
 * Turns pixel rectangles into triangles grouped into draw runs. The public methods that add quads
 * all funnel into Add, which extends the last command or opens a new one and then appends six
 * vertices. The scissor is batch state copied into a command as it opens, so a change affects
 * later quads only. Just the last run is considered for joining, which keeps the drawing order.
 */
#include "engine/render/UiBatch.h"

#include <algorithm>

namespace engine {

void UiBatch::Clear() {
    _vertices.clear();
    _commands.clear();
    // Drops a scissor still set from the previous use, so it does not clip the next quads.
    _scissor = false;
}

void UiBatch::SetScissor(const ScreenRect& rect) {
    _scissor = true;
    _scissorRect = rect;
}

void UiBatch::ClearScissor() { _scissor = false; }

void UiBatch::AddQuad(const ScreenRect& rect, const Color& color, float cornerRadius) {
    Add(rect, ScreenRect{0.0f, 0.0f, 1.0f, 1.0f}, color, cornerRadius, Mode::Solid, nullptr, nullptr);
}

void UiBatch::AddTexturedQuad(const ScreenRect& rect, const Texture2D& texture, const ScreenRect& uv,
                              const Color& tint, float cornerRadius) {
    Add(rect, uv, tint, cornerRadius, Mode::Textured, &texture, nullptr);
}

void UiBatch::AddGlyph(const ScreenRect& rect, const Texture2D& atlas, const ScreenRect& uv,
                       const Color& color) {
    Add(rect, uv, color, 0.0f, Mode::AlphaMask, &atlas, nullptr);
}

void UiBatch::AddMaterialQuad(const ScreenRect& rect, const Material& material, const Color& tint) {
    Add(rect, ScreenRect{0.0f, 0.0f, 1.0f, 1.0f}, tint, 0.0f, Mode::Textured, nullptr, &material);
}

void UiBatch::Add(const ScreenRect& rect, const ScreenRect& uv, const Color& color, float radius, Mode mode,
                  const Texture2D* texture, const Material* material) {
    if (rect.width <= 0.0f || rect.height <= 0.0f || _vertices.size() + 6 > kMaxVertices) return;
    // A quad joins the previous run when the run's state fits it; solid quads ignore the
    // texture, so they fit any run and let text and panels share draw calls.
    Command* run = _commands.empty() ? nullptr : &_commands.back();
    // Scissor rectangles count only while clipping is on. A solid quad, a glyph from atlas A and
    // another solid share one run; a quad with texture B then starts the next.
    const bool fits = run && run->material == material && run->scissor == _scissor &&
                      (!_scissor || run->scissorRect == _scissorRect) &&
                      (!texture || !run->texture || run->texture == texture);
    if (!fits) {
        Command& c = _commands.emplace_back();
        c.firstVertex = static_cast<uint32_t>(_vertices.size());
        c.material = material;
        c.scissor = _scissor;
        c.scissorRect = _scissorRect;
        run = &c;
    }
    // A run opened by solid quads has no texture yet and takes that of the first textured quad to
    // join.
    if (texture) run->texture = texture;

    const Vector2 half{rect.width * 0.5f, rect.height * 0.5f};
    const Vector2 centre{rect.x + half.x, rect.y + half.y};
    // The radius is held to half the shorter side: 30 on a 100 by 20 quad becomes 10.
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    // The mode travels with each vertex, which is what lets solid and textured quads share a draw
    // call.
    const float m = static_cast<float>(mode);
    const Vector2 corners[4] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        const Vector2 local = corners[i] * half;
        // Maps a corner from -1..1 to 0..1, to pick the matching corner of uv.
        const Vector2 t = (corners[i] + 1.0f) * 0.5f;
        quad[i] =
            Vertex{centre + local, {uv.x + t.x * uv.width, uv.y + t.y * uv.height}, color, local, half, r, m};
    }
    // Two triangles sharing the diagonal from bottom left to top right, written out in full as
    // there are no indices.
    for (int i : {0, 1, 2, 0, 2, 3}) _vertices.push_back(quad[i]);
    run->vertexCount += 6;
}

}  // namespace engine
