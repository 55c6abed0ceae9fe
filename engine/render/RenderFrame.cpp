/*
 * Empties the frame's lists and appends strips and particles as index ranges into shared arrays,
 * so a recorded range stays valid when its array reallocates.
 */
#include "engine/render/RenderFrame.h"

namespace engine {

void RenderFrame::Clear() {
    lights.clear();
    items.clear();
    stripPoints.clear();
    strips.clear();
    particles.clear();
    particleBatches.clear();
    ui.Clear();
    overlay.Clear();
}

void RenderFrame::AddStrip(std::span<const StripPoint> points, const Material* material, bool loop) {
    if (points.size() < 2) return;
    // The range is recorded before the points are appended, so firstPoint is the old size: with 10
    // points stored, a 4-point strip gets {10, 4}.
    strips.push_back(
        {static_cast<uint32_t>(stripPoints.size()), static_cast<uint32_t>(points.size()), material, loop});
    stripPoints.insert(stripPoints.end(), points.begin(), points.end());
}

void RenderFrame::AddParticles(std::span<const ParticleInstance> instances, const Material* material) {
    if (instances.empty()) return;
    particleBatches.push_back(
        {static_cast<uint32_t>(particles.size()), static_cast<uint32_t>(instances.size()), material});
    particles.insert(particles.end(), instances.begin(), instances.end());
}

}  // namespace engine
