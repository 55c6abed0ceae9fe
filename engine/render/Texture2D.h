#pragma once

// A 2D texture: sprites, glyph atlases (R8), look-up images. See Texture for the edit/Apply rule.

#include "engine/render/Texture.h"

namespace engine {

class Texture2D : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA8, bool mipmaps = false)
        : Texture(TextureDimension::Tex2D, width, height, 1, format, mipmaps) {}

    void SetPixel(int x, int y, const Color& color) { StorePixel(PixelOffset(x, y, 0), color); }
    Color GetPixel(int x, int y) const { return LoadPixel(PixelOffset(x, y, 0)); }
};

}  // namespace engine
