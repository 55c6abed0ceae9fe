#pragma once

// A selectable planet of the catalogue: which builders make it, its look and its voxel shape.
// Entries are data, made by the catalogue in game/content and shared by pointer; they live for
// the whole program.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {
class Mesh;
}

namespace game {

class PlanetObject {
public:
    enum class PlanetType : int32_t {
        Basic = 0,
        Shielded = 1,
        Flat = 2,
        Earth = 3,
        Custom = 4,
        Belt = 5,
        Gas = 6,
        GasRing = 7,
        NoShell = 8,
        Donut = 9,
        Cube = 10,
    };

    // A temperature band of the voxel terrain; the world generator fills its temperature grid
    // from the bands.
    struct CoreTemp {
        float temperature = 0.0f;
        float range = 0.0f;
    };

    std::string planetName;  // resource name of the shell's surface material
    PlanetType planetType = PlanetType::Basic;
    std::string voxelMaterial;  // the voxel terrain's material under "PlanetMaterials/Core/"
    // The shell's surface mesh; its vertex colours carry the initial population.
    std::shared_ptr<engine::Mesh> planetMesh;
    engine::Color atmosphereColour{0.4f, 0.6f, 1.0f, 1.0f};
    std::vector<CoreTemp> coreTemps;
    int voxelIndex = 0;       // voxel shape selector
    int atmosphereIndex = 0;  // into the controller's atmosphere objects
    int starIndex = 0;        // into the controller's star objects
    bool clouds = false;
};

}  // namespace game
