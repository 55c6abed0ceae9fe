#pragma once

// A volume texture (a gas giant's impact volume). See Texture for the edit/Apply rule.

#include "engine/render/Texture.h"

namespace engine {

class Texture3D : public Texture {
public:
    Texture3D(int width, int height, int depth, TextureFormat format = TextureFormat::RGBA8)
        : Texture(TextureDimension::Tex3D, width, height, depth, format, false) {}

    void SetPixel(int x, int y, int z, const Color& color) { StorePixel(PixelOffset(x, y, z), color); }
    Color GetPixel(int x, int y, int z) const { return LoadPixel(PixelOffset(x, y, z)); }
};

}  // namespace engine
