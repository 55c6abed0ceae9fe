/*
 * Picks one mesh once, at Awake; with an empty list the renderer keeps the mesh it has.
 */
#include "game/core/SwitchMesh.h"

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/render/MeshRenderer.h"

namespace game {

using namespace engine;

void SwitchMesh::Awake() {
    if (meshes.empty()) return;
    if (auto* renderer = GetComponent<MeshRenderer>()) {
        // The upper bound is exclusive: three meshes give 0 to 2.
        const int index = Random::Instance().RangeIntExclusive(0, static_cast<int>(meshes.size()));
        renderer->SetMesh(meshes[static_cast<size_t>(index)]);
    }
}

}  // namespace game
