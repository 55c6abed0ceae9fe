#pragma once

// The files the game ships in the repository's data/ folder (the Earth's surface, the language
// tables), found wherever the program is started from.

#include <filesystem>
#include <string_view>

namespace game {

// The file `name` (a path below data/) looked for from the current directory upwards, then from
// the executable's directory upwards. False when there is none.
[[nodiscard]] bool FindDataFile(std::string_view name, std::filesystem::path& out);

}  // namespace game
