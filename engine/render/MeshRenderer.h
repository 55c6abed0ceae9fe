#pragma once

// Draws a run-time mesh with its transform, with one material (or one per submesh). Materials
// are shared; Material() gives this renderer its own copy on first use. It reports to the
// object's components when it enters or leaves the main camera's view (OnBecameVisible /
// OnBecameInvisible), so that off-screen objects can clear themselves away.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/MaterialSlot.h"
#include "engine/render/Mesh.h"
#include "engine/render/PropertyBlock.h"

namespace engine {

class MeshRenderer final : public Component {
public:
    const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

    const std::shared_ptr<Material>& SharedMaterial() const { return _slots.front().Shared(); }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material (copied from the shared one on the first call).
    const std::shared_ptr<Material>& GetMaterial() { return _slots.front().Instance(); }
    // One material per submesh, in order.
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    int MaterialCount() const { return static_cast<int>(_slots.size()); }
    MaterialSlot& MaterialAt(int index) { return _slots[static_cast<size_t>(index)]; }

    // Per-renderer overrides of material values, without copying the material.
    PropertyBlock& Properties() { return _properties; }
    bool HasProperties() const { return !_properties.Empty(); }

    bool IsVisible() const { return _visible; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    std::shared_ptr<Mesh> _mesh;
    std::vector<MaterialSlot> _slots = std::vector<MaterialSlot>(1);
    PropertyBlock _properties;
    bool _visible = true;
    int64_t _culledFrame = -1;
    size_t _registryIndex = 0;
};

}  // namespace engine
