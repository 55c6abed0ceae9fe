#pragma once

// Marks a template object as pooled by the PoolManager, and each clone with the pool it came from.
// The instance moves between made (inactive, available), handed out (active, pool set) and
// returned (inactive, available) for as long as the manager lives.

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace Core::Utilities {

template <class T>
class ComponentPool;

class Poolable : public engine::Component {
public:
    // Clones made when the template's pool is created (a template setting; clones copy it).
    int initialPoolCapacity = 0;
    // The pool this instance was handed out from; unset before its first hand-out and expired once
    // the pool manager that owns the pool is gone.
    std::weak_ptr<ComponentPool<Poolable>> pool;

    // Moves this instance under the pool manager's transform, keeping its local position, rotation
    // and scale, and returns it to its pool. An instance that cannot be returned (no manager, no
    // pool) is destroyed, with a logged error.
    virtual void Repool();

    // Repools object when it carries a Poolable with a pool and a pool manager exists; otherwise
    // destroys it. Null does nothing.
    static void TryPool(engine::GameObject* object);
    // A pooled instance of templateObject when it carries a Poolable and a pool manager exists;
    // otherwise (or when pooling fails, logged) a plain clone at the template's position and
    // rotation. Null for a null template or one that cannot be cloned (logged). The pointer is
    // valid during the current call only.
    static engine::GameObject* TryGetPoolable(const engine::GameObject* templateObject);
};

}  // namespace Core::Utilities
