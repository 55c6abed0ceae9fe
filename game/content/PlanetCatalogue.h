#pragma once

// The planets of planet mode: every shell and voxel world the player can pick, and the secret
// ones (the flat, donut and cube Earths carved by the player, the pumpkin of an interrupted
// apocalypse). Built on first use, with their shell meshes, and kept for the whole program; the
// gas giants join with their builder.
//
// The indices the entries use: atmosphere objects (kAtmosphere...) and star objects (kStar...)
// are made by the planet scene in this order.

#include <span>
#include <string_view>

#include "game/core/PlanetObject.h"

namespace game {

class PlanetCatalogue {
public:
    // Atmosphere objects: a rim round a sphere world, a wider one round the flat, donut and cube
    // worlds, and none.
    static constexpr int kAtmosphereSphere = 0;
    static constexpr int kAtmosphereWide = 1;
    static constexpr int kAtmosphereNone = 2;
    static constexpr int kAtmosphereCount = 3;
    // Star objects: a yellow sun, a red dwarf and a blue-white star.
    static constexpr int kStarSun = 0;
    static constexpr int kStarRed = 1;
    static constexpr int kStarBlue = 2;
    static constexpr int kStarCount = 3;

    // The worlds the player picks from, Earth first.
    static std::span<const PlanetObject* const> Selectable();
    // The secret worlds, reached only through the planet controller.
    static std::span<const PlanetObject* const> Secret();
    // Any entry by planetName; null when there is none.
    static const PlanetObject* Find(std::string_view name);

    static const PlanetObject& Earth();
    static const PlanetObject& FlatEarth();
    static const PlanetObject& DonutEarth();
    static const PlanetObject& CubeEarth();
    static const PlanetObject& Pumpkin();
};

}  // namespace game
