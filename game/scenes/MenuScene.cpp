#include "game/scenes/MenuScene.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Noise.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/core/MenuControl.h"
#include "game/scenes/MainMenuScreen.h"
#include "game/scenes/PersistentObjects.h"
#include "game/scenes/SceneParts.h"
#include "game/ui/ScreenCanvas.h"

namespace game {

using namespace engine;

namespace {

// A small world for the title backdrop: oceans, land and ice from layered noise.
std::shared_ptr<Mesh> TitleWorld() {
    auto mesh = Primitives::Icosphere(3.0f, 5);
    std::vector<Color> colours;
    for (const Vector3& p : mesh->Vertices()) {
        const Vector3 n = Normalized(p);
        const float land = Noise::Perlin(n.x * 2.1f + 5.0f, n.y * 2.1f + n.z * 1.3f) * 0.65f +
                           Noise::Perlin(n.x * 6.0f + 11.0f, n.z * 6.0f - n.y * 2.0f) * 0.35f;
        const Color sea = Lerp(Color(0.02f, 0.1f, 0.3f), Color(0.05f, 0.25f, 0.5f), land * 1.8f);
        const Color ground = Lerp(Color(0.2f, 0.42f, 0.16f), Color(0.5f, 0.42f, 0.3f), (land - 0.53f) * 6.0f);
        // Soft coasts and ice edges: the vertices are a few degrees apart, so a hard threshold
        // would draw them as steps.
        Color c = Lerp(sea, ground, Mathf::SmoothStep(0.0f, 1.0f, Mathf::InverseLerp(0.51f, 0.55f, land)));
        c = Lerp(c, Color(0.9f, 0.93f, 0.97f),
                 Mathf::SmoothStep(0.0f, 1.0f, Mathf::InverseLerp(0.84f, 0.89f, std::fabs(n.y))));
        colours.push_back(c);
    }
    mesh->SetColors(colours);
    return mesh;
}

// Turns the backdrop world slowly about its axis.
class Spin final : public Component {
public:
    void Update() override { GetTransform().Rotate(Vectors::Up, 6.0f * Time::DeltaTime(), Space::Self); }
};

// Keeps the backdrop world in the middle of the part of the screen the menu leaves free, as large
// as fits there, whatever the screen's shape; checked every frame, so a turn or a resize follows.
class FrameWorld final : public Component {
public:
    Ref<Camera> _camera;
    // The world's radius in metres.
    float _radius = 3.0f;
    // The world's radius as a share of the free area's shorter side.
    float _fill = 0.34f;
    // The smallest radius, in screen heights, for a free area too flat to hold a fair-sized world
    // (a 3:4 tablet upright): it then reaches a little behind the menu.
    float _minimum = 0.095f;

    void LateUpdate() override {
        const Camera* camera = _camera.Get();
        const Vector2 screen = ScreenCanvas::CurrentScreen();
        if (!camera || screen.x <= 0.0f || screen.y <= 0.0f) return;
        const MenuWorldArea area = MainMenuWorldArea(screen);
        // The free area's sides in screen heights, the unit the vertical field of view measures.
        const float width = (area.max.x - area.min.x) * screen.x / screen.y;
        const float height = area.max.y - area.min.y;
        // The world's outline seen from `distance` has the tangent r / sqrt(d^2 - r^2); solve for d.
        const float tangent = 2.0f * std::max(_fill * std::min(width, height), _minimum) *
                              std::tan(camera->FieldOfView() * 0.5f * Mathf::Deg2Rad);
        const float distance = _radius * std::sqrt(1.0f + 1.0f / (tangent * tangent));
        GetTransform().SetPosition(
            camera->ViewportPointToRay((area.min + area.max) * 0.5f).GetPoint(distance));
    }
};

}  // namespace

void BuildMainMenuScene(Scene& scene) {
    CreatePersistentObjects();
    scenes::AddGameController(scene, GameController::GameType::Menu);
    GameObject* camera = scenes::AddSpaceCamera(scene, {0.0f, 0.0f, -11.0f}, {0.0f, 0.0f, 0.0f});
    GameObject* sun = scenes::AddSun(scene, {15.0f, 60.0f, 0.0f});

    GameObject* world = scene.CreateGameObject("TitleWorld");
    auto* renderer = world->AddComponent<MeshRenderer>();
    renderer->SetMesh(TitleWorld());
    auto material = Material::Create("Standard");
    material->SetColor("_SpecColor", Color(0.25f, 0.25f, 0.3f));
    renderer->SetSharedMaterial(material);
    world->GetTransform().SetRotation(Euler(-20.0f, 0.0f, 12.0f));
    world->AddComponent<Spin>();
    world->AddComponent<FrameWorld>()->_camera = camera->GetComponent<Camera>();

    GameObject* menu = scene.CreateGameObject("MenuControl");
    auto* control = menu->AddComponent<MenuControl>();
    control->_light = &sun->GetTransform();
}

}  // namespace game
