#pragma once

// How a material's draws blend and use depth, and where they sit in the draw order.

#include <cstdint>

namespace engine {

enum class BlendMode : uint8_t {
    Opaque,
    AlphaBlend,  // src * a + dst * (1 - a)
    Additive,    // src * a + dst
};

enum class CullMode : uint8_t { Back, Front, Off };
enum class DepthTest : uint8_t { LessEqual, Less, Always };

// Draw order: lower queues draw first. Queues above AlphaTest draw back to front.
namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
inline constexpr bool IsTransparent(int queue) { return queue > AlphaTest; }
}  // namespace RenderQueue

struct RenderState {
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    DepthTest depthTest = DepthTest::LessEqual;
    bool depthWrite = true;
    int queue = RenderQueue::Geometry;

    // The usual state of a blend mode: opaque writes depth in the geometry queue, the others
    // do not and draw in the transparent queue.
    static RenderState ForBlend(BlendMode blend);
};

inline RenderState RenderState::ForBlend(BlendMode blend) {
    RenderState s;
    s.blend = blend;
    if (blend != BlendMode::Opaque) {
        s.depthWrite = false;
        s.queue = RenderQueue::Transparent;
    }
    return s;
}

}  // namespace engine
