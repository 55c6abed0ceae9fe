#pragma once

// The orders of the game's late per-frame handlers (Component::LateUpdateOrder), earliest first.
// A component that names no order runs at 0, before all of these.

#include <limits>

namespace game::UpdateOrder {

// Weapon parts that follow what their weapon did this frame: a beam's start follows the laser,
// the gauss gun's force-field push ends after its frames.
inline constexpr int kWeaponFollow = 900000;
// Per-frame counters start again for the next frame (the sound limit, the blast-effect clones),
// after everything that counts during the frame.
inline constexpr int kFrameReset = 1000000;
// The terrain rebuild, last of all: damage from every other handler lands in this frame's meshes.
inline constexpr int kTerrainRebuild = std::numeric_limits<int>::max();

}  // namespace game::UpdateOrder
