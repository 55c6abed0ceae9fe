/*
 * Builds planet materials on demand from a table of looks written in code. Load resolves a path
 * with StoredPath, returns the cached material if there is one, and otherwise creates it from its
 * look and caches it. Callers of one path receive the same object, so a property changed by one
 * shows for the others. The table and the cache are function-local statics, each created on first
 * use.
 */
#include "game/core/PlanetMaterials.h"

#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Material.h"

namespace game {

using namespace engine;

namespace {

// One stored material: its shader and the values that make this planet's look.
struct MaterialLook {
    // A view, not a copy: shader and property names must outlive the table, which the string
    // literals used here do.
    std::string_view shader;
    // Only the properties listed here are set on a new material; an empty list sets none.
    std::vector<std::pair<std::string_view, Color>> colours;
    std::vector<std::pair<std::string_view, float>> floats;
};

// A shell look: seas, land, ice and city lights (the shell shader's defaults are the Earth's).
MaterialLook Surface(Color water, Color shallow, Color ground, Color desert, Color ice, Color lights,
                     float iceLatitude, float cityLights) {
    // The six colours share one type, so swapped arguments would still compile; each call has to
    // keep the order water, shallow, ground, desert, ice, lights.
    return {"PlanetShell",
            {{"_WaterColour", water},
             {"_ShallowColour", shallow},
             {"_GroundColour", ground},
             {"_DesertColour", desert},
             {"_IceColour", ice},
             {"_LightColour", lights}},
            {{"_IceLatitude", iceLatitude}, {"_CityLights", cityLights}}};
}

// A terrain look: crust, mantle and core, and the colours of heat, frost and impact glow.
MaterialLook Core(Color crust, Color deep, Color core, Color hot, Color cold, Color glow) {
    // The float list is empty, so a terrain look differs from the shader's own values in colours
    // only.
    return {"VoxelTerrain",
            {{"_Color", crust},
             {"_DeepColor", deep},
             {"_CoreColor", core},
             {"_HotColor", hot},
             {"_ColdColor", cold},
             {"_GlowColor", glow}},
            {}};
}

// Every stored material, by path. Surface looks draw the shell, core looks the voxel terrain.
const std::map<std::string, MaterialLook, std::less<>>& Looks() {
    // Filled once by the lambda and constant afterwards, so references to its entries stay valid.
    // std::less<> lets a string_view be looked up without building a string.
    static const std::map<std::string, MaterialLook, std::less<>> looks = [] {
        std::map<std::string, MaterialLook, std::less<>> m;
        const std::string surface(PlanetMaterials::kSurfacePath);
        const std::string core(PlanetMaterials::kCorePath);
        // These names share a look without overrides, yet each path still gets a material object
        // of its own, because the cache is keyed by path.
        for (const char* name : {"Earth", "Flat", "Custom", "FlatEarth", "DonutEarth", "CubeEarth"}) {
            m[surface + name] = {"PlanetShell", {}, {}};
        }
        m[surface + "Rock"] =
            Surface({0.2f, 0.07f, 0.05f}, {0.38f, 0.14f, 0.07f}, {0.55f, 0.3f, 0.18f}, {0.78f, 0.47f, 0.26f},
                    {0.92f, 0.86f, 0.8f}, {1.0f, 0.6f, 0.3f}, 0.95f, 2.0f);
        m[surface + "Machine"] =
            Surface({0.05f, 0.07f, 0.09f}, {0.12f, 0.15f, 0.18f}, {0.36f, 0.39f, 0.43f}, {0.5f, 0.52f, 0.56f},
                    {0.7f, 0.75f, 0.8f}, {0.4f, 0.9f, 1.0f}, 1.1f, 3.0f);
        m[surface + "Belt"] =
            Surface({0.08f, 0.18f, 0.34f}, {0.3f, 0.5f, 0.66f}, {0.74f, 0.8f, 0.86f}, {0.86f, 0.89f, 0.93f},
                    {0.96f, 0.98f, 1.0f}, {1.0f, 0.85f, 0.6f}, 0.6f, 2.0f);
        m[surface + "Donut"] =
            Surface({0.33f, 0.13f, 0.3f}, {0.6f, 0.3f, 0.52f}, {0.86f, 0.56f, 0.34f}, {0.95f, 0.76f, 0.5f},
                    {1.0f, 0.86f, 0.92f}, {1.0f, 0.8f, 0.6f}, 0.9f, 2.0f);
        m[surface + "Cube"] =
            Surface({0.04f, 0.2f, 0.2f}, {0.1f, 0.4f, 0.38f}, {0.26f, 0.45f, 0.2f}, {0.62f, 0.6f, 0.36f},
                    {0.92f, 0.95f, 1.0f}, {1.0f, 0.8f, 0.5f}, 0.9f, 2.0f);

        m[core + "Earth"] = {"VoxelTerrain", {}, {}};
        m[core + "Rock"] = Core({0.6f, 0.34f, 0.22f}, {0.4f, 0.18f, 0.1f}, {1.0f, 0.42f, 0.08f},
                                {1.0f, 0.35f, 0.05f}, {0.8f, 0.85f, 0.9f}, {1.0f, 0.3f, 0.05f});
        m[core + "Machine"] = Core({0.44f, 0.47f, 0.52f}, {0.24f, 0.27f, 0.32f}, {0.2f, 0.85f, 1.0f},
                                   {0.3f, 0.9f, 1.0f}, {0.75f, 0.88f, 1.0f}, {0.3f, 0.8f, 1.0f});
        m[core + "Ghost"] = Core({0.2f, 0.16f, 0.32f}, {0.12f, 0.08f, 0.22f}, {0.6f, 0.3f, 1.0f},
                                 {0.62f, 0.42f, 1.0f}, {0.75f, 0.88f, 1.0f}, {0.7f, 0.4f, 1.0f});
        m[core + "Pumpkin"] = Core({0.78f, 0.2f, 0.0f}, {0.6f, 0.16f, 0.0f}, {1.0f, 0.4f, 0.04f},
                                   {0.6f, 0.16f, 0.01f}, {0.75f, 0.88f, 1.0f}, {1.0f, 0.45f, 0.05f});
        m[core + "Ice"] = Core({0.74f, 0.8f, 0.88f}, {0.45f, 0.55f, 0.7f}, {1.0f, 0.45f, 0.08f},
                               {1.0f, 0.35f, 0.05f}, {0.9f, 0.95f, 1.0f}, {1.0f, 0.3f, 0.05f});
        return m;
    }();
    return looks;
}

// Keyed by the resolved path, so a "Fallback" path without its own look shares the full material's
// entry.
std::map<std::string, std::shared_ptr<Material>, std::less<>>& Loaded() {
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> loaded;
    return loaded;
}

// The path of the look stored for path: itself, or for a "Fallback" path without a look of its
// own the full material's path; empty when neither is stored.
std::string_view StoredPath(std::string_view path) {
    // For example, "PlanetMaterials/Core/RockFallback" is not in the table, so the suffix is cut
    // and "PlanetMaterials/Core/Rock" is returned. The result views the caller's text and must not
    // outlive it.
    const auto& looks = Looks();
    if (looks.contains(path)) return path;
    if (path.ends_with(PlanetMaterials::kFallbackSuffix)) {
        path.remove_suffix(PlanetMaterials::kFallbackSuffix.size());
        if (looks.contains(path)) return path;
    }
    return {};
}

}  // namespace

std::shared_ptr<Material> PlanetMaterials::Load(std::string_view path) {
    const std::string_view stored = StoredPath(path);
    if (stored.empty()) {
        Log::Error("no planet material at " + std::string(path));
        return nullptr;
    }
    auto& loaded = Loaded();
    if (auto it = loaded.find(stored); it != loaded.end()) return it->second;
    // Needs no check against end(): StoredPath returns either an empty view, handled above, or a
    // key of this table.
    const MaterialLook& look = Looks().find(stored)->second;
    std::shared_ptr<Material> material = Material::Create(look.shader);
    for (const auto& [name, value] : look.colours) material->SetColor(name, value);
    for (const auto& [name, value] : look.floats) material->SetFloat(name, value);
    // The key is copied into a string because stored only views the caller's buffer, while the
    // entry stays after the call.
    loaded.emplace(std::string(stored), material);
    return material;
}

void PlanetMaterials::UnloadUnused() {
    // A use count of 1 means the cache holds the last reference. A material still held elsewhere
    // stays, so later loads keep sharing it; a dropped one is built afresh from its look.
    std::erase_if(Loaded(), [](const auto& entry) { return entry.second.use_count() == 1; });
}

// Follows the same suffix rule as Load, so it is also true for a "Fallback" path that resolves to
// the full material.
bool PlanetMaterials::Exists(std::string_view path) { return !StoredPath(path).empty(); }

}  // namespace game
