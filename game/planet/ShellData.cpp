/*
 * Turns a shell file into a coloured sphere mesh. The file is read whole, its header is checked
 * against the sphere formula and the file size, and each vertex's two bytes become one colour. The
 * caller's mesh is written only after the last check has passed, so a failed load leaves it as it
 * was.
 */
#include "game/planet/ShellData.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/render/Mesh.h"
#include "game/core/DataFiles.h"
#include "game/planet/ShellSphere.h"

namespace game {

namespace {

constexpr char kMagic[8] = {'S', 'W', 'E', 'A', 'R', 'T', 'H', '1'};
// 8 magic bytes plus four 4-byte fields; the vertex bytes start at this offset.
constexpr size_t kHeaderSize = 24;
// Keeps green below 1: 99 gives (99 + 0.5) / 100 = 0.995.
constexpr int kMaxMillionsPerVertex = 99;
// Far beyond any shell the game would draw; guards the allocation against a damaged header.
constexpr uint32_t kMaxFrequency = 256;
// The shell lies on the planet's surface (radius 15 in world units): one far from it is out of
// every blast's reach, so nobody on it could ever be killed.
constexpr float kMinRadius = 10.0f;
constexpr float kMaxRadius = 20.0f;

// Builds the value byte by byte, so host byte order and alignment don't matter. Does no bounds
// check: offset + 3 must lie inside bytes.
uint32_t ReadU32(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<uint32_t>(bytes[offset]) | (static_cast<uint32_t>(bytes[offset + 1]) << 8) |
           (static_cast<uint32_t>(bytes[offset + 2]) << 16) |
           (static_cast<uint32_t>(bytes[offset + 3]) << 24);
}

float ReadF32(const std::vector<uint8_t>& bytes, size_t offset) {
    const uint32_t bits = ReadU32(bytes, offset);
    float value;
    // Copies the bit pattern; a pointer cast would break the aliasing rules.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

bool ShellData::LoadFile(const std::filesystem::path& file, engine::Mesh& out) {
    std::vector<uint8_t> bytes;
    if (engine::Files::ReadBytes(file, bytes) != engine::FileStatus::Ok) {
        engine::Log::Error("failed to load the planet shell, reason: cannot read " + file.string());
        return false;
    }
    // The size test comes first, so the magic comparison and the header reads below stay inside
    // the buffer.
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        engine::Log::Error("failed to load the planet shell, reason: not a shell file: " + file.string());
        return false;
    }
    const uint32_t frequency = ReadU32(bytes, 8);
    const float radius = ReadF32(bytes, 12);
    const uint32_t vertexCount = ReadU32(bytes, 16);
    const uint32_t total = ReadU32(bytes, 20);
    // Frequency is bounded before it is cast and passed to VertexCount(). Frequency 2 needs 10 x 4
    // + 2 = 42 vertices and a file of 24 + 84 = 108 bytes. The negated radius test also rejects
    // NaN.
    if (frequency < 1 || frequency > kMaxFrequency ||
        vertexCount != static_cast<uint32_t>(ShellSphere::VertexCount(static_cast<int>(frequency))) ||
        !(radius >= kMinRadius && radius <= kMaxRadius) ||
        bytes.size() != kHeaderSize + 2 * static_cast<size_t>(vertexCount)) {
        engine::Log::Error("failed to load the planet shell, reason: inconsistent header in " +
                           file.string());
        return false;
    }

    std::vector<engine::Color> colours(vertexCount);
    uint64_t sum = 0;
    for (size_t v = 0; v < vertexCount; ++v) {
        const int land = bytes[kHeaderSize + 2 * v];
        const int millions = bytes[kHeaderSize + 2 * v + 1];
        if (millions > kMaxMillionsPerVertex) {
            engine::Log::Error("failed to load the planet shell, reason: population out of range in " +
                               file.string());
            return false;
        }
        sum += static_cast<uint64_t>(millions);
        // Half a million over the count keeps trunc(100 x green) exact after float rounding.
        const float green = millions > 0 ? (static_cast<float>(millions) + 0.5f) / 100.0f : 0.0f;
        colours[v] = engine::Color(0.0f, green, 0.0f, static_cast<float>(land) / 255.0f);
    }
    // Catches changed population bytes, which the size check cannot see.
    if (sum != total) {
        engine::Log::Error("failed to load the planet shell, reason: population total mismatch in " +
                           file.string());
        return false;
    }

    // The colours follow ShellSphere order, so entry v belongs to vertex v of the mesh built here;
    // they replace its uniform start colour.
    ShellSphere::BuildMesh(static_cast<int>(frequency), radius, engine::Color(0.0f, 0.0f, 0.0f, 0.0f), out);
    out.SetColors(colours);
    return true;
}

bool ShellData::LoadEarth(engine::Mesh& out) {
    std::filesystem::path file;
    if (!game::FindDataFile(kEarthFileName, file)) {
        engine::Log::Error("failed to load the planet shell, reason: data/earth-shell.bin not found");
        return false;
    }
    return LoadFile(file, out);
}

}  // namespace game
