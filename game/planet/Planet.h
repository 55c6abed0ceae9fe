#pragma once

// Turns its object a fixed step every frame: a local rotation by the object's world up vector
// times -_planetRotate degrees. The step is per frame, whatever the time scale.

#include "engine/core/Component.h"

namespace game {

class Planet : public engine::Component {
public:
    // Degrees turned per frame.
    float _planetRotate = 1.0f;

    void Update() override;
};

}  // namespace game
