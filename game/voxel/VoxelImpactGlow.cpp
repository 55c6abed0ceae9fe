/*
 * Keeps a small pool of impacts and turns them into red on vertex colours. Impact fills or reuses
 * a slot, Decay lowers the amounts, and Paint derives red afresh from the slots, taking only blue
 * from the colours it overwrites, so repeated painting does not build up red.
 */
#include "game/voxel/VoxelImpactGlow.h"

#include "engine/math/Mathf.h"

namespace game {

using namespace engine;

void VoxelImpactGlow::Impact(const Vector3& pos, float brushSize, float amplitude) {
    for (int i = 0; i < kSlots; ++i) {
        if (Distance(_impactPos[i], pos) < 1.0f) {
            _impactAmount[i] = amplitude;
            _impactDistance[i] = brushSize;
            return;
        }
    }
    int weakest = 0;
    for (int i = 1; i < kSlots; ++i) {
        if (_impactAmount[i] < _impactAmount[weakest]) weakest = i;
    }
    _impactPos[weakest] = pos;
    _impactAmount[weakest] = Mathf::Clamp(amplitude, 0.0f, 4.0f);
    _impactDistance[weakest] = brushSize;
}

bool VoxelImpactGlow::Decay(float step) {
    bool changed = false;
    for (int i = kSlots - 1; i >= 0; --i) {
        if (_impactAmount[i] > 0.0f) {
            _impactAmount[i] = Mathf::Clamp(_impactAmount[i] - step, 0.0f, 1.0f);
            // Also true on the call that brings the last amount to 0, so a caller that repaints on
            // true gets one final pass that removes the red.
            changed = true;
        }
    }
    return changed;
}

void VoxelImpactGlow::Paint(std::span<const Vector3> vertices, std::span<Color> colours) const {
    // Only slots that can reach a vertex matter; most chunks have none.
    int reaching[kSlots];
    int count = 0;
    for (int j = 0; j < kSlots; ++j) {
        // The radius is the divisor in the falloff below, so a slot with radius 0 has to be left
        // out here.
        if (_impactAmount[j] >= 0.0f && _impactDistance[j] > 0.0f) reaching[count++] = j;
    }
    for (size_t v = 0; v < vertices.size(); ++v) {
        Color c(0.0f, 0.0f, colours[v].b, 1.0f);
        for (int n = 0; n < count && c.b > 0.0f; ++n) {
            const int j = reaching[n];
            const float d = Distance(vertices[v], _impactPos[j]);
            if (_impactDistance[j] > d) {
                // Linear falloff: amount 2 and radius 4 add 1.5 at distance 1.
                c += Color(_impactAmount[j] * (1.0f - d / _impactDistance[j]), 0.0f, 0.0f, 1.0f);
            }
        }
        if (c.r > kMaxGlow) c = Color(kMaxGlow, c.g, c.b, 1.0f);
        colours[v] = c;
    }
}

}  // namespace game
