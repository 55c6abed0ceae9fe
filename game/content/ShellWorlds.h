#pragma once

// Made-up shell surfaces for the worlds of the catalogue that are not the Earth: a geodesic
// sphere of radius 15 whose vertex colours carry land (alpha, the coast at 0.5) and population
// (green: trunc(100 x green) millions at the vertex, at most 99) drawn from layered noise.
// Deterministic: the same recipe gives the same mesh.

#include <memory>

namespace engine {
class Mesh;
}

namespace game {

class ShellWorlds {
public:
    struct Recipe {
        float seaLevel = 0.5f;       // land-noise value of the coast: higher gives less land
        float landScale = 2.5f;      // land-noise frequency over the unit sphere
        float cityLevel = 0.62f;     // population-noise value above which people live on land
        float peakMillions = 30.0f;  // millions on the most crowded vertex (at most 99)
        float seed = 0.0f;           // noise offset: different seeds give different maps
        bool blocks = false;         // land in rectangular blocks (the machine world)
    };

    static constexpr int kFrequency = 40;  // geodesic steps per icosahedron edge
    static constexpr float kRadius = 15.0f;

    static std::shared_ptr<engine::Mesh> Paint(const Recipe& recipe);
    // A bare ocean sphere with nobody on it, for painting in the planet creator.
    static std::shared_ptr<engine::Mesh> Ocean();
};

}  // namespace game
