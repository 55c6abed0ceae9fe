#pragma once

// Base of a scene component that exists at most once: class X : public Singleton<X>. The first
// one to be created (awakened) becomes the instance; a later one destroys its own game object at
// creation. The instance is cleared when it is destroyed, and reads as missing once its object is
// freed. The object does not survive scene changes unless its owner marks it so.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/SingleInstance.h"

namespace Core::Utilities {

template <class T>
class Singleton : public engine::Component {
public:
    // The live instance, or null. The pointer is valid during the current call only.
    static T* instance() { return _instance.Get(); }
    static bool instanceExists() { return instance() != nullptr; }

    // The creation step. Subclasses that override it call it first and stop when it destroyed
    // their object (IsDestroying()).
    void Awake() override {
        if (!_instance.Claim(static_cast<T*>(this))) engine::Destroy(&GetGameObject());
    }

    // The destruction step. Subclasses that override it call it.
    void OnDestroy() override { _instance.Release(static_cast<T*>(this)); }

protected:
    Singleton() = default;
    static void SetInstance(T* value) { _instance.Set(value); }

private:
    inline static engine::SingleInstance<T> _instance;
};

}  // namespace Core::Utilities
