/*
 * Runs the runtime with a RenderSystem over a NullRenderer and moves a box out of the camera's
 * view and back. A component beside the box's MeshRenderer counts the callbacks, which shows that
 * they come on a change of visibility and not on each frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {

// Counts calls instead of keeping a flag, so a callback repeated while nothing changes would show.
class VisibilityLog : public Component {
public:
    int shown = 0, hidden = 0;
    void OnBecameVisible() override { ++shown; }
    void OnBecameInvisible() override { ++hidden; }
};

TEST(VisibilityTest, RenderersHearWhenTheyLeaveAndEnterTheView) {
    Runtime runtime;
    runtime.AddSystem(
        std::make_unique<RenderSystem>(std::make_unique<NullRenderer>(Vector2Int{640, 480}), nullptr));
    SceneManager::Register("S", [](Scene& s) {
        GameObject* camera = s.CreateGameObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Camera>();
        camera->GetTransform().SetPosition({0, 0, -10});
        GameObject* rock = s.CreateGameObject("Rock");
        auto* renderer = rock->AddComponent<MeshRenderer>();
        renderer->SetMesh(Primitives::Box());
        renderer->SetSharedMaterial(Material::Create("Standard"));
        rock->AddComponent<VisibilityLog>();
    });
    runtime.Start("S");
    GameObject* rock = GameObject::Find("Rock");
    auto* log = rock->GetComponent<VisibilityLog>();
    runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(log->hidden, 0);
    rock->GetTransform().SetPosition({0, 0, -50});  // behind the camera
    runtime.Frame(1.0f / 60.0f);
    // The second frame out of view must not report the loss again.
    runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(log->hidden, 1) << "once, when it left the view";
    EXPECT_FALSE(rock->GetComponent<MeshRenderer>()->IsVisible());
    rock->GetTransform().SetPosition({0, 0, 0});
    runtime.Frame(1.0f / 60.0f);
    // The count runs from the start of the scene, so 1 here also means that the rock's first
    // appearance gave no call.
    EXPECT_EQ(log->shown, 1);
}

}  // namespace
