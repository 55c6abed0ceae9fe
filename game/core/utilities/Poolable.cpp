/*
 * Gives callers one way to take and give back objects, pooled or not. TryGetPoolable tries the
 * manager first and falls back to a plain clone; TryPool sends an object back through Repool or
 * destroys it. A plain clone has no pool set, so TryPool destroys it.
 */
#include "game/core/utilities/Poolable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "game/core/utilities/PoolManager.h"

namespace Core::Utilities {

void Poolable::Repool() {
    PoolManager* manager = PoolManager::instance();
    if (!manager) {
        engine::Log::Error("Poolable: no pool manager to repool '" + Name() + "'; destroyed");
        engine::Destroy(&GetGameObject());
        return;
    }
    // Reparenting comes first because ReturnPoolable deactivates the object and may destroy it.
    GetTransform().SetParent(&manager->GetTransform(), false);
    manager->ReturnPoolable(this);
}

void Poolable::TryPool(engine::GameObject* object) {
    if (!object) return;
    Poolable* poolable = object->GetComponent<Poolable>();
    // An expired link covers both an instance never handed out and one whose pool is gone.
    if (poolable && !poolable->pool.expired() && PoolManager::instanceExists()) {
        poolable->Repool();
        return;
    }
    engine::Destroy(object);
}

engine::GameObject* Poolable::TryGetPoolable(const engine::GameObject* templateObject) {
    if (!templateObject) {
        engine::Log::Error("Poolable: TryGetPoolable of a missing template");
        return nullptr;
    }
    Poolable* templatePoolable = templateObject->GetComponent<Poolable>();
    if (templatePoolable && PoolManager::instanceExists()) {
        if (Poolable* instance = PoolManager::instance()->GetPoolable(templatePoolable))
            return &instance->GetGameObject();
    }
    return engine::Instantiate(*templateObject);
}

}  // namespace Core::Utilities
