/*
 * Creates the camera, sun and game controller objects in the scene passed in and returns each one
 * for the caller to adjust. The functions are independent of each other, so they can be called in
 * any order.
 */
#include "game/scenes/SceneParts.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "game/core/SetSkybox.h"

namespace game {

using namespace engine;

namespace scenes {

GameObject* AddSpaceCamera(Scene& scene, const Vector3& position, const Vector3& target) {
    GameObject* go = scene.CreateGameObject("Main Camera");
    go->SetTag("MainCamera");
    auto* camera = go->AddComponent<Camera>();
    camera->SetFieldOfView(50.0f);
    camera->SetClipPlanes(0.3f, 2000.0f);
    // Created on the first call and then shared by every camera made here, so a change to this
    // material shows in all of them.
    static const std::shared_ptr<Material> sky = Material::Create("NebulaSky");
    camera->SetSkyMaterial(sky);
    // Position comes before LookAt, because the direction to the target depends on where the
    // camera stands.
    go->GetTransform().SetPosition(position);
    go->GetTransform().LookAt(target);
    return go;
}

GameObject* AddSun(Scene& scene, const Vector3& eulerDegrees) {
    GameObject* go = scene.CreateGameObject("Sun");
    auto* light = go->AddComponent<Light>();
    light->SetColor({1.0f, 0.96f, 0.9f});
    light->SetIntensity(1.25f);
    go->GetTransform().SetRotation(Euler(eulerDegrees));
    return go;
}

GameController* AddGameController(Scene& scene, GameController::GameType type) {
    GameObject* go = scene.CreateGameObject("GameController");
    auto* controller = go->AddComponent<GameController>();
    // The mode is set after AddComponent, so it is not yet in place while the component is being
    // added.
    controller->_gameType = type;
    go->AddComponent<SetSkybox>();
    return controller;
}

}  // namespace scenes

}  // namespace game
