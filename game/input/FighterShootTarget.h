#pragma once

// The player-flown fighter as planet-mode input sees it: the fire control sets its shooting
// flag. The fighter registers itself as Instance when it is created and releases it when it is
// destroyed; a fighter that is freed while registered reads as none.

#include "engine/core/SingleInstance.h"

namespace game {

class FighterShootTarget {
public:
    FighterShootTarget() = default;
    FighterShootTarget(const FighterShootTarget&) = delete;
    FighterShootTarget& operator=(const FighterShootTarget&) = delete;
    virtual ~FighterShootTarget() = default;

    // The fighter in play, or null.
    static inline engine::SingleInstance<FighterShootTarget> Instance;

    // The fire control (or the space key) went down (true) or up (false).
    virtual void SetShooting(bool shooting) = 0;
};

}  // namespace game
