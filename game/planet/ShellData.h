#pragma once

// The Earth's surface as the game ships it: data/earth-shell.bin, written by
// tools/earth/generate.js, turned into the shell mesh at run time.
//
// File layout (little-endian): the 8 bytes "SWEARTH1", uint32 frequency of the ShellSphere,
// float radius (10 to 20: on the planet's surface), uint32 vertex count (10 x frequency^2 + 2),
// uint32 population total in millions; then two bytes per vertex in ShellSphere order: land (0
// ocean to 255 land, the coverage around the vertex) and the millions of people living there (0
// to 99).
//
// In the mesh, alpha = land / 255 and green = (millions + 0.5) / 100 (0 where nobody lives), so
// that trunc(100 x green) gives the millions back exactly; red and blue start at 0.

#include <filesystem>
#include <string_view>

namespace engine {
class Mesh;
}

namespace game {

class ShellData {
public:
    static constexpr std::string_view kEarthFileName = "earth-shell.bin";

    // Reads a shell file into out (positions, normals, colours, indices). False, with an error
    // logged and out untouched, when the file is missing, truncated or inconsistent.
    [[nodiscard]] static bool LoadFile(const std::filesystem::path& file, engine::Mesh& out);

    // LoadFile() on the shipped Earth, found with game::FindDataFile().
    [[nodiscard]] static bool LoadEarth(engine::Mesh& out);
};

}  // namespace game
