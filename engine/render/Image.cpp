/*
 * Stores pixels as one tightly packed byte array, which Pixel, SetPixel and WritePng address by
 * the same row layout.
 */
#include "engine/render/Image.h"

#include <cassert>
#include <cstring>

#include <stb/stb_image_write.h>

#include "engine/core/Log.h"

namespace engine {

Image::Image(int width, int height) { Resize(width, height); }

void Image::Resize(int width, int height) {
    assert(width >= 0 && height >= 0);
    _width = width;
    _height = height;
    // Widening before the multiplication avoids int overflow. Old bytes keep their offsets, not
    // their coordinates, so a new width scrambles the existing picture.
    _pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
}

Rgba8 Image::Pixel(int x, int y) const {
    assert(x >= 0 && x < _width && y >= 0 && y < _height);
    // In an image 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p =
        &_pixels[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, Rgba8 color) {
    assert(x >= 0 && x < _width && y >= 0 && y < _height);
    uint8_t* p =
        &_pixels[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4];
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

bool Image::WritePng(const std::string& path) const {
    if (Empty()) {
        Log::Error("PNG not written, the image is empty: " + path);
        return false;
    }
    // PNG rows run top to bottom: write from the last row with a negative stride.
    const int stride = _width * 4;
    // Needs the empty check above, since a height of zero would wrap. A 4 x 3 image has stride 16
    // and its top row at byte 32.
    const uint8_t* lastRow = _pixels.data() + static_cast<size_t>(_height - 1) * static_cast<size_t>(stride);
    // This is a global of stb, so it also applies to later PNG writes elsewhere.
    stbi_write_png_compression_level = 1;
    if (stbi_write_png(path.c_str(), _width, _height, 4, lastRow, -stride) == 0) {
        Log::Error("PNG could not be written: " + path);
        return false;
    }
    return true;
}

}  // namespace engine
