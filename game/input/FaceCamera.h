#pragma once

// Turns its object every frame so that its forward axis looks at the main camera.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace game {

class FaceCamera : public engine::Component {
public:
    // The camera faced; when empty or gone, the main camera of the moment.
    engine::Ref<engine::Camera> _camera;

    void Update() override;
};

}  // namespace game
