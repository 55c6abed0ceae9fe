/*
 * Copies the shared material lazily; SetShared drops the copy and its edits, even when given the
 * same material again.
 */
#include "engine/render/MaterialSlot.h"

namespace engine {

void MaterialSlot::SetShared(std::shared_ptr<Material> shared) {
    _shared = std::move(shared);
    _instance.reset();
}

const std::shared_ptr<Material>& MaterialSlot::Instance() {
    if (!_instance && _shared) _instance = Material::Instantiate(*_shared);
    return _instance;
}

}  // namespace engine
