/*
 * Maps each template to its own pool and moves instances in and out of it. Start fills the map
 * from the list, and GetPoolable adds a template that is not there yet. An instance learns its
 * pool when it is handed out, and ReturnPoolable relies on that link alone, never on the map.
 * Exceptions thrown by the pools are caught here and logged.
 */
#include "game/core/utilities/PoolManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Core::Utilities {

void PoolManager::Start() {
    for (auto it = poolables.begin(); it != poolables.end(); ++it) {
        Poolable* templatePoolable = it->Get();
        if (!templatePoolable) continue;
        if (m_Pools.contains(*it)) {
            // A pool made on demand before Start is kept silently; only a repeat in the list is a
            // scene mistake.
            if (std::find(poolables.begin(), it, *it) != it)
                engine::Log::Error("PoolManager: template listed twice in poolables: " +
                                   templatePoolable->Name());
            continue;
        }
        CreatePool(*it);
    }
}

Poolable* PoolManager::GetPoolable(const engine::Ref<Poolable>& templatePoolable) {
    if (!templatePoolable) {
        engine::Log::Error("PoolManager: GetPoolable of a missing template");
        return nullptr;
    }
    auto found = m_Pools.find(templatePoolable);
    if (found == m_Pools.end()) {
        CreatePool(templatePoolable);
        found = m_Pools.find(templatePoolable);
    }
    // An unordered_map keeps references to its values valid through rehashing, so this one holds
    // even if making a clone registers another pool.
    const std::shared_ptr<TemplatePool>& pool = found->second;
    try {
        // When no clone can be made, the pool stays empty and Get throws, which ends in the null
        // return below.
        Poolable* instance = pool->Get().Get();
        instance->pool = pool;
        return instance;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("PoolManager: ") + error.what());
        return nullptr;
    }
}

void PoolManager::ReturnPoolable(Poolable* poolable) {
    if (!poolable) {
        engine::Log::Error("PoolManager: ReturnPoolable of a missing instance");
        return;
    }
    // The locked pointer keeps the pool alive until this call ends, even if deactivating the
    // object brings the manager down.
    const std::shared_ptr<ComponentPool<Poolable>> pool = poolable->pool.lock();
    if (!pool) {
        // Nothing can take it back, and left active it would stay in play: remove it instead.
        engine::Log::Error("PoolManager: '" + poolable->Name() + "' has no pool to return to; destroyed");
        engine::Destroy(&poolable->GetGameObject());
        return;
    }
    try {
        pool->Return(poolable);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("PoolManager: ") + error.what());
        // Returned twice: it is already pooled and inactive. Unknown to its pool: remove it.
        if (!pool->Contains(poolable)) engine::Destroy(&poolable->GetGameObject());
    }
}

AutoComponentTemplatePool<Poolable>* PoolManager::PoolOf(
    const engine::Ref<Poolable>& templatePoolable) const {
    auto found = m_Pools.find(templatePoolable);
    return found == m_Pools.end() ? nullptr : found->second.get();
}

PoolManager::TemplatePool& PoolManager::CreatePool(const engine::Ref<Poolable>& templatePoolable) {
    // The template must be alive, as its capacity is read here. With a capacity above 0 the
    // constructor already clones, so Initialize runs before the pool is in m_Pools.
    auto pool = std::make_shared<TemplatePool>(
        templatePoolable, [this](const engine::Ref<Poolable>& clone) { Initialize(clone); },
        TemplatePool::Action{}, templatePoolable->initialPoolCapacity);
    return *m_Pools.emplace(templatePoolable, std::move(pool)).first->second;
}

void PoolManager::Initialize(const engine::Ref<Poolable>& clone) {
    clone->GetTransform().SetParent(&GetTransform(), false);
}

}  // namespace Core::Utilities
