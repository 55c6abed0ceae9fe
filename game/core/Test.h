#pragma once

// A diagnostic: shows the frames counted each second and orbits the main camera about the world
// origin at 50 degrees a second of game time.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class UIText;
}  // namespace engine

namespace game {

class Test : public engine::Component {
public:
    engine::Ref<engine::UIText> text;

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Camera> _camera;
    float _time = 0.0f;
    int _frames = 0;
};

}  // namespace game
