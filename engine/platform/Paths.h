#pragma once

// Safe file names built from data (save-slot names, record identifiers): a name may go into
// subfolders but can never leave the directory it is joined to.

#include <filesystem>
#include <string_view>

namespace engine {

class Paths {
public:
    // True for a relative name that stays inside its base: not empty, no leading '/' or '\\', no
    // drive letter, no "." or ".." component, no empty component, no NUL or backslash.
    static bool IsSafeName(std::string_view name);

    // base / name when IsSafeName(name); otherwise false and out untouched.
    [[nodiscard]] static bool Join(const std::filesystem::path& base, std::string_view name,
                                   std::filesystem::path& out);
};

}  // namespace engine
