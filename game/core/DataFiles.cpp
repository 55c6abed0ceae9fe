/*
 * Finds a data file by climbing from a starting folder towards the root and taking the first
 * match, so the nearest data folder wins.
 */
#include "game/core/DataFiles.h"

#include <string>
#include <system_error>

namespace game {

namespace {

bool FindUpwards(std::filesystem::path dir, const std::filesystem::path& relative,
                 std::filesystem::path& out) {
    std::error_code error;
    while (!dir.empty()) {
        const std::filesystem::path candidate = dir / relative;
        // With an error code passed in, a candidate that cannot be examined counts as absent and
        // the climb goes on instead of throwing.
        if (std::filesystem::is_regular_file(candidate, error)) {
            out = candidate;
            return true;
        }
        const std::filesystem::path parent = dir.parent_path();
        // The root folder is its own parent; without this test the loop would never end there.
        if (parent == dir) break;
        dir = parent;
    }
    return false;
}

}  // namespace

bool FindDataFile(std::string_view name, std::filesystem::path& out) {
    const std::filesystem::path relative = std::filesystem::path("data") / std::string(name);
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    if (!error && FindUpwards(current, relative, out)) return true;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return !error && FindUpwards(executable.parent_path(), relative, out);
}

}  // namespace game
