#pragma once

// An on/off Selectable: a click flips it, its checkmark graphic is drawn only while it is on, and
// onValueChanged reports every change. In a ToggleGroup it follows the group's rules.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle final : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;

    bool IsOn() const { return _isOn; }
    // Sets the value and fires onValueChanged if it changed (the group may keep it on).
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    Graphic* Checkmark() const { return _checkmark.Get(); }
    void SetCheckmark(Graphic* graphic);
    ToggleGroup* Group() const;
    // Leaves the current group and joins `group` (null for none).
    void SetGroup(ToggleGroup* group);

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& data) override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowCheckmark();

    Ref<Graphic> _checkmark;
    Ref<ToggleGroup> _group;
    bool _isOn = false;
    bool _registered = false;
};

}  // namespace engine
