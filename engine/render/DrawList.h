#pragma once

// The CPU half of drawing a frame, shared by every backend: culls the frame's draw items against
// the camera (layer mask and frustum), then puts what remains, with the strips and particle
// batches, in draw order. Queues draw in ascending order; inside an opaque queue items group by
// shader and material and go front to back; inside a transparent queue everything goes back to
// front. Keeps its capacity between frames.

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class RenderFrame;

class DrawList {
public:
    enum class Kind : uint8_t { Mesh, Strip, Particles };

    struct Entry {
        Kind kind;
        uint32_t index;  // into the frame's items, strips or particleBatches
    };

    void Build(const RenderFrame& frame);

    std::span<const Entry> Entries() const { return _entries; }
    // Tags of the items that the last Build() culled.
    std::span<const uint64_t> CulledTags() const { return _culledTags; }
    uint32_t VisibleItemCount() const { return _visibleItems; }

private:
    struct Keyed {
        uint64_t key;
        uint32_t order;  // keeps equal keys in submission order
        Entry entry;
    };

    std::vector<Keyed> _keyed;
    std::vector<Entry> _entries;
    std::vector<uint64_t> _culledTags;
    uint32_t _visibleItems = 0;
};

}  // namespace engine
