/*
 * Manages a renderer's material slots, and registers it with RenderSystem on enable and
 * unregisters it on disable.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderSystem.h"

namespace engine {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    _slots.resize(1);
    _slots.front().SetShared(std::move(material));
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _slots.clear();
    for (auto& m : materials) _slots.emplace_back(std::move(m));
    // SharedMaterial() and GetMaterial() read the front slot unchecked, so an empty list still
    // leaves one slot, holding null.
    if (_slots.empty()) _slots.emplace_back();
}

void MeshRenderer::OnEnable() {
    _visible = true;
    RenderSystem::Register(*this);
}

void MeshRenderer::OnDisable() { RenderSystem::Unregister(*this); }

}  // namespace engine
