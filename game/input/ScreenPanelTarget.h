#pragma once

// What planet-mode input asks of the planet screen: whether one of its panels covers the play
// view. While one does the input makes no fire requests; presses are otherwise handled as usual.
// The screen of the scene registers itself as Instance at creation.

#include "engine/core/SingleInstance.h"

namespace game {

class ScreenPanelTarget {
public:
    ScreenPanelTarget() = default;
    ScreenPanelTarget(const ScreenPanelTarget&) = delete;
    ScreenPanelTarget& operator=(const ScreenPanelTarget&) = delete;
    virtual ~ScreenPanelTarget() = default;

    // The screen of the running scene, or null.
    static inline engine::SingleInstance<ScreenPanelTarget> Instance;

    // The registered screen has a panel open, so nothing fires now; false without a screen.
    static bool BlocksFire() {
        const ScreenPanelTarget* screen = Instance;
        return screen && screen->PanelOpen();
    }

    // A panel covers the play view.
    virtual bool PanelOpen() const = 0;
};

}  // namespace game
