#pragma once

// An RGBA8 picture on the CPU: a captured frame or a test's reference. Rows run bottom to top
// (screen coordinates), so Pixel(x, y) matches CameraProjection::WorldToScreenPoint.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

class Image {
public:
    Image() = default;
    Image(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Empty() const { return _pixels.empty(); }
    Rgba8 Pixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba8 color);
    // width * height * 4 bytes, bottom row first.
    uint8_t* Data() { return _pixels.data(); }
    const uint8_t* Data() const { return _pixels.data(); }
    void Resize(int width, int height);

    // Writes a PNG (fast compression). Returns false and logs an error when the file cannot be
    // written.
    [[nodiscard]] bool WritePng(const std::string& path) const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
};

}  // namespace engine
