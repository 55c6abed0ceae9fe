#pragma once

// The scene's registry of template pools: one AutoComponentTemplatePool per template Poolable.
// Clones live under the manager's transform while available; the pools (not the clones' objects)
// die with the manager. Weapons take instances with GetPoolable and give them back with
// ReturnPoolable (or Poolable::Repool); neither lets an error escape into the frame.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/utilities/AutoComponentTemplatePool.h"
#include "game/core/utilities/Poolable.h"
#include "game/core/utilities/Singleton.h"

namespace Core::Utilities {

class PoolManager : public Singleton<PoolManager> {
public:
    // Templates to pre-pool at Start, in order, set while the scene is built. Missing entries are
    // skipped; a template listed twice is registered once (the repeat is logged).
    std::vector<engine::Ref<Poolable>> poolables;

    // Registers the pools of poolables, each pre-made with its template's initialPoolCapacity.
    void Start() override;

    // An active instance of templatePoolable with its pool set, creating the template's pool on
    // first use. Null when the template is missing or cannot be cloned (logged). The pointer is
    // valid during the current call only.
    Poolable* GetPoolable(const engine::Ref<Poolable>& templatePoolable);
    // Deactivates poolable and gives it back to the pool it came from. An instance that has no
    // pool or that its pool does not know is destroyed, a repeated return is ignored; both are
    // logged.
    void ReturnPoolable(Poolable* poolable);

    // The pool of a template, or null when none has been made yet.
    AutoComponentTemplatePool<Poolable>* PoolOf(const engine::Ref<Poolable>& templatePoolable) const;

private:
    using TemplatePool = AutoComponentTemplatePool<Poolable>;

    // Makes and registers the pool of a template that has none.
    TemplatePool& CreatePool(const engine::Ref<Poolable>& templatePoolable);
    // Parents a new clone under this manager, keeping the clone's local values.
    void Initialize(const engine::Ref<Poolable>& clone);

    // Shared so that each instance's weak `pool` expires with this manager.
    std::unordered_map<engine::Ref<Poolable>, std::shared_ptr<TemplatePool>, engine::RefHash<Poolable>>
        m_Pools;
};

}  // namespace Core::Utilities
