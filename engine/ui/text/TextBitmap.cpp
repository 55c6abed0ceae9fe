/*
 * Copies glyph coverage from the atlas pages into a zeroed image, quad by quad, blending each
 * glyph over what is already there. The layout gives positions and colour and the atlas gives the
 * texels, so the atlas must not have been cleared since the layout was made. Each quad is clipped
 * to the image before its pixels are touched.
 */
#include "engine/ui/text/TextBitmap.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

uint8_t ToByte(float value) {
    // Clamping comes before the conversion, so a sum a hair past 1 gives 255 instead of wrapping
    // round.
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

TextBitmap RasterizeToBitmap(const TextLayoutResult& layout, const GlyphAtlas& atlas,
                             TextBitmapFormat format) {
    TextBitmap bitmap;
    bitmap.width = static_cast<int>(std::ceil(layout.box.x > 0.0f ? layout.box.x : layout.size.x));
    bitmap.height = static_cast<int>(std::ceil(layout.box.y > 0.0f ? layout.box.y : layout.size.y));
    bitmap.channels = format == TextBitmapFormat::Grey ? 1 : 4;
    bitmap.pixels.assign(static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height) *
                             static_cast<size_t>(bitmap.channels),
                         0);
    int pageSize = atlas.PageSize();
    for (const GlyphQuad& quad : layout.quads) {
        // Quads are whole pixels and exactly as large as their bitmaps, so drawing is a copy with blending.
        int x0 = static_cast<int>(quad.x0);
        int y0 = static_cast<int>(quad.y0);
        // Undoes the division by the page size; plain truncation could turn a tiny float error
        // into the texel before.
        int u0 = static_cast<int>(std::lround(quad.u0 * static_cast<float>(pageSize)));
        int v0 = static_cast<int>(std::lround(quad.v0 * static_cast<float>(pageSize)));
        int width = static_cast<int>(quad.x1 - quad.x0);
        int height = static_cast<int>(quad.y1 - quad.y0);
        const uint8_t* page = atlas.PagePixels(quad.page);
        // Starting at -y0 skips rows above the image: with y0 = -3, glyph row 3 lands on image row
        // 0.
        for (int row = std::max(0, -y0); row < height && y0 + row < bitmap.height; ++row) {
            const uint8_t* source = page + static_cast<size_t>(v0 + row) * static_cast<size_t>(pageSize);
            for (int col = std::max(0, -x0); col < width && x0 + col < bitmap.width; ++col) {
                float alpha = static_cast<float>(source[u0 + col]) / 255.0f * quad.color.a;
                // This also keeps outAlpha above zero for the division below.
                if (alpha <= 0.0f) continue;
                size_t index = (static_cast<size_t>(y0 + row) * static_cast<size_t>(bitmap.width) +
                                static_cast<size_t>(x0 + col)) *
                               static_cast<size_t>(bitmap.channels);
                uint8_t* target = bitmap.pixels.data() + index;
                if (bitmap.channels == 1) {
                    float below = static_cast<float>(target[0]) / 255.0f;
                    target[0] = ToByte(alpha + below * (1.0f - alpha));
                    continue;
                }
                // Straight-alpha "over".
                float belowAlpha = static_cast<float>(target[3]) / 255.0f;
                float outAlpha = alpha + belowAlpha * (1.0f - alpha);
                for (int c = 0; c < 3; ++c) {
                    float below = static_cast<float>(target[c]) / 255.0f;
                    // Dividing by outAlpha keeps the colour unmultiplied: over a transparent pixel
                    // the glyph's colour comes out unchanged, and only the alpha channel carries
                    // the coverage.
                    float mixed = (quad.color[c] * alpha + below * belowAlpha * (1.0f - alpha)) / outAlpha;
                    target[c] = ToByte(mixed);
                }
                target[3] = ToByte(outAlpha);
            }
        }
    }
    return bitmap;
}

}  // namespace engine
