#pragma once

// A CPU image of laid-out text, for tests, tools and screenshots without a renderer.

#include <cstdint>
#include <vector>

#include "engine/ui/text/GlyphAtlas.h"
#include "engine/ui/text/TextLayout.h"

namespace engine {

enum class TextBitmapFormat : uint8_t {
    Grey,  // one byte per pixel: coverage times the colour's alpha
    Rgba,  // four bytes per pixel, straight alpha, glyphs composited over transparent black
};

struct TextBitmap {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<uint8_t> pixels;  // row-major, width * channels bytes per row

    const uint8_t* Pixel(int x, int y) const {
        return pixels.data() +
               (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
                   static_cast<size_t>(channels);
    }
};

// Draws the quads of `layout` with the atlas that made them. The bitmap covers the layout's box, or its
// measured size along an unbounded dimension; quads outside it are clipped.
TextBitmap RasterizeToBitmap(const TextLayoutResult& layout, const GlyphAtlas& atlas,
                             TextBitmapFormat format = TextBitmapFormat::Rgba);

}  // namespace engine
