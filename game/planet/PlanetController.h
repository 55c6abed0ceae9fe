#pragma once

// Builds the chosen planet and keeps the shared planet statistics (mass, temperature,
// population), runs the slow death of a heavily damaged planet and the apocalypse, recognises the
// secret shapes carved out of the Earth, and resets everything for the next planet.
//
// The static state below is read and written by the shell, the voxel terrain, the weapons and the
// screens; it belongs to the current planet-mode scene. The controller publishes it at creation,
// builds its first planet at start, and forgets the scene's objects when it is destroyed.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/core/PlanetObject.h"

namespace engine {
class AudioSource;
class GameObject;
class Prefab;
}  // namespace engine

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

    // ---- Scene data (set by the scene builder before the controller comes alive) --------------
    // Colliders the cube check counts (the terrain chunks).
    uint32_t _planetMask = 0;
    // The entry shown at start, then the current entry; the secret entries the shape checks and
    // an interrupted apocalypse turn the Earth into.
    const PlanetObject* _currentPlanet = nullptr;
    const PlanetObject* _flatEarth = nullptr;
    const PlanetObject* _donutEarth = nullptr;
    const PlanetObject* _cubeEarth = nullptr;
    const PlanetObject* _pumpkin = nullptr;
    // Star and atmosphere objects by the entries' starIndex and atmosphereIndex; every index an
    // entry uses must be covered.
    std::vector<engine::Ref<engine::GameObject>> _starIndex;
    std::vector<engine::Ref<engine::GameObject>> _atmospheres;
    // The missile-defence group, on for the Earth.
    engine::Ref<engine::GameObject> _missilePlatforms;
    engine::Ref<engine::AudioSource> _apocalypseAudioSource;
    std::shared_ptr<const engine::AudioClip> _apocalypseCharge;
    std::shared_ptr<const engine::AudioClip> _apocalypseBlast;
    engine::Ref<Earth> _planetShellStart;
    engine::Ref<WorldGenerator> _worldGenerator;
    // Built at the origin when the planet explodes; lives for the whole program.
    const engine::Prefab* _planetExplodeEffectStart = nullptr;

    // ---- Operations ----------------------------------------------------------------------------
    // Builds and shows planet (a catalogue entry that outlives the scene).
    void SetPlanet(const PlanetObject* planet);
    // Rebuilds the current entry (or the pumpkin, when an Earth's apocalypse has started).
    void ResetPlanet();
    // Refreshes _popCount and _killedPopCount from the shell.
    static void PopulationCount();
    // Index of the shell vertex nearest to pos (-1 without a shell).
    static int GetClosestPop(const engine::Vector3& pos);
    // That vertex's population density, 0 to 1.
    static float GetPopCountIndex(int index);
    // One step of the apocalypse on the given player with its charge and blast clips; does
    // nothing unless _apocalypse is set and the voxel world (or the gas giant) is shown.
    static void ApocalypseEvent(engine::AudioSource* audioSource,
                                const std::shared_ptr<const engine::AudioClip>& apocalypseSound,
                                const std::shared_ptr<const engine::AudioClip>& apocalypseBlast);
    // Raises onPlanetReset, then onResetStar.
    static void LoadPlanet();
    // Sets the apocalypse player's pitch (the speed switch's pitch event while enabled).
    void ChangeAudioPitch(float pitch);

    // Whether the current planet has died (by mass loss or an explosion).
    static bool IsPlanetDead() { return _planetDead; }

    // ---- Secret shapes: each counts the colliders the current terrain puts in its boxes -------
    // A ring round the origin with a hole through the middle.
    static bool DonutCheck(uint32_t bodyMask);
    // A slab through the middle and nothing above or below it.
    static bool FlatCheck(uint32_t bodyMask);
    // A cube of 26 chunks round a hidden middle, nothing outside it, and a mass in its window.
    static bool CubeCheck(uint32_t planetMask);

    // The cloud achievement a reset with this many millions alive unlocks; empty for none.
    static std::string_view PopulationSavedUnlock(int popCount);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // The time reference, the death check, one apocalypse step and the ice check.
    void Update() override;
    void OnDestroy() override;

private:
    void PlanetDestroy();
    void CheckIcePlanet();
    void SetType(const PlanetObject& entry);
    // Makes the objects at index of list active or inactive; an index the list lacks is an error
    // of the scene data.
    static void SetIndexedActive(const std::vector<engine::Ref<engine::GameObject>>& list, int index,
                                 bool active);
    // Progress hand-offs: the stored statistics and the achievements count planets destroyed
    // from here, whichever way the planet died.
    static void PlanetDestroyedProgress();
    // Writes the diagnostic line of a progress report (an achievement event or a cloud unlock)
    // until the progress services take it over.
    static void ReportProgress(std::string_view what);

    static inline bool _planetDead = false;
    // The ice check reports once per planet.
    static inline bool _iceReported = false;
    // Published at creation: what the apocalypse step switches off and builds.
    static inline engine::Ref<engine::GameObject> _voxelParent;
    static inline const engine::Prefab* _planetExplodeEffect = nullptr;
    static inline engine::Ref<engine::GameObject> _apocalypseEffect;
};
