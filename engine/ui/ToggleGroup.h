#pragma once

// Makes its toggles exclusive: switching one on switches the others off. Unless switching off is
// allowed, one toggle stays on: the last one on cannot be switched off by the player, and at Start the
// first toggle is switched on when none is. Toggles join with Toggle::SetGroup while they are enabled.

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Toggle;

class ToggleGroup final : public Component {
public:
    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }

    bool AnyTogglesOn() const;
    // The first toggle that is on, or null.
    Toggle* FirstActiveToggle() const;
    // Switches every toggle off, even when switching off is not allowed.
    void SetAllTogglesOff(bool notify = true);
    const std::vector<Toggle*>& Toggles() const { return _toggles; }

    void Start() override;

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // Switches the other toggles off after `toggle` went on.
    void NotifyToggleOn(Toggle& toggle, bool notify);

    // Enabled members; each leaves when it is disabled, so the pointers never dangle.
    std::vector<Toggle*> _toggles;
    bool _allowSwitchOff = false;
};

}  // namespace engine
