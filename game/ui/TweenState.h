#pragma once

// The phase of a panel's frame or contents animation. Both tweens name it CurrentState; the
// numbers are the stored ones.

#include <cstdint>

namespace game {

enum class TweenState : uint8_t { Expand = 0, Idle = 1, Shrink = 2 };

}  // namespace game
