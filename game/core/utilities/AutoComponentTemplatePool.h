#pragma once

// A component pool whose elements are clones of a template object (an inactive object that
// carries its prefab), given as the template's T component. A clone is built at the template's
// own position and rotation, then m_Initialize runs on it while it is still active, before the
// pool deactivates it.

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "game/core/utilities/ComponentPool.h"

namespace Core::Utilities {

template <class T>
class AutoComponentTemplatePool : public ComponentPool<T> {
public:
    using Base = ComponentPool<T>;
    using typename Base::Action;

    explicit AutoComponentTemplatePool(engine::Ref<T> templateComponent)
        : AutoComponentTemplatePool(std::move(templateComponent), Action{}, Action{}, 0) {}
    AutoComponentTemplatePool(engine::Ref<T> templateComponent, Action initialize)
        : AutoComponentTemplatePool(std::move(templateComponent), std::move(initialize), Action{}, 0) {}
    AutoComponentTemplatePool(engine::Ref<T> templateComponent, Action initialize, Action reset)
        : AutoComponentTemplatePool(std::move(templateComponent), std::move(initialize), std::move(reset),
                                    0) {}
    AutoComponentTemplatePool(engine::Ref<T> templateComponent, int initialCapacity)
        : AutoComponentTemplatePool(std::move(templateComponent), Action{}, Action{}, initialCapacity) {}
    // Nothing is made before the template is known: the base starts with the dummy factory.
    AutoComponentTemplatePool(engine::Ref<T> templateComponent, Action initialize, Action reset,
                              int initialCapacity)
        : Base(&Base::DummyFactory, std::move(reset), 0),
          m_Template(std::move(templateComponent)),
          m_Initialize(std::move(initialize)) {
        this->m_Factory = [this] { return CloneTemplate(); };
        if (initialCapacity > 0) this->Grow(initialCapacity);
    }

protected:
    engine::Ref<T> m_Template;
    Action m_Initialize;

private:
    // A missing element when the template is gone or cannot be cloned (both logged).
    engine::Ref<T> CloneTemplate() {
        T* templateComponent = m_Template.Get();
        if (!templateComponent) {
            engine::Log::Error("template pool: the template no longer exists");
            return nullptr;
        }
        engine::GameObject* clone = engine::Instantiate(templateComponent->GetGameObject());
        if (!clone) return nullptr;
        engine::Ref<T> element(clone->GetComponent<T>());
        if (!element) {
            engine::Log::Error("template pool: the clone lacks the pooled component");
            engine::Destroy(clone);
            return nullptr;
        }
        if (m_Initialize) m_Initialize(element);
        return element;
    }
};

}  // namespace Core::Utilities
