#pragma once

// The planet materials, loaded by path as the planet builders ask for them:
//   "PlanetMaterials/Surface/" + planetName        the shell's surface (Earth::SetChunk)
//   "PlanetMaterials/Core/" + voxelMaterial        the voxel terrain (WorldGenerator::CreatePlanet)
//   "PlanetMaterials/Core/" + planetName [+ "Fallback"]  the gas giant; "Fallback" is the variant
//                                                   for devices without full materials
// A loaded material is shared by every caller until UnloadUnused() finds it unused. Main thread
// only; call after InitialiseGameContent() has registered the shaders.

#include <memory>
#include <string_view>

namespace engine {
class Material;
}

namespace game {

class PlanetMaterials {
public:
    static constexpr std::string_view kSurfacePath = "PlanetMaterials/Surface/";
    static constexpr std::string_view kCorePath = "PlanetMaterials/Core/";
    static constexpr std::string_view kFallbackSuffix = "Fallback";

    // The material stored under path. Null, with the error "no planet material at " + path
    // logged, when there is none; a "Fallback" path with no variant of its own gives the full
    // material.
    static std::shared_ptr<engine::Material> Load(std::string_view path);
    // Forgets the loaded materials no one else holds any more (a planet change).
    static void UnloadUnused();
    // Whether a material is stored under path (nothing is loaded or logged).
    static bool Exists(std::string_view path);
};

}  // namespace game
