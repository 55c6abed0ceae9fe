#pragma once

// A renderer's hold on its material, copy-on-write: it draws the shared material until someone
// asks for Instance(), which copies the shared material once and from then on draws the copy, so
// edits through Instance() never reach other renderers. Setting a new shared material drops the
// instance.

#include <memory>

#include "engine/render/Material.h"

namespace engine {

class MaterialSlot {
public:
    MaterialSlot() = default;
    explicit MaterialSlot(std::shared_ptr<Material> shared) : _shared(std::move(shared)) {}

    // What draws: the instance once there is one, else the shared material (may be null).
    const std::shared_ptr<Material>& Current() const { return _instance ? _instance : _shared; }
    const std::shared_ptr<Material>& Shared() const { return _shared; }
    void SetShared(std::shared_ptr<Material> shared);

    // This renderer's own material, copied from the shared one on the first call. Null while there
    // is no shared material to copy.
    const std::shared_ptr<Material>& Instance();
    bool HasInstance() const { return _instance != nullptr; }

private:
    std::shared_ptr<Material> _shared;
    std::shared_ptr<Material> _instance;
};

}  // namespace engine
