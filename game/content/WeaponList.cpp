#include "game/content/WeaponList.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/content/WeaponListBuilder.h"
#include "game/core/utilities/PoolManager.h"
#include "game/weapons/Borders.h"
#include "game/weapons/LaserTemplates.h"
#include "game/weapons/NukeTemplates.h"
#include "game/weapons/WeaponController.h"

using namespace engine;

namespace {

// Saturated, bright enough to read as beams on the night side; the beams push them past 1 for bloom.
constexpr std::array<Color, 8> kPalette{
    Color(1.0f, 0.18f, 0.12f), Color(1.0f, 0.55f, 0.1f), Color(1.0f, 0.92f, 0.2f), Color(0.3f, 1.0f, 0.3f),
    Color(0.2f, 0.95f, 1.0f),  Color(0.25f, 0.4f, 1.0f), Color(0.8f, 0.3f, 1.0f),  Color(1.0f, 1.0f, 1.0f),
};

// Where copies appear, in the camera's space: ahead and just below the bottom edge of the view,
// so beams and launches rise from under the screen instead of glaring in it.
constexpr Vector3 kSpawnOffset{0.0f, -6.5f, 10.0f};

}  // namespace

std::span<const Color> WeaponList::Palette() { return kPalette; }

void WeaponList::Build(WeaponListBuilder& builder) {
    builder.Controller()._weaponColours.assign(kPalette.begin(), kPalette.end());
    AddBeamWeapons(builder);
    AddMissileWeapons(builder);
}

WeaponController* WeaponList::AddToScene(Scene& scene, GameObject& host, Transform& camera) {
    auto* controller = host.AddComponent<WeaponController>();

    GameObject* spawn = scene.CreateGameObject("WeaponSpawn");
    spawn->GetTransform().SetParent(&camera, false);
    spawn->GetTransform().SetLocalPosition(kSpawnOffset);
    controller->_weaponSpawn = spawn;

    GameObject* templates = scene.CreateGameObject("WeaponTemplates");
    templates->SetActive(false);

    GameObject* poolObject = scene.CreateGameObject("PoolManager");
    auto* pools = poolObject->AddComponent<Core::Utilities::PoolManager>();

    Borders::AddToScene(scene);

    WeaponListBuilder builder(*controller, spawn->GetTransform(), templates->GetTransform(), pools);
    Build(builder);
    return controller;
}
