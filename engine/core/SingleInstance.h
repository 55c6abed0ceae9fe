#pragma once

// The one registered object of a kind. A class declares a slot as a static member
//     static inline engine::SingleInstance<GameController> Control;
// and its object fills the slot at creation (Awake) and empties it when it is destroyed. The slot
// keeps a handle to the object, so it reads null once the object has been freed, whether or not
// anyone emptied it. T is the object's own class, or an interface that the object implements (the
// object itself is always an engine Object). Main thread only, like everything it holds.

#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class SingleInstance {
public:
    // The registered object, or null. The pointer is valid during the current call only.
    T* Get() const {
        Object* owner = _owner.Get();
        return owner ? _view(owner) : nullptr;
    }
    // Reads like the plain pointer it stands for: if (T* t = X::Instance), X::Instance->Call().
    operator T*() const { return Get(); }  // NOLINT(google-explicit-constructor)
    T* operator->() const { return Get(); }

    // object becomes the registered one; the last registration wins.
    template <class U>
    requires std::is_base_of_v<T, U> && std::is_base_of_v<Object, U>
    void Set(U* object) {
        _owner = Ref<Object>(static_cast<const Object*>(object));
        _view = [](Object* owner) -> T* { return static_cast<U*>(owner); };
    }
    // The rule of a kind that lives at most once: object becomes the registered one unless another
    // object that has not been freed holds the slot; false then, and the later object gives way.
    template <class U>
    requires std::is_base_of_v<T, U> && std::is_base_of_v<Object, U>
    bool Claim(U* object) {
        const T* held = Get();
        if (held && held != object) return false;
        Set(object);
        return true;
    }
    // Empties the slot only if object holds it.
    void Release(const T* object) {
        if (Get() != object) return;
        _owner.Reset();
    }

private:
    Ref<Object> _owner;
    // The registered object as a T, from the Object it is (no pointer is kept that could dangle).
    T* (*_view)(Object*) = nullptr;
};

}  // namespace engine
