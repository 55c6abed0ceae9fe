/*
 * Each physics step copies the camera's x and z while handing the object its own y back; without a
 * camera the object stays put.
 */
#include "game/input/FollowCamera.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace game {

using namespace engine;

void FollowCamera::FixedUpdate() {
    if (!_camera) _camera = Camera::Main();
    const Camera* camera = _camera.Get();
    if (!camera) return;
    const Vector3 target = camera->GetTransform().Position();
    Transform& self = GetTransform();
    self.SetPosition({target.x, self.Position().y, target.z});
}

}  // namespace game
