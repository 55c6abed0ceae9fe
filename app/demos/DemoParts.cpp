/*
 * Builds the objects that the demo scenes have in common and moves some of them each frame. The
 * helpers create objects in the scene they are given and return a pointer, so that callers can add
 * further components. Of the two movers, one adds a small turn every frame, while the other works
 * out its place afresh from the game clock.
 */
#include "app/demos/DemoParts.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace demo {

std::shared_ptr<Material> Lit(const Color& color, const Color& emission) {
    auto material = Material::Create("Standard");
    material->SetColor("_Color", color);
    material->SetColor("_EmissionColor", emission);
    return material;
}

// Only the camera is returned; the sun is left at its fixed angle and brightness.
GameObject* AddCameraAndSun(Scene& scene, const Vector3& position, const Vector3& target) {
    GameObject* camera = scene.CreateGameObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>()->SetFieldOfView(55.0f);
    camera->GetTransform().SetPosition(position);
    camera->GetTransform().LookAt(target);

    GameObject* sun = scene.CreateGameObject("Sun");
    auto* light = sun->AddComponent<Light>();
    light->SetIntensity(1.1f);
    light->SetColor({1.0f, 0.95f, 0.85f});
    sun->GetTransform().SetRotation(Euler(50.0f, -30.0f, 0.0f));
    return camera;
}

GameObject* AddMesh(Scene& scene, const char* name, std::shared_ptr<Mesh> mesh,
                    std::shared_ptr<Material> material, const Vector3& position) {
    GameObject* go = scene.CreateGameObject(name);
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->SetMesh(std::move(mesh));
    renderer->SetSharedMaterial(std::move(material));
    go->GetTransform().SetPosition(position);
    return go;
}

void Spinner::Update() { GetTransform().Rotate(axis, degreesPerSecond * Time::DeltaTime(), Space::World); }

// The position depends on game time alone, so errors don't build up and any position set elsewhere
// is overwritten at the next update. With centre 0, radius 5 and phase 90, time 0 gives x = 0 and
// z = 5.
void Orbiter::Update() {
    const float a = (phaseDegrees + degreesPerSecond * float(Time::GameTime())) * kDeg2Rad;
    // Doubling the angle makes the object rise and dip twice in each circle.
    const float y = height + bob * std::sin(a * 2.0f);
    GetTransform().SetPosition(centre + Vector3(std::cos(a) * radius, y, std::sin(a) * radius));
}

}  // namespace demo
