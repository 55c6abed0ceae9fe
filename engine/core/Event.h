#pragma once

// A multicast event for the game's static broadcasts (a planet reset, a speed change, a language
// change). Handlers are called in subscription order. Dispatch is safe against handlers that
// unsubscribe themselves or others, or destroy their owners: a handler removed during a dispatch
// is not called afterwards in that dispatch, and one added during a dispatch is first called by
// the next dispatch. Dispatch allocates nothing; nested dispatch of the same event is allowed.

#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Adds a handler. `owner` identifies it for Unsubscribe(owner) (usually the subscribing
    // component). Returns an id for Unsubscribe(id).
    uint64_t Subscribe(const void* owner, Handler handler) {
        const uint64_t id = ++_nextId;
        _entries.push_back({id, owner, std::move(handler), true});
        return id;
    }

    // Removes every handler of owner.
    void Unsubscribe(const void* owner) {
        for (auto& e : _entries)
            if (e.owner == owner) e.alive = false;
        Compact();
    }
    void UnsubscribeId(uint64_t id) {
        for (auto& e : _entries)
            if (e.id == id) e.alive = false;
        Compact();
    }
    void Clear() {
        for (auto& e : _entries) e.alive = false;
        Compact();
    }

    void Invoke(Args... args) {
        ++_depth;
        const size_t count = _entries.size();  // handlers added during the dispatch wait
        for (size_t i = 0; i < count; ++i) {
            if (!_entries[i].alive) continue;
            // A deque keeps elements in place when handlers subscribe during the call.
            _entries[i].handler(args...);
        }
        --_depth;
        Compact();
    }

    int Count() const {
        int n = 0;
        for (const auto& e : _entries) n += e.alive ? 1 : 0;
        return n;
    }
    bool HasOwner(const void* owner) const {
        for (const auto& e : _entries)
            if (e.alive && e.owner == owner) return true;
        return false;
    }

private:
    struct Entry {
        uint64_t id;
        const void* owner;
        Handler handler;
        bool alive;
    };

    void Compact() {
        if (_depth == 0) std::erase_if(_entries, [](const Entry& e) { return !e.alive; });
    }

    std::deque<Entry> _entries;
    uint64_t _nextId = 0;
    int _depth = 0;
};

}  // namespace engine
