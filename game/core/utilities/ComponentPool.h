#pragma once

// A pool of scene components, held by handle: an element's object is deactivated when it is made
// or returned and activated when it is handed out. An element whose object was destroyed behind
// the pool's back (a scene change) reads as missing: it is dropped instead of handed out, and the
// pool grows in its place.

#include <algorithm>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/utilities/Pool.h"

namespace Core::Utilities {

template <class T>
class ComponentPool : public Pool<engine::Ref<T>> {
    static_assert(std::is_base_of_v<engine::Component, T>, "component pools hold scene components");

public:
    using Base = Pool<engine::Ref<T>>;
    using Base::Get;
    using Base::ReturnAll;
    using typename Base::Action;
    using typename Base::Factory;

    // As Pool's constructors; the initial elements are made here so that they are deactivated.
    ComponentPool(Factory factory, Action reset, int initialCapacity)
        : Base(std::move(factory), std::move(reset), 0) {
        if (initialCapacity > 0) this->Grow(initialCapacity);
    }
    explicit ComponentPool(Factory factory) : ComponentPool(std::move(factory), Action{}, 0) {}
    ComponentPool(Factory factory, int initialCapacity)
        : ComponentPool(std::move(factory), Action{}, initialCapacity) {}

    // Runs resetOverride while the element's object is still inactive, then activates it, so its
    // OnEnable sees the reset state.
    engine::Ref<T> Get(const Action& resetOverride) override {
        DropDestroyedOnTop();
        engine::Ref<T> item = Base::Get(resetOverride);
        if (T* component = item.Get()) component->GetGameObject().SetActive(true);
        return item;
    }

    // Skips elements destroyed since they were handed out: there is nothing left to return.
    void ReturnAll(const Action& preReturn) override {
        DropDestroyed();
        Base::ReturnAll(preReturn);
    }

protected:
    void ReturnToPoolInternal(const engine::Ref<T>& element) override {
        if (element.IsAlive()) element->GetGameObject().SetActive(false);
        Base::ReturnToPoolInternal(element);
    }

    // A factory that makes nothing (a template without a prefab) adds nothing, so that Get reports
    // the failure instead of handing out a missing element.
    void AddNewElement() override {
        engine::Ref<T> element = this->m_Factory();
        if (!element.IsAlive()) return;
        this->m_All.push_back(element);
        this->m_Available.push_back(element);
        element->GetGameObject().SetActive(false);
    }

    // "Name (Type)" of the element's object; empty when it no longer exists.
    std::string ItemText(const engine::Ref<T>& item) const override {
        T* component = item.Get();
        if (!component) return {};
        return component->Name() + " (" + Base::Demangle(typeid(*component)) + ")";
    }

private:
    void DropDestroyedOnTop() {
        while (!this->m_Available.empty() && !this->m_Available.back().IsAlive()) {
            auto& all = this->m_All;
            all.erase(std::find(all.begin(), all.end(), this->m_Available.back()));
            this->m_Available.pop_back();
        }
    }

    void DropDestroyed() {
        auto destroyed = [](const engine::Ref<T>& element) { return !element.IsAlive(); };
        std::erase_if(this->m_All, destroyed);
        std::erase_if(this->m_Available, destroyed);
    }
};

}  // namespace Core::Utilities
