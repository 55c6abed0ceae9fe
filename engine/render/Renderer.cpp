/*
 * Builds the draw list first, then starts fresh stats from its visible and culled counts.
 */
#include "engine/render/Renderer.h"

namespace engine {

void Renderer::Prepare(const RenderFrame& frame) {
    _drawList.Build(frame);
    _stats = RenderStats{};
    _stats.visibleItems = _drawList.VisibleItemCount();
    _stats.culledItems = static_cast<uint32_t>(_drawList.CulledTags().size());
}

}  // namespace engine
