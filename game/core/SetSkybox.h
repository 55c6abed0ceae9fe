#pragma once

// Sets the space backdrop's nebula colours and the galaxy and nebula strengths (global shader
// properties read by the sky) when its scene is created.

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace game {

class SetSkybox : public engine::Component {
public:
    engine::Color _nebulaColour1{0.35f, 0.12f, 0.55f, 1.0f};
    engine::Color _nebulaColour2{0.05f, 0.35f, 0.6f, 1.0f};
    float _galaxyIntensity = 1.0f;
    float _nebulaIntensity = 1.0f;

    void Awake() override;
};

}  // namespace game
