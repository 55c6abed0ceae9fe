/*
 * Turns script commands into damage on the voxel chunks and on the planet's shell. Both handlers
 * validate first, so a command that returns false has logged why and changed nothing. They then
 * treat the chunks before the shell, and a missing or inactive shell does not make them fail.
 * Carve picks its chunks with a physics query, while Gauss hands the beam to every live chunk.
 */
#include "game/planet/TerrainScriptCommands.h"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/core/GameController.h"
#include "game/planet/Earth.h"
#include "game/planet/PlanetController.h"
#include "game/voxel/VoxelChunk.h"
#include "game/voxel/WorldGenerator.h"

namespace game {

using namespace engine;

namespace {

// The beam's reach and its shell and terrain arguments (a beam weapon's own).
constexpr float kGaussLength = 200.0f;
constexpr float kGaussRange = 10.0f;
constexpr float kAmplitude = 1.0f;

// The whole text must be a number: "2.5" passes, while "2.5m" and an empty text fail. A partial
// match may already have written to out, so callers must drop the value on false.
bool ParseNumber(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// The shell of the planet shown, when it is there to be damaged.
Earth* ActiveShell() {
    const PlanetController* planet = PlanetController::Instance;
    Earth* shell = planet ? planet->PlanetShell() : nullptr;
    return shell && shell->GetGameObject().ActiveInHierarchy() ? shell : nullptr;
}

// Reads args[0] to args[3] without a size check and so depends on the minimum of 4 given at
// registration.
bool Carve(const std::vector<std::string>& args) {
    Vector3 pos;
    float radius = 0.0f;
    float amplitude = kAmplitude;
    if (!ParseNumber(args[0], pos.x) || !ParseNumber(args[1], pos.y) || !ParseNumber(args[2], pos.z) ||
        !ParseNumber(args[3], radius) || (args.size() > 4 && !ParseNumber(args[4], amplitude))) {
        Log::Error("carve takes X Y Z R [A] as numbers");
        return false;
    }
    const uint32_t mask = GameController::Control ? GameController::Control->_bodyMask : kAllLayers;
    bool reached = false;
    for (Collider* collider : Physics::OverlapSphere(pos, radius, mask, true)) {
        // Chunks are recognised by their trigger colliders; solid colliders and the gas giant's
        // layer are passed over even when the sphere touches them.
        if (!collider->IsTrigger() || collider->Layer() == GameController::kGasGiantLayer) continue;
        VoxelChunk* chunk = collider->GetGameObject().GetComponent<VoxelChunk>();
        if (!chunk) continue;
        chunk->RemoveTerrain(pos, radius, amplitude, true, true);
        reached = true;
    }
    if (!reached) {
        Log::Error("carve: no terrain chunk within reach");
        return false;
    }
    if (Earth* shell = ActiveShell()) shell->ApplyDamage(amplitude, radius + 0.2f, pos, false);
    return true;
}

bool Gauss() {
    Camera* camera = Camera::Main();
    if (!camera || !GameController::Control) {
        Log::Error("gauss needs a main camera and a game controller");
        return false;
    }
    const Ray ray = camera->ViewportPointToRay({0.5f, 0.5f});
    const std::optional<Hit> hit = Physics::Raycast(ray.origin, ray.direction, camera->FarClip(),
                                                    GameController::Control->_selectableMask, false);
    if (!hit) {
        Log::Error("gauss: the screen centre aims at nothing");
        return false;
    }
    // The ray only finds the aimed point. The beam itself is described by that point and the
    // camera's position.
    const Vector3 gun = camera->GetTransform().Position();
    // A chunk may have been destroyed since it was listed, in which case its Ref yields null and
    // is skipped. The command succeeds even if the beam meets no chunk.
    for (const Ref<VoxelChunk>& ref : WorldGenerator::_voxelChunks) {
        if (VoxelChunk* chunk = ref.Get())
            chunk->RemoveTerrainGauss(hit->point, gun, kGaussLength, kGaussRange, kAmplitude, true, true);
    }
    if (Earth* shell = ActiveShell()) shell->ApplyDamageGauss(hit->point, gun, kGaussLength);
    return true;
}

}  // namespace

void RegisterTerrainScriptCommands(InputScript& script) {
    script.RegisterCommand("carve", 4, 5, Carve);
    script.RegisterCommand("gauss", 0, 0, [](const std::vector<std::string>&) { return Gauss(); });
}

}  // namespace game
