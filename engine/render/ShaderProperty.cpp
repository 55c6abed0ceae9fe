/*
 * Hands out ids as positions in a list of names, with a hash map for the way back from name to id.
 * One mutex guards both containers, which grow together and never shrink.
 */
#include "engine/render/ShaderProperty.h"

#include <cassert>
#include <deque>
#include <mutex>
#include <unordered_map>

namespace engine {

namespace {
// The transparent hash and equality let find take a string_view, so looking up a known name builds
// no std::string.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct NameTable {
    std::mutex mutex;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids;
    std::deque<std::string> names;  // a deque keeps references stable as it grows
};

NameTable& Table() {
    static NameTable table;
    return table;
}
}  // namespace

int ShaderProperty::Id(std::string_view name) {
    NameTable& t = Table();
    std::lock_guard lock(t.mutex);
    if (auto it = t.ids.find(name); it != t.ids.end()) return it->second;
    const int id = static_cast<int>(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(t.names.back(), id);
    return id;
}

const std::string& ShaderProperty::Name(int id) {
    NameTable& t = Table();
    std::lock_guard lock(t.mutex);
    assert(id >= 0 && static_cast<size_t>(id) < t.names.size());
    return t.names[static_cast<size_t>(id)];
}

}  // namespace engine
