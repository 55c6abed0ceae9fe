#pragma once

// Pixels on the CPU that a backend mirrors on the GPU: the base of Texture2D and Texture3D. Edits
// change only the CPU copy; Apply() publishes them (the backend re-uploads on the next frame that
// uses the texture). Rows run bottom to top, as screen coordinates do.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/RenderResource.h"

namespace engine {

enum class TextureFormat : uint8_t {
    RGBA8,      // 4 bytes a pixel
    R8,         // 1 byte a pixel (glyph atlases, masks); shaders read it in .r
    RGBAFloat,  // 4 floats a pixel, stored on the GPU as half floats (filterable on GLES 3.0)
};

enum class TextureDimension : uint8_t { Tex2D, Tex3D };
enum class FilterMode : uint8_t { Point, Bilinear };
enum class WrapMode : uint8_t { Clamp, Repeat };

class Texture : public RenderResource {
public:
    TextureDimension Dimension() const { return _dimension; }
    TextureFormat Format() const { return _format; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    int Depth() const { return _depth; }
    static size_t BytesPerPixel(TextureFormat format);

    FilterMode Filter() const { return _filter; }
    void SetFilter(FilterMode filter);
    WrapMode Wrap() const { return _wrap; }
    void SetWrap(WrapMode wrap);
    bool HasMipmaps() const { return _mipmaps; }

    // The whole CPU copy, _width * _height * _depth pixels of BytesPerPixel bytes.
    std::span<const std::byte> Data() const { return _data; }
    // Replaces the pixels; bytes.size() must match the texture's size.
    void SetData(std::span<const std::byte> bytes);

    // Publishes the CPU copy to the backend.
    void Apply() { _version = NextVersion(); }
    uint64_t Version() const { return _version; }
    // Changes with the filter and wrap settings.
    uint64_t SamplerVersion() const { return _samplerVersion; }

protected:
    Texture(TextureDimension dimension, int width, int height, int depth, TextureFormat format, bool mipmaps);

    size_t PixelOffset(int x, int y, int z) const;
    void StorePixel(size_t offset, const Color& color);
    Color LoadPixel(size_t offset) const;

private:
    TextureDimension _dimension;
    TextureFormat _format;
    int _width;
    int _height;
    int _depth;
    bool _mipmaps;
    FilterMode _filter = FilterMode::Bilinear;
    WrapMode _wrap = WrapMode::Clamp;
    std::vector<std::byte> _data;
    uint64_t _version;
    uint64_t _samplerVersion;
};

}  // namespace engine
