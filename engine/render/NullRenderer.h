#pragma once

// The headless backend: does the CPU work of a frame (culling, sorting, counting draw calls and
// triangles as the GL backend would) and draws nothing.

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    explicit NullRenderer(Vector2Int outputSize = {1280, 720}) : _outputSize(outputSize) {}

    void Render(const RenderFrame& frame) override;
    // There is no image: always false.
    [[nodiscard]] bool CaptureFrame(Image& out) override;
    Vector2Int OutputSize() const override { return _outputSize; }
    void SetOutputSize(Vector2Int size) { _outputSize = size; }

private:
    Vector2Int _outputSize;
};

}  // namespace engine
