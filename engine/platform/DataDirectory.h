#pragma once

// The persistent data directory of the game: preferences, save slots and anything else that must
// outlive the process.

#include <filesystem>
#include <string_view>

namespace engine {

class DataDirectory {
public:
    // $SHATTERWORLD_DATA_DIR when set (tests and CI), else $XDG_DATA_HOME/shatterworld, else
    // ~/.local/share/shatterworld. Resolved and created on the first call, then cached. When it
    // cannot be created the failure is logged once and the path is returned anyway, so file calls
    // fail with a status rather than write somewhere unexpected.
    static const std::filesystem::path& Path();

    // The rule of Path() on given environment values (null or empty means unset); home is used only
    // when neither variable is set. An empty result means no rule applies.
    static std::filesystem::path Resolve(const char* dataDir, const char* xdgDataHome, const char* home);

    // Safe join of a name built from data (see Paths::IsSafeName) onto Path().
    [[nodiscard]] static bool File(std::string_view name, std::filesystem::path& out);

    // Forgets the cached directory so that the next Path() reads the environment again (tests).
    static void Reset();
};

}  // namespace engine
