#pragma once

#include <cstdint>

namespace engine {

// Stage of a touching pair of colliders: the first step they touch, every later one, the first
// step after they part.
enum class ContactPhase : uint8_t { Enter, Stay, Exit };

}  // namespace engine
