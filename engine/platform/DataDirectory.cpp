/*
 * Picks one directory for the game's persistent data and builds file paths inside it. Path()
 * gathers the environment values, hands them to Resolve, creates the resulting directory and keeps
 * its path in a function-local static, which later calls reuse until Reset empties it.
 */
#include "engine/platform/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace engine {

namespace {
std::optional<std::filesystem::path>& Cached() {
    static std::optional<std::filesystem::path> path;
    return path;
}

bool IsSet(const char* value) { return value != nullptr && value[0] != '\0'; }

const char* HomeFromPasswordDatabase() {
    const passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr ? entry->pw_dir : nullptr;
}
}  // namespace

std::filesystem::path DataDirectory::Resolve(const char* dataDir, const char* xdgDataHome, const char* home) {
    // The override is used exactly as given: /tmp/t stays /tmp/t, with no shatterworld folder
    // added.
    if (IsSet(dataDir)) return std::filesystem::path(dataDir);
    // The base directory convention says a relative XDG_DATA_HOME is invalid and must be ignored.
    if (IsSet(xdgDataHome) && xdgDataHome[0] == '/')
        return std::filesystem::path(xdgDataHome) / "shatterworld";
    if (IsSet(home)) return std::filesystem::path(home) / ".local" / "share" / "shatterworld";
    return {};
}

const std::filesystem::path& DataDirectory::Path() {
    auto& cached = Cached();
    if (cached) return *cached;
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset, so the password database is asked in that case too.
    std::filesystem::path path = Resolve(std::getenv("SHATTERWORLD_DATA_DIR"), std::getenv("XDG_DATA_HOME"),
                                         IsSet(home) ? home : HomeFromPasswordDatabase());
    if (path.empty()) {
        Log::Error("data directory: no home directory; using the working directory");
        path = std::filesystem::path("shatterworld-data");
    }
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) Log::Error("data directory could not be created");
    cached = std::move(path);
    return *cached;
}

bool DataDirectory::File(std::string_view name, std::filesystem::path& out) {
    return Paths::Join(Path(), name, out);
}

// Destroys the path that Path() returned by reference, so no caller may hold that reference across
// this call.
void DataDirectory::Reset() { Cached().reset(); }

}  // namespace engine
