#pragma once

// Names of shader properties ("_Color", "_DamageAmount") interned as small integer ids, so that
// per-frame code and backends compare ints instead of strings. Ids are stable for the run.

#include <string>
#include <string_view>

namespace engine {

class ShaderProperty {
public:
    // The id of name, assigned on first use. Thread-safe.
    static int Id(std::string_view name);
    // The name of an id that Id() returned; the reference stays valid for the run.
    static const std::string& Name(int id);
};

}  // namespace engine
