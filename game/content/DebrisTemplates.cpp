#include "game/content/DebrisTemplates.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/math/Color.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/core/GameController.h"
#include "game/planet/DebrisGravity.h"
#include "game/planet/DebrisPiece.h"

namespace game {

using namespace engine;

namespace {

// A lumpy rock shared by every piece: an icosphere whose vertices are pushed in and out by a
// fixed function of their direction (so shared vertices stay welded), with a little grey grain in
// the vertex colours.
std::shared_ptr<Mesh> RockMesh() {
    static const std::shared_ptr<Mesh> mesh = [] {
        std::shared_ptr<Mesh> m = Primitives::Icosphere(0.55f, 1);
        std::vector<Vector3> positions(m->Vertices().begin(), m->Vertices().end());
        std::vector<Color> colours(positions.size());
        for (size_t i = 0; i < positions.size(); ++i) {
            const Vector3 p = positions[i];
            const float bump =
                std::sin(p.x * 9.1f + 1.3f) * std::sin(p.y * 7.7f + 0.4f) * std::sin(p.z * 8.3f);
            positions[i] = p * (0.95f + 0.2f * bump);
            const float grain = 0.85f + 0.15f * std::sin(p.x * 23.0f + p.y * 17.0f + p.z * 29.0f);
            colours[i] = Color(grain, grain, grain, 1.0f);
        }
        m->SetVertices(positions);
        m->SetColors(colours);
        m->RecalculateNormals();
        return m;
    }();
    return mesh;
}

std::shared_ptr<Material> Look(const Color& rock, const Color& hot, const Color& whiteHot) {
    std::shared_ptr<Material> material = Material::Create("DebrisRock");
    material->SetColor("_Color", rock);
    material->SetColor("_HotColor", hot);
    material->SetColor("_WhiteHotColor", whiteHot);
    return material;
}

// The crack of a rock breaking up, shared by every piece.
std::shared_ptr<const AudioClip> BreakSound() {
    static const std::shared_ptr<const AudioClip> clip = [] {
        ImpactParams params;
        params.duration = 0.3f;
        params.frequency = 140.0f;
        params.brightness = 0.6f;
        params.gain = 0.5f;
        params.seed = 22;
        return std::make_shared<const AudioClip>(Synth::Impact("DebrisBreak", params));
    }();
    return clip;
}

void BuildPiece(GameObject& root, const std::shared_ptr<Material>& look) {
    // The layer comes first so that the collider enters the world on the debris layer.
    root.SetLayer(GameController::kDebrisLayer);
    const std::shared_ptr<Mesh> mesh = RockMesh();
    auto* renderer = root.AddComponent<MeshRenderer>();
    renderer->SetMesh(mesh);
    renderer->SetSharedMaterial(look);
    auto* collider = root.AddComponent<MeshCollider>();
    collider->SetConvex(true);
    collider->SetSharedMesh(mesh);
    auto* body = root.AddComponent<Rigidbody>();
    body->SetMass(DebrisTemplates::kMass);
    body->SetAngularDrag(0.2f);
    body->SetContinuousCollision(true);
    auto* piece = root.AddComponent<DebrisPiece>();
    // A landing rock knocks a small pit into the ground without throwing new rocks, so that
    // falling debris cannot feed itself.
    piece->_damageIntensity = DebrisTemplates::kLandingIntensity;
    piece->_damageRange = DebrisTemplates::kLandingRange;
    piece->_spawnDebris = false;
    piece->_destroySound = BreakSound();
    root.AddComponent<DebrisGravity>();
}

}  // namespace

const Prefab& DebrisTemplates::Rock() {
    static const std::shared_ptr<Material> look =
        Look({0.5f, 0.4f, 0.33f, 1.0f}, {1.0f, 0.35f, 0.05f, 1.0f}, {1.0f, 0.85f, 0.5f, 1.0f});
    static const Prefab prefab("DebrisRock", [](GameObject& root) { BuildPiece(root, look); });
    return prefab;
}

const Prefab& DebrisTemplates::Machine() {
    static const std::shared_ptr<Material> look =
        Look({0.46f, 0.49f, 0.54f, 1.0f}, {0.3f, 0.9f, 1.0f, 1.0f}, {0.85f, 0.97f, 1.0f, 1.0f});
    static const Prefab prefab("DebrisMachine", [](GameObject& root) { BuildPiece(root, look); });
    return prefab;
}

const Prefab& DebrisTemplates::Ghost() {
    static const std::shared_ptr<Material> look =
        Look({0.24f, 0.18f, 0.36f, 1.0f}, {0.62f, 0.42f, 1.0f, 1.0f}, {0.9f, 0.8f, 1.0f, 1.0f});
    static const Prefab prefab("DebrisGhost", [](GameObject& root) { BuildPiece(root, look); });
    return prefab;
}

}  // namespace game
