#pragma once

// Keeps its object under the main camera: every physics step the object moves to the camera's
// x and z and keeps its own height.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace game {

class FollowCamera : public engine::Component {
public:
    // The camera followed; when empty or gone, the main camera of the moment.
    engine::Ref<engine::Camera> _camera;

    void FixedUpdate() override;
};

}  // namespace game
