/*
 * Reads go through one unowned pointer, tested on each call; null selects the constant idle state.
 */
#include "engine/input/Input.h"

namespace engine {

namespace {
const InputState idle;
const InputState* current = nullptr;
}  // namespace

void Input::SetCurrent(InputState* state) { current = state; }

const InputState& Input::Current() { return current != nullptr ? *current : idle; }

}  // namespace engine
