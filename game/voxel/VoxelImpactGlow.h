#pragma once

// The fading red glow a chunk shows around recent impacts: 25 slots of position, strength and
// radius, painted into the red channel of the chunk's vertex colours. Owned by a VoxelChunk.

#include <array>
#include <span>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace game {

class VoxelImpactGlow {
public:
    static constexpr int kSlots = 25;
    // Red never exceeds this after painting (the shader turns it into emission).
    static constexpr float kMaxGlow = 3.0f;

    // Records an impact: a slot closer than 1 unit to pos takes the new amount (not clamped) and
    // radius in place; otherwise the first weakest slot moves to pos with the amount clamped to 0..4.
    void Impact(const engine::Vector3& pos, float brushSize, float amplitude);
    // Lowers every glowing slot, last to first, to Clamp(amount - step, 0, 1). True when any
    // slot was glowing.
    bool Decay(float step);
    // Colour of each vertex: (0, 0, blue, 1) plus, for every slot with a non-negative amount that
    // reaches the vertex and while the vertex is warm (blue above 0), (amount * (1 - d / radius), 0,
    // 0, 1); red is capped at kMaxGlow (alpha then back to 1). colours holds one entry per vertex.
    void Paint(std::span<const engine::Vector3> vertices, std::span<engine::Color> colours) const;

    std::array<engine::Vector3, kSlots> _impactPos{};
    std::array<float, kSlots> _impactAmount{};
    std::array<float, kSlots> _impactDistance{};
};

}  // namespace game
