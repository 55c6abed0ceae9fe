/*
 * Counts what a frame would cost without drawing it. Prepare runs first, then each draw list entry
 * is looked up by its index in the frame array that its kind selects, and its triangles and draw
 * calls are added to the stats.
 */
#include "engine/render/NullRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

namespace engine {

void NullRenderer::Render(const RenderFrame& frame) {
    Prepare(frame);
    for (const DrawList::Entry& e : _drawList.Entries()) {
        switch (e.kind) {
            case DrawList::Kind::Mesh: {
                const DrawItem& item = frame.items[e.index];
                if (item.submesh >= 0) {
                    // This break leaves the switch, so an item naming a submesh the mesh doesn't
                    // have counts nothing.
                    if (item.submesh >= item.mesh->SubMeshCount()) break;
                    _stats.triangles +=
                        item.mesh->SubMeshes()[static_cast<size_t>(item.submesh)].indexCount / 3;
                    ++_stats.drawCalls;
                } else {
                    // A negative submesh means the whole mesh, at one draw call per submesh.
                    for (const Mesh::SubMesh& s : item.mesh->SubMeshes()) {
                        _stats.triangles += s.indexCount / 3;
                        ++_stats.drawCalls;
                    }
                }
                break;
            }
            case DrawList::Kind::Strip: {
                const LineStrip& strip = frame.strips[e.index];
                // Each segment is two triangles, and a loop has one more segment to close it: 5
                // points give 8 triangles open, 10 looped.
                _stats.triangles += 2 * (strip.pointCount - (strip.loop ? 0 : 1));
                ++_stats.drawCalls;
                break;
            }
            case DrawList::Kind::Particles:
                _stats.triangles += 2 * frame.particleBatches[e.index].count;
                ++_stats.drawCalls;
                break;
        }
    }
    // UI and overlay commands add one draw call each and no triangles.
    _stats.drawCalls += static_cast<uint32_t>(frame.ui.Commands().size() + frame.overlay.Commands().size());
}

bool NullRenderer::CaptureFrame(Image&) {
    Log::Error("No frame to capture: the null renderer draws nothing");
    return false;
}

}  // namespace engine
