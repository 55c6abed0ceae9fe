/*
 * Turns a path into a shared render material. A load first looks in a cache of materials already
 * made; on a miss it finds the stored look in a table built once, creates the material from that
 * look's shader and values, and caches it under the path. The table stays fixed after it is built,
 * while the cache grows with loads and shrinks when unused entries are dropped.
 */
#include "game/content/PlanetMaterials.h"

#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Material.h"

using namespace engine;

namespace {

// One stored material: its shader and the values that make this planet's look.
struct MaterialLook {
    // The names here are views, not copies: the text they point to must outlive the table, as
    // string literals do.
    std::string_view shader;
    std::vector<std::pair<std::string_view, Color>> colours;
    std::vector<std::pair<std::string_view, float>> floats;
};

// Every stored material, by path. Surface looks draw the shell, core looks the voxel terrain.
const std::map<std::string, MaterialLook, std::less<>>& Looks() {
    static const std::map<std::string, MaterialLook, std::less<>> looks = [] {
        std::map<std::string, MaterialLook, std::less<>> m;
        const std::string surface(PlanetMaterials::kSurfacePath);
        const std::string core(PlanetMaterials::kCorePath);
        for (const char* name : {"Earth", "Rock", "Machine", "Flat", "Custom", "Belt", "Donut", "Cube",
                                 "FlatEarth", "DonutEarth", "CubeEarth"}) {
            m[surface + name] = {"PlanetShell", {}, {}};
        }
        for (const char* name : {"Earth", "Rock", "Machine", "Ghost", "Pumpkin", "Ice"}) {
            m[core + name] = {"VoxelTerrain", {}, {}};
        }
        return m;
    }();
    return looks;
}

std::map<std::string, std::shared_ptr<Material>, std::less<>>& Loaded() {
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> loaded;
    return loaded;
}

// The stored look for path; a "Fallback" path without a look of its own takes the full one.
const MaterialLook* FindLook(std::string_view path) {
    const auto& looks = Looks();
    if (auto it = looks.find(path); it != looks.end()) return &it->second;
    if (path.ends_with(PlanetMaterials::kFallbackSuffix)) {
        // Only this local view is shortened. The caller still caches under the full path, so a
        // fallback and its full version become two separate materials with the same look.
        path.remove_suffix(PlanetMaterials::kFallbackSuffix.size());
        if (auto it = looks.find(path); it != looks.end()) return &it->second;
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<Material> PlanetMaterials::Load(std::string_view path) {
    auto& loaded = Loaded();
    if (auto it = loaded.find(path); it != loaded.end()) return it->second;
    const MaterialLook* look = FindLook(path);
    // A failed path is not cached, so a repeated request searches and logs again.
    if (!look) {
        Log::Error("no planet material at " + std::string(path));
        return nullptr;
    }
    std::shared_ptr<Material> material = Material::Create(look->shader);
    for (const auto& [name, value] : look->colours) material->SetColor(name, value);
    for (const auto& [name, value] : look->floats) material->SetFloat(name, value);
    loaded.emplace(std::string(path), material);
    return material;
}

void PlanetMaterials::UnloadUnused() {
    // A count of 1 means that only the cache still holds the material. A later Load builds a new
    // one from the stored look, so values changed on the dropped one are lost.
    std::erase_if(Loaded(), [](const auto& entry) { return entry.second.use_count() == 1; });
}

bool PlanetMaterials::Exists(std::string_view path) { return FindLook(path) != nullptr; }
