/*
 * Turns a frame into a sorted list of entries by packing queue, grouping and depth into one 64-bit
 * key, so that a plain integer comparison decides the draw order. Only mesh items are culled;
 * every strip and particle batch gets an entry. Entries hold indices into the frame, so they are
 * meaningful only with the frame that was passed to Build().
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderFrame.h"

namespace engine {

namespace {
// The queue fills the top 16 bits, so no lower field can outweigh it. Clamping stops a negative or
// oversized queue from wrapping round.
uint64_t QueueBits(int queue) { return static_cast<uint64_t>(std::clamp(queue, 0, 0xFFFF)) << 48; }

// Opaque: queue, shader, material, then depth front to back in 20 bits.
uint64_t OpaqueKey(int queue, uint64_t shaderId, uint64_t materialId, float depth01) {
    // 1048575 is the largest 20-bit value: a depth of 0.25 becomes 262143, and nearer items get
    // smaller keys.
    const auto depthBits = static_cast<uint64_t>(std::clamp(depth01, 0.0f, 1.0f) * 1048575.0f);
    // Bits 36 to 47 hold the shader and bits 20 to 35 the material. Masking lets ids share a
    // value, such as shaders 1 and 4097, which affects grouping only.
    return QueueBits(queue) | (shaderId & 0xFFF) << 36 | (materialId & 0xFFFF) << 20 | depthBits;
}

// Transparent: queue, then depth back to front. Non-negative floats order like their bits.
uint64_t TransparentKey(int queue, float depth) {
    const uint32_t bits = std::bit_cast<uint32_t>(std::max(depth, 0.0f));
    // Subtracting reverses the order: depth 1 (0x3F800000) gives 0xC07FFFFF and depth 2
    // (0x40000000) gives 0xBFFFFFFF, so the farther one sorts first.
    return QueueBits(queue) | static_cast<uint64_t>(0xFFFFFFFFu - bits) << 16;
}

bool InsideFrustum(const Bounds& box, const std::array<Vector4, 6>& planes) {
    for (const Vector4& p : planes) {
        const Vector3 n{p.x, p.y, p.z};
        // The box's reach along the normal. A box is rejected only when it lies wholly behind one
        // plane, so one just outside a frustum corner may still pass.
        const float radius = Dot(box.extents, glm::abs(n));
        if (Dot(n, box.center) + p.w + radius < 0.0f) return false;
    }
    return true;
}
}  // namespace

void DrawList::Build(const RenderFrame& frame) {
    _keyed.clear();
    _entries.clear();
    _culledTags.clear();
    _visibleItems = 0;

    const CameraProjection& camera = frame.camera;
    const std::array<Vector4, 6> planes = camera.FrustumPlanes();
    const Vector3 eye = camera.Position();
    const Vector3 forward = camera.Forward();
    const float far = camera.FarClip();
    uint32_t order = 0;

    for (uint32_t i = 0; i < frame.items.size(); ++i) {
        const DrawItem& item = frame.items[i];
        // Items with nothing to draw leave before culling, so their tags do not appear in
        // CulledTags().
        if (!item.mesh || !item.material || item.mesh->IndexCount() == 0) continue;
        const Bounds world = item.mesh->GetBounds().Transformed(item.model);
        // The range test comes first because shifting a 32-bit mask by 32 or more is undefined.
        const bool layerOn = item.layer < 32 && (frame.cullingMask >> item.layer & 1u) != 0;
        if (!layerOn || !InsideFrustum(world, planes)) {
            _culledTags.push_back(item.tag);
            continue;
        }
        ++_visibleItems;
        const RenderState& state = item.material->State();
        const float depth = Dot(world.center - eye, forward);
        uint64_t key = 0;
        if (RenderQueue::IsTransparent(state.queue)) {
            key = TransparentKey(state.queue, depth);
        } else {
            const Shader* shader = item.material->GetShader().get();
            key = OpaqueKey(state.queue, shader ? shader->ResourceId() : 0, item.material->ResourceId(),
                            depth / far);
        }
        _keyed.push_back({key, order++, {Kind::Mesh, i}});
    }

    for (uint32_t i = 0; i < frame.strips.size(); ++i) {
        const LineStrip& strip = frame.strips[i];
        Vector3 sum{0.0f, 0.0f, 0.0f};
        for (uint32_t p = 0; p < strip.pointCount; ++p)
            sum += frame.stripPoints[strip.firstPoint + p].position;
        // An empty strip divides by one and sorts as if it lay at the world origin.
        const Vector3 centre = sum / static_cast<float>(std::max(strip.pointCount, 1u));
        const int queue = strip.material ? strip.material->State().queue : RenderQueue::Transparent;
        // Strips and batches use the back-to-front key whatever their queue, so one placed in an
        // opaque queue is not grouped by material.
        _keyed.push_back({TransparentKey(queue, Dot(centre - eye, forward)), order++, {Kind::Strip, i}});
    }

    for (uint32_t i = 0; i < frame.particleBatches.size(); ++i) {
        const ParticleBatch& batch = frame.particleBatches[i];
        Vector3 sum{0.0f, 0.0f, 0.0f};
        for (uint32_t p = 0; p < batch.count; ++p) sum += frame.particles[batch.first + p].position;
        const Vector3 centre = sum / static_cast<float>(std::max(batch.count, 1u));
        const int queue = batch.material ? batch.material->State().queue : RenderQueue::Transparent;
        _keyed.push_back({TransparentKey(queue, Dot(centre - eye, forward)), order++, {Kind::Particles, i}});
    }

    std::sort(_keyed.begin(), _keyed.end(), [](const Keyed& a, const Keyed& b) {
        // std::sort is not stable, so order settles equal keys: meshes, then strips, then particle
        // batches, each in frame order.
        return a.key != b.key ? a.key < b.key : a.order < b.order;
    });
    for (const Keyed& k : _keyed) _entries.push_back(k.entry);
}

}  // namespace engine
