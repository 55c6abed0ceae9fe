#pragma once

namespace game {

// The running statistics of the planet on show in planet mode. One per planet controller, which
// owns it, zeroes it for every new planet and hands it to what keeps it up to date: the voxel
// world (whose chunks add their mass as they fill and take away what terrain removal carves) and
// the shell (which reads the mass share). Everything else reads it through the controller.
// Masses are in grid cells, people in millions.

class PlanetObject;

struct PlanetState {
    // Mass of the terrain left.
    float _planetMass = 0.0f;
    // Mass of the intact planet, summed as its chunks fill.
    float _fullMass = 0.0f;
    // Summed temperature change the terrain has taken (positive is hotter).
    float _planetTemp = 0.0f;
    // Living population, and population killed on this planet.
    int _popCount = 0;
    int _killedPopCount = 0;
    // An apocalypse is running: whatever starts one sets it, the planet's explosion clears it.
    bool _apocalypse = false;
    // The planet has died, by mass loss or by an explosion; cleared by the next planet.
    bool _planetDead = false;
    // The catalogue entry shown; null before the first planet is built.
    const PlanetObject* _currentPlanetStatic = nullptr;
};

}  // namespace game
