#include "game/scenes/PlanetModeRig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/core/GameController.h"
#include "game/input/CameraController.h"
#include "game/input/InputController.h"
#include "game/scenes/SceneParts.h"

namespace game {

using namespace engine;

namespace {
// The zoom band, in world units from the planet's centre: the Earth's surface is at radius 15,
// so the nearest view skims the clouds and the farthest shows the whole disc with room round it.
constexpr float kZoomMin = 26.0f;
constexpr float kZoomMax = 60.0f;
// Where the zoom point starts, from the centre.
constexpr float kStartDistance = 48.0f;

GameObject* FindMainCamera(Scene& scene) {
    GameObject* found = nullptr;
    scene.ForEachObject([&](GameObject& object) {
        if (!found && object.CompareTag("MainCamera") && object.GetComponent<Camera>()) found = &object;
    });
    return found;
}
}  // namespace

void AddPlanetCameraRig(Scene& scene) {
    GameObject* rig = scene.CreateGameObject("CameraRig");
    GameObject* heading = GameObject::Create("CameraHeading", &rig->GetTransform());
    heading->GetTransform().SetLocalRotation(AngleAxis(180.0f, Vectors::Up));
    GameObject* pivot = GameObject::Create("CameraPivot", &heading->GetTransform());
    // Already at the input's starting pitch, so the first frames do not swing the view.
    pivot->GetTransform().SetLocalRotation(AngleAxis(-InputController::kStartPitch, Vectors::Right));
    GameObject* zoom = GameObject::Create("ZoomPoint", &pivot->GetTransform());
    // On the pivot's +z axis, looking back at the centre.
    const Vector3 start(0.0f, 0.0f, kStartDistance);
    const Quaternion facing = AngleAxis(180.0f, Vectors::Up);
    zoom->GetTransform().SetLocalPosition(start);
    zoom->GetTransform().SetLocalRotation(facing);

    GameObject* cameraObject = FindMainCamera(scene);
    if (!cameraObject) cameraObject = scenes::AddSpaceCamera(scene, Vectors::Zero, Vectors::Forward);
    cameraObject->GetTransform().SetParent(&pivot->GetTransform(), false);
    cameraObject->GetTransform().SetLocalPosition(start);
    cameraObject->GetTransform().SetLocalRotation(facing);

    // Added last, so that it wakes with its whole hierarchy in place.
    auto* controller = rig->AddComponent<CameraController>();
    controller->_zoomTarget = &zoom->GetTransform();
    controller->_rotateTarget = &pivot->GetTransform();
    controller->_camera = cameraObject->GetComponent<Camera>();
    controller->_zoomMin = kZoomMin;
    controller->_zoomMax = kZoomMax;
}

void AddPlanetInput(Scene& scene) {
    GameObject* go = scene.CreateGameObject("InputController");
    auto* input = go->AddComponent<InputController>();
    input->_planetEditMask = GameController::Bit(GameController::kPlanetBodyLayer);
}

}  // namespace game
