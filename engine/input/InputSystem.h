#pragma once

// Owns the frame's input state and fills it at the start of every frame: BeginFrame(), then every
// feeder in the order added (the window's event pump, an input script). Game code reads the state
// through Input.

#include <functional>
#include <vector>

#include "engine/core/System.h"
#include "engine/input/InputState.h"

namespace engine {

class InputSystem final : public System {
public:
    using Feeder = std::function<void(InputState&)>;

    InputSystem();
    ~InputSystem() override;

    int Order() const override { return -100; }
    void OnInput() override;

    void AddFeeder(Feeder feeder) { _feeders.push_back(std::move(feeder)); }
    InputState& State() { return _state; }

private:
    InputState _state;
    std::vector<Feeder> _feeders;
};

}  // namespace engine
