/*
 * Draws a rectangle as a single quad, cut down to the fill amount first. Paint trims the screen
 * rectangle and the uv rectangle by the same share, then uses the material, the texture or plain
 * colour, in that order of preference. A fully transparent image adds nothing to the batch.
 */
#include "engine/ui/UIImage.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

void UIImage::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void UIImage::Paint(UiBatch& batch, const RectTransform& rect, const UIPaintContext& context) {
    ScreenRect r = rect.GetScreenRect();
    ScreenRect uv = _uvRect;
    if (_fillMethod == FillMethod::Horizontal) {
        const float shown = r.width * _fillAmount;
        const float shownUv = uv.width * _fillAmount;
        if (_fillOrigin == FillOrigin::Right) {
            // With width 200 and amount 0.25, x moves by 150 and 50 remain; a uv range of 0..1
            // becomes 0.75..1, so the texture is cropped and not squeezed.
            r.x += r.width - shown;
            uv.x += uv.width - shownUv;
        }
        r.width = shown;
        uv.width = shownUv;
    } else if (_fillMethod == FillMethod::Vertical) {
        const float shown = r.height * _fillAmount;
        const float shownUv = uv.height * _fillAmount;
        if (_fillOrigin == FillOrigin::Top) {
            r.y += r.height - shown;
            uv.y += uv.height - shownUv;
        }
        r.height = shown;
        uv.height = shownUv;
    }

    const Color color = DrawColor(context.alpha);
    if (color.a <= 0.0f) return;
    const Vector2 scale = rect.PixelScale();
    // One radius serves both axes, so uneven scaling takes the smaller factor; abs keeps mirroring
    // from turning it negative.
    const float radius = _cornerRadius * std::min(std::abs(scale.x), std::abs(scale.y));
    if (_material)
        batch.AddMaterialQuad(r, *_material, color);
    else if (_texture)
        batch.AddTexturedQuad(r, *_texture, uv, color, radius);
    else
        batch.AddQuad(r, color, radius);
}

}  // namespace engine
