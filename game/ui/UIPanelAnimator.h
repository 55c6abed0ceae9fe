#pragma once

// The planet screen's panel switch: one integer parameter "Panel" names the open panel (1-based
// index into _panels; 0 opens none) and every other panel is closed. UI::SetPanel is its only
// caller. A panel that is still moving when the parameter changes gets its request once it has
// come to rest, so the panels always end in the state the parameter names. Runs on the panels'
// real-time tweens, whatever the game speed.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class WindowTween;

class UIPanelAnimator : public engine::Component {
public:
    static constexpr std::string_view kPanelParameter = "Panel";

    // ---- Scene data ----------------------------------------------------------------------------
    // Panel i + 1 of the parameter; entries may be empty (a panel the scene does not build).
    std::vector<engine::Ref<WindowTween>> _panels;

    // Sets the parameter `name`; only "Panel" exists (another name is logged and ignored). Values
    // outside 0.._panels.size() close every panel.
    void SetInteger(std::string_view name, int value);
    // The parameter's value; 0 for an unknown name.
    int GetInteger(std::string_view name) const;

    void Update() override;

private:
    // Asks every resting panel for the state the parameter names.
    void Apply();

    int _panel = 0;
};

}  // namespace game
