/*
 * Keeps a list of toggles and turns the others off when one goes on. Toggle calls Register,
 * Unregister and NotifyToggleOn, and the group changes its toggles in return. Which toggle counts
 * as on is decided among the registered ones, in the order they joined.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

bool ToggleGroup::AnyTogglesOn() const { return FirstActiveToggle() != nullptr; }

Toggle* ToggleGroup::FirstActiveToggle() const {
    for (Toggle* t : _toggles)
        if (t->IsOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allow = _allowSwitchOff;
    // Lifted during the loop, as Set would otherwise turn the last toggle straight back on.
    _allowSwitchOff = true;
    for (size_t i = 0; i < _toggles.size(); ++i) _toggles[i]->Set(false, notify);
    _allowSwitchOff = allow;
}

void ToggleGroup::Start() {
    if (!_allowSwitchOff && !_toggles.empty() && !AnyTogglesOn()) _toggles.front()->SetIsOn(true);
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(_toggles.begin(), _toggles.end(), &toggle) == _toggles.end()) _toggles.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) { std::erase(_toggles, &toggle); }

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Index loop: a handler of onValueChanged may leave the group.
    for (size_t i = 0; i < _toggles.size(); ++i) {
        Toggle* other = _toggles[i];
        if (other == &toggle || !other->IsOn()) continue;
        // Written directly, without Set, and before the event, so a handler finds this toggle
        // already off.
        other->_isOn = false;
        other->ShowCheckmark();
        if (notify) other->onValueChanged.Invoke(false);
    }
}

}  // namespace engine
