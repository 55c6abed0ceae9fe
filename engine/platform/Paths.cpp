#include "engine/platform/Paths.h"

#include <algorithm>

namespace engine {

bool Paths::IsSafeName(std::string_view name) {
    if (name.empty()) return false;
    // Backslashes and drive letters are separators or roots on other platforms; refusing them
    // keeps a name that is safe here safe everywhere.
    if (name.find('\0') != std::string_view::npos || name.find('\\') != std::string_view::npos) return false;
    if (name.find(':') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

bool Paths::Join(const std::filesystem::path& base, std::string_view name, std::filesystem::path& out) {
    if (!IsSafeName(name)) return false;
    out = base / std::filesystem::path(name);
    return true;
}

}  // namespace engine
