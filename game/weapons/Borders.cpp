/*
 * Encloses the play area in six overlapping trigger boxes and removes objects whose colliders
 * enter them, using the same removal path that other code can call directly.
 */
#include "game/weapons/Borders.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/weapons/WeaponBase.h"

namespace game {

using namespace engine;

void Borders::RemoveFromPlay(GameObject& object) {
    // Several colliders of one hierarchy can enter walls before it is gone, so repeated calls for
    // an object already being destroyed do nothing.
    if (object.IsDestroying()) return;
    if (WeaponBase* weapon = object.GetComponent<WeaponBase>())
        weapon->RemoveObject();
    else
        engine::Destroy(&object);
}

void Borders::OnTriggerEnter(Collider& other) {
    GameObject& object = other.GetGameObject();
    if (object.CompareTag("Dragon"))
        RemoveFromPlay(object.GetTransform().Root().GetGameObject());
    else
        RemoveFromPlay(object);
}

GameObject* Borders::AddToScene(Scene& scene) {
    GameObject* root = scene.CreateGameObject("Borders");
    // With 170 and 40 the centres lie 190 out, which puts the inner faces at 170. The span is 420,
    // so neighbouring walls overlap at the edges and leave no gap. The x walls, for example,
    // measure 40 by 420 by 420.
    const float centre = kHalfExtent + kThickness * 0.5f;
    const float span = 2.0f * (kHalfExtent + kThickness);
    const std::array<Vector3, 3> axes{Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f),
                                      Vector3(0.0f, 0.0f, 1.0f)};
    for (const Vector3& axis : axes) {
        for (const float side : {-1.0f, 1.0f}) {
            GameObject* wall = scene.CreateGameObject("BorderWall");
            wall->GetTransform().SetParent(&root->GetTransform(), false);
            wall->GetTransform().SetLocalPosition(axis * (centre * side));
            auto* box = wall->AddComponent<BoxCollider>();
            // Thin along its own axis, spanning the whole cube across the other two.
            box->SetSize(axis * kThickness + (Vector3(1.0f) - axis) * span);
            box->SetTrigger(true);
            wall->AddComponent<Borders>();
        }
    }
    return root;
}

}  // namespace game
