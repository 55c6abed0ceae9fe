/*
 * Keeps a texture's pixels as one byte array and converts between Color and the stored format.
 * Pixel access goes in two steps: PixelOffset checks the coordinates and gives a byte offset, then
 * StorePixel or LoadPixel encodes or decodes there. Pixel writes leave _version alone until Apply,
 * whereas filter and wrap changes renew _samplerVersion at once.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
std::byte ToByte(float v) {
    // Clamps first so that the cast cannot wrap, then rounds to nearest: 0.5 becomes 127.5 and is
    // stored as 128, which reads back as about 0.502.
    return static_cast<std::byte>(static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)));
}
float FromByte(std::byte b) { return static_cast<float>(std::to_integer<uint8_t>(b)) / 255.0f; }
}  // namespace

Texture::Texture(TextureDimension dimension, int width, int height, int depth, TextureFormat format,
                 bool mipmaps)
    : _dimension(dimension),
      _format(format),
      _width(width),
      _height(height),
      _depth(depth),
      _mipmaps(mipmaps),
      _version(NextVersion()),
      _samplerVersion(NextVersion()) {
    assert(width > 0 && height > 0 && depth > 0);
    // Each factor is widened before multiplying, so a large volume does not overflow int. The new
    // bytes are zero.
    _data.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(depth) *
                 BytesPerPixel(format));
}

size_t Texture::BytesPerPixel(TextureFormat format) {
    switch (format) {
        case TextureFormat::RGBA8:
            return 4;
        case TextureFormat::R8:
            return 1;
        case TextureFormat::RGBAFloat:
            return 16;
    }
    return 4;
}

void Texture::SetFilter(FilterMode filter) {
    _filter = filter;
    _samplerVersion = NextVersion();
}

void Texture::SetWrap(WrapMode wrap) {
    _wrap = wrap;
    _samplerVersion = NextVersion();
}

void Texture::SetData(std::span<const std::byte> bytes) {
    assert(bytes.size() == _data.size());
    std::copy(bytes.begin(), bytes.end(), _data.begin());
}

size_t Texture::PixelOffset(int x, int y, int z) const {
    assert(x >= 0 && x < _width && y >= 0 && y < _height && z >= 0 && z < _depth);
    // x runs fastest, then y, then z. In a 4 by 3 RGBA8 volume, pixel (1, 2, 1) has index (1 * 3 +
    // 2) * 4 + 1 = 21 and offset 84.
    const size_t index = (static_cast<size_t>(z) * static_cast<size_t>(_height) + static_cast<size_t>(y)) *
                             static_cast<size_t>(_width) +
                         static_cast<size_t>(x);
    return index * BytesPerPixel(_format);
}

void Texture::StorePixel(size_t offset, const Color& color) {
    std::byte* p = _data.data() + offset;
    switch (_format) {
        case TextureFormat::RGBA8:
            for (int c = 0; c < 4; ++c) p[c] = ToByte(color[c]);
            break;
        case TextureFormat::R8:
            p[0] = ToByte(color.r);
            break;
        case TextureFormat::RGBAFloat:
            // Floats are copied unclamped, so values outside 0..1 survive; this relies on Color
            // being four consecutive floats.
            std::memcpy(p, &color[0], 16);
            break;
    }
}

Color Texture::LoadPixel(size_t offset) const {
    const std::byte* p = _data.data() + offset;
    switch (_format) {
        case TextureFormat::RGBA8:
            return Color(FromByte(p[0]), FromByte(p[1]), FromByte(p[2]), FromByte(p[3]));
        case TextureFormat::R8:
            // Only red was stored, so green and blue read as 0 and alpha as 1, whatever colour was
            // set.
            return Color(FromByte(p[0]), 0.0f, 0.0f, 1.0f);
        case TextureFormat::RGBAFloat: {
            Color c;
            std::memcpy(&c[0], p, 16);
            return c;
        }
    }
    return Color::Clear();
}

}  // namespace engine
