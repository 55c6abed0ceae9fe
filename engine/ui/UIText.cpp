#include "engine/ui/UIText.h"

#include <cmath>

#include "engine/render/UiBatch.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITextResources.h"

namespace engine {

UIText::UIText() {
    // Labels seldom take the pointer; the button behind them does.
    SetRaycastTarget(false);
}

void UIText::Prepare(UITextResources& text, const RectTransform& rect) {
    const Vector2 pixelScale = rect.PixelScale();
    const float scale = std::abs(pixelScale.y);
    _pixelStyle = _style;
    _pixelStyle.fontSize = _style.fontSize * scale;
    _pixelStyle.minSize = _style.minSize * scale;
    _pixelStyle.maxSize = _style.maxSize * scale;
    // The graphic's colour is applied at paint time, so a colour change never lays out again.
    _pixelStyle.color = Color::White();
    const ScreenRect r = rect.GetScreenRect();
    _layout.Update(text.Shaper(), text.Atlas(), _text, _pixelStyle, Vector2(r.width, r.height));
}

void UIText::Paint(UiBatch& batch, const RectTransform& rect, const UIPaintContext& context) {
    if (!context.text) return;
    const Color tint = DrawColor(context.alpha);
    if (tint.a <= 0.0f) return;
    const ScreenRect r = rect.GetScreenRect();
    const float left = std::round(r.x);
    const float top = std::round(r.y + r.height);
    for (const GlyphQuad& q : _layout.Result().quads) {
        const Texture2D* page = context.text->PageTexture(q.page);
        if (!page) continue;
        // Quads run y down from the box's top; the batch runs y up. The atlas's first row is the
        // glyph's top, so v runs downwards on screen.
        const ScreenRect glyph{left + q.x0, top - q.y1, q.x1 - q.x0, q.y1 - q.y0};
        const ScreenRect uv{q.u0, q.v1, q.u1 - q.u0, q.v0 - q.v1};
        batch.AddGlyph(glyph, *page, uv, Color(q.color * tint));
    }
}

}  // namespace engine
