#pragma once

// A reuse list of elements made by a factory: Get hands out the element added last (making one
// when none is left), Return takes it back. The pool owns the lists, never the elements' lifetime:
// it never drops or destroys what it made. T is a copyable value with reference meaning (a handle,
// a shared pointer, an id). Single-threaded.
//
// Once the pool holds its elements, Get and Return do not allocate; Return's membership test is
// linear in the number of elements ever made.

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace Core::Utilities {

template <class T>
class Pool {
public:
    using Factory = std::function<T()>;
    // Runs on an element; an empty action means none.
    using Action = std::function<void(const T&)>;

    // Throws std::invalid_argument("factory") when factory is empty. Makes initialCapacity
    // elements at once when it is above 0.
    Pool(Factory factory, Action reset, int initialCapacity)
        : m_Factory(std::move(factory)), m_Reset(std::move(reset)) {
        if (!m_Factory) throw std::invalid_argument("factory");
        // Growing here dispatches to this class's AddNewElement only: a subclass that overrides it
        // passes 0 and grows in its own constructor.
        if (initialCapacity > 0) Grow(initialCapacity);
    }
    explicit Pool(Factory factory) : Pool(std::move(factory), Action{}, 0) {}
    Pool(Factory factory, int initialCapacity) : Pool(std::move(factory), Action{}, initialCapacity) {}

    virtual ~Pool() = default;
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // Hands out an element after running the pool's reset on it.
    virtual T Get() { return Get(m_Reset); }
    // Hands out the element added last, growing by one when none is available, after running
    // resetOverride on it when it is not empty. Throws std::logic_error("Failed to grow pool")
    // when growing leaves nothing to hand out.
    virtual T Get(const Action& resetOverride) {
        if (m_Available.empty()) Grow(1);
        if (m_Available.empty()) throw std::logic_error("Failed to grow pool");
        T item = m_Available.back();
        m_Available.pop_back();
        if (resetOverride) resetOverride(item);
        return item;
    }

    // True when the pool made item, whether it is out or available.
    virtual bool Contains(const T& item) const {
        return std::find(m_All.begin(), m_All.end(), item) != m_All.end();
    }

    // Takes back an element that is out. Throws std::logic_error, leaving the pool unchanged, for
    // an element the pool did not make or one that is already available.
    virtual void Return(const T& item) {
        if (Contains(item) && !IsAvailable(item)) {
            ReturnToPoolInternal(item);
            return;
        }
        throw std::logic_error("Trying to return an item to a pool that does not contain it: " +
                               ItemText(item) + ", " + ToString());
    }

    virtual void ReturnAll() { ReturnAll(Action{}); }
    // Takes back every element that is out, in the order they were made, running preReturn (when
    // not empty) on each first.
    virtual void ReturnAll(const Action& preReturn) {
        // Indexing, because preReturn may make the pool grow.
        for (size_t i = 0; i < m_All.size(); ++i) {
            const T item = m_All[i];
            if (IsAvailable(item)) continue;
            if (preReturn) preReturn(item);
            ReturnToPoolInternal(item);
        }
    }

    // Makes amount new available elements.
    void Grow(int amount) {
        for (int i = 0; i < amount; ++i) AddNewElement();
    }

    // A factory that makes an empty element, for constructors that install the real one later.
    static T DummyFactory() { return T{}; }

    int CountAll() const { return static_cast<int>(m_All.size()); }
    int CountAvailable() const { return static_cast<int>(m_Available.size()); }
    // The pool's text form in error messages: its class and its counts.
    std::string ToString() const {
        return Demangle(typeid(*this)) + " (" + std::to_string(m_All.size()) + " made, " +
               std::to_string(m_Available.size()) + " available)";
    }

protected:
    // Puts an element that is out back on the available stack.
    virtual void ReturnToPoolInternal(const T& element) { m_Available.push_back(element); }
    // Makes one element with the factory; it is available at once.
    virtual void AddNewElement() {
        T element = m_Factory();
        m_All.push_back(element);
        m_Available.push_back(element);
    }
    // The element's text form in error messages; empty for a missing element.
    virtual std::string ItemText(const T& item) const {
        constexpr bool pointerLike = requires { static_cast<bool>(item), *item; };
        if constexpr (pointerLike && requires(std::ostream & os) { os << *item; }) {
            if (!item) return {};
            std::ostringstream text;
            text << *item;
            return text.str();
        } else if constexpr (pointerLike) {
            if (!item) return {};
            std::ostringstream text;
            text << static_cast<const void*>(&*item);
            return text.str();
        } else if constexpr (requires(std::ostream & os) { os << item; }) {
            std::ostringstream text;
            text << item;
            return text.str();
        } else {
            return {};
        }
    }

    // The readable form of a type's name, for error messages.
    static std::string Demangle(const std::type_info& type) {
        int status = 0;
        char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
        std::string name = status == 0 && demangled ? demangled : type.name();
        std::free(demangled);
        return name;
    }

    bool IsAvailable(const T& item) const {
        return std::find(m_Available.begin(), m_Available.end(), item) != m_Available.end();
    }

    Factory m_Factory;
    Action m_Reset;
    // A stack: the element added last is handed out first.
    std::vector<T> m_Available;
    // Every element ever made, in the order made; a superset of m_Available.
    std::vector<T> m_All;
};

}  // namespace Core::Utilities
