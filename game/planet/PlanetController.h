#pragma once

// Builds the chosen planet and keeps the shared planet statistics (mass, temperature,
// population), runs the slow death of a heavily damaged planet and the apocalypse, recognises the
// secret shapes carved out of the Earth, and resets everything for the next planet.
//
// The static state below is read and written by the shell, the voxel terrain, the weapons and the
// screens; it belongs to the current planet-mode scene.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "game/planet/PlanetObject.h"

class Earth;
class WorldGenerator;

class PlanetController : public engine::Component {
public:
    // ---- Shared planet statistics --------------------------------------------------------------
    static inline float _planetMass = 0.0f;  // current terrain mass
    static inline float _fullMass = 0.0f;    // mass of the intact planet
    static inline float _planetTemp = 0.0f;  // summed temperature change of the terrain
    static inline engine::Vector3 _planetCentre{0.0f};
    static inline const PlanetObject* _currentPlanetStatic = nullptr;
    static inline Earth* _planetShell = nullptr;
    static inline int _popCount = 0;        // living population, millions
    static inline int _killedPopCount = 0;  // killed on this planet, millions
    static inline bool _apocalypse = false;

    // Raised when the planet is replaced or explodes: transient objects remove themselves.
    static inline engine::Event<> onPlanetReset;
    // Raised when the planet is replaced: scenery resets.
    static inline engine::Event<> onResetStar;

    // ---- Operations ----------------------------------------------------------------------------
    void SetPlanet(const PlanetObject* planet);
    void ResetPlanet();
    // Refreshes _popCount and _killedPopCount from the shell.
    static void PopulationCount();
    // Index of the shell vertex nearest to pos (-1 without a shell).
    static int GetClosestPop(const engine::Vector3& pos);
    // That vertex's population density, 0 to 1.
    static float GetPopCountIndex(int index);
    // Raises onPlanetReset, then onResetStar.
    static void LoadPlanet();
};
