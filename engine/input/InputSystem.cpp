/*
 * Makes its own state the one Input reads for as long as the system lives.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/Input.h"

namespace engine {

InputSystem::InputSystem() { Input::SetCurrent(&_state); }

InputSystem::~InputSystem() {
    // Another system may have become current since; its state must stay in place.
    if (&Input::Current() == &_state) Input::SetCurrent(nullptr);
}

void InputSystem::OnInput() {
    _state.BeginFrame();
    for (auto& feeder : _feeders) feeder(_state);
}

}  // namespace engine
