#pragma once

// Builds the chosen planet and keeps the planet statistics (mass, temperature, population), runs
// the slow death of a heavily damaged planet and the apocalypse, recognises the secret shapes
// carved out of the Earth, and resets everything for the next planet.
//
// One per planet-mode scene. At creation it becomes Instance and hands its statistics (State())
// to the voxel world and the shell, which keep them up to date; it builds its first planet at
// start, and takes the statistics back when it is destroyed. The weapons, the debris, the screens
// and the run report read the statistics through the controller.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/SingleInstance.h"
#include "engine/math/Vector.h"
#include "game/core/PlanetObject.h"
#include "game/core/PlanetState.h"

namespace engine {
class AudioSource;
class GameObject;
class Prefab;
}  // namespace engine

namespace game {

class Earth;
class WorldGenerator;

class PlanetController : public engine::Component {
public:
    // The planet's centre: the world origin.
    static inline const engine::Vector3 _planetCentre{0.0f};

    // The controller of the running planet-mode scene: the latest created, null once it is
    // destroyed (and in every other scene).
    static inline engine::SingleInstance<PlanetController> Instance;

    // The statistics of the planet on show.
    game::PlanetState& State() { return _state; }
    const game::PlanetState& State() const { return _state; }
    // The shell (the scene's _planetShellStart); null without one.
    Earth* PlanetShell() const;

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
    // Refreshes _popCount and _killedPopCount from the shell (what the shell's recount calls).
    void PopulationCount();
    // Index of the shell vertex nearest to pos (-1 without a shell).
    int GetClosestPop(const engine::Vector3& pos) const;
    // That vertex's population density, 0 to 1.
    float GetPopCountIndex(int index) const;
    // One step of the apocalypse on the given player with its charge and blast clips; does
    // nothing unless _apocalypse is set and the voxel world (or the gas giant) is shown.
    void ApocalypseEvent(engine::AudioSource* audioSource,
                         const std::shared_ptr<const engine::AudioClip>& apocalypseSound,
                         const std::shared_ptr<const engine::AudioClip>& apocalypseBlast);
    // Raises onPlanetReset, then onResetStar.
    static void LoadPlanet();
    // Sets the apocalypse player's pitch (the speed switch's pitch event while enabled).
    void ChangeAudioPitch(float pitch);

    // Whether the current planet has died (by mass loss or an explosion).
    bool IsPlanetDead() const { return _state._planetDead; }

    // ---- Secret shapes: each counts the colliders the current terrain puts in its boxes -------
    // A ring round the origin with a hole through the middle.
    static bool DonutCheck(uint32_t bodyMask);
    // A slab through the middle and nothing above or below it.
    static bool FlatCheck(uint32_t bodyMask);
    // A cube of 26 chunks round a hidden middle, nothing outside it, and a mass in its window.
    bool CubeCheck(uint32_t planetMask) const;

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

    // The voxel world's object, which the apocalypse step switches off; null without a world.
    engine::GameObject* VoxelParent() const;

    game::PlanetState _state;
    // The ice check reports once per planet.
    bool _iceReported = false;
    // The explosion the apocalypse built, until the next planet.
    engine::Ref<engine::GameObject> _apocalypseEffect;
};

}  // namespace game
