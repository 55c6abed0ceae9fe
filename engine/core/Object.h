#pragma once

// Base of everything the engine owns and hands out by handle: game objects and components.
// Objects register in a process-wide slot table; a Ref<T> (slot + generation) reads as null once
// its object has been freed, so "does it still exist" is always a safe question.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the life of the process (slot and generation packed).
    uint64_t InstanceId() const { return (static_cast<uint64_t>(_generation) << 32) | _slot; }
    uint32_t Slot() const { return _slot; }
    uint32_t Generation() const { return _generation; }

    // True from the moment Destroy() is called on it (or on an ancestor) until it is freed at the
    // end of the frame. A destroying object receives no further callbacks.
    bool IsDestroying() const { return _destroying; }

    // The object in a slot, or null when the slot is empty or holds a later generation.
    static Object* Resolve(uint32_t slot, uint32_t generation);
    // Number of objects alive in the process.
    static int LiveCount();

protected:
    bool _destroying = false;

private:
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

// A weak handle to an Object of type T. Copyable, comparable, hashable; never dangles.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: Ref<T> r = nullptr reads naturally
    Ref(const T* object) {  // NOLINT: handles are made from live pointers everywhere
        if (object) {
            _slot = object->Slot();
            _generation = object->Generation();
        }
    }
    template <class U>
    Ref(const Ref<U>& other)  // NOLINT: upcasts convert implicitly
        requires std::is_base_of_v<T, U> {
        if (U* p = other.Get()) *this = Ref(static_cast<const T*>(p));
    }

    // The object, or null when it has been freed (or the handle is empty).
    T* Get() const {
        if (_generation == 0) return nullptr;
        return static_cast<T*>(Object::Resolve(_slot, _generation));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // True when the object exists and Destroy() has not been called on it.
    bool IsAlive() const {
        T* p = Get();
        return p && !p->IsDestroying();
    }

    void Reset() { _slot = _generation = 0; }
    uint64_t Key() const { return (static_cast<uint64_t>(_generation) << 32) | _slot; }

    friend bool operator==(const Ref& a, const Ref& b) {
        return a._slot == b._slot && a._generation == b._generation;
    }

private:
    uint32_t _slot = 0;
    uint32_t _generation = 0;  // 0 means empty: live objects never have generation 0
};

template <class T>
struct RefHash {
    size_t operator()(const Ref<T>& r) const { return std::hash<uint64_t>{}(r.Key()); }
};

}  // namespace engine
