/*
 * Each update finds the main camera if the reference is empty, then turns the object toward that
 * camera's position.
 */
#include "game/input/FaceCamera.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace game {

using namespace engine;

void FaceCamera::Update() {
    if (!_camera) _camera = Camera::Main();
    if (const Camera* camera = _camera.Get()) GetTransform().LookAt(camera->GetTransform().Position());
}

}  // namespace game
