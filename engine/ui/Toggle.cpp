/*
 * Flips an on/off state on a click and lets a group overrule it. Clicks and the public setters end
 * in Set, which settles the state with the group before it updates the checkmark and fires the
 * event. _registered records whether the group's list holds this toggle, so joining and leaving
 * stay paired across enabling, disabling and a change of group.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetCheckmark(Graphic* graphic) {
    _checkmark = graphic;
    ShowCheckmark();
}

void Toggle::SetGroup(ToggleGroup* group) {
    ToggleGroup* old = _group.Get();
    if (old && _registered) old->Unregister(*this);
    _registered = false;
    _group = group;
    // A disabled toggle just remembers its group; OnEnable does the joining.
    if (group && IsActiveAndEnabled()) {
        group->Register(*this);
        _registered = true;
        // Joining while on switches the group's other toggles off.
        if (_isOn) group->NotifyToggleOn(*this, true);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* group = _group.Get(); group && !_registered) {
        group->Register(*this);
        _registered = true;
    }
    ShowCheckmark();
}

void Toggle::OnDisable() {
    if (ToggleGroup* group = _group.Get(); group && _registered) group->Unregister(*this);
    _registered = false;
    Selectable::OnDisable();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::Set(bool on, bool notify) {
    const bool was = _isOn;
    // Stored first so that AnyTogglesOn below counts the new state. A refused switch-off is put
    // back to true, which equals the old state and so fires nothing.
    _isOn = on;
    ToggleGroup* group = _group.Get();
    if (group && _registered && group->IsActiveAndEnabled()) {
        // The group's last toggle on stays on unless the group allows none.
        if (_isOn || (!group->AnyTogglesOn() && !group->AllowSwitchOff())) {
            _isOn = true;
            group->NotifyToggleOn(*this, notify);
        }
    }
    ShowCheckmark();
    if (_isOn != was && notify) onValueChanged.Invoke(_isOn);
}

void Toggle::ShowCheckmark() {
    if (Graphic* g = _checkmark.Get()) g->SetEnabled(_isOn);
}

ToggleGroup* Toggle::Group() const { return _group.Get(); }

}  // namespace engine
