/*
 * Builds the fixed tables of planets, nine selectable and four secret, and looks them up by
 * position or name. Everything goes through Build, which makes both tables on its first call: it
 * loads the Earth's mesh, paints the other worlds from recipes, bends some of them into flat,
 * donut and cube shells, and packs each result with its voxel shape, colours and core temperatures
 * through Entry. Later calls only read the same static object. The named accessors depend on the
 * order of the entries, so the tables and the accessors must change together.
 */
#include "game/content/PlanetCatalogue.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "engine/render/Mesh.h"
#include "game/content/ShellShapes.h"
#include "game/content/ShellWorlds.h"
#include "game/planet/ShellData.h"

namespace game {

using namespace engine;

namespace {

using Type = PlanetObject::PlanetType;
using Temps = std::vector<PlanetObject::CoreTemp>;

// Voxel shapes (the world generator's shape index).
constexpr int kSphere = 0;
constexpr int kHollow = 1;
constexpr int kFlat = 2;
// No entry in these tables uses index 3.
constexpr int kDonut = 4;
constexpr int kCube = 5;
constexpr int kPumpkin = 6;

// Where the reshaped shells sit: a little above their terrain (the flat top at 0.75, the cube's
// faces at 12.75, the donut's surface).
constexpr float kFlatRadius = 22.5f;
// 0.15 above the terrain's top at 0.75; the cube's 12.9 leaves the same gap over its faces at
// 12.75.
constexpr float kFlatHeight = 0.9f;
constexpr float kDonutLift = 0.3f;
constexpr float kCubeHalfSize = 12.9f;

// A hot core fading out towards the crust: the usual band of a rocky world.
const Temps kHotCore{{0.1f, 14.0f}};

// The array sizes are fixed by hand. A table with fewer entries than its size still compiles and
// ends in default-made planets, so a size must change along with its table and the pointer array
// beside it.
struct Catalogue {
    std::array<PlanetObject, 9> selectable;
    std::array<PlanetObject, 4> secret;
    std::array<const PlanetObject*, 9> selectablePointers{};
    std::array<const PlanetObject*, 4> secretPointers{};
};

// Fills one planet from positional arguments; fields not named here keep PlanetObject's defaults.
// atmosphereIndex and starIndex are both plain ints next to each other, so swapping them at a call
// would still compile.
PlanetObject Entry(std::string name, Type type, int voxelIndex, std::string voxelMaterial,
                   std::shared_ptr<Mesh> mesh, Color atmosphere, Temps temps, int atmosphereIndex,
                   int starIndex, bool clouds) {
    PlanetObject p;
    p.planetName = std::move(name);
    p.planetType = type;
    p.voxelIndex = voxelIndex;
    p.voxelMaterial = std::move(voxelMaterial);
    p.planetMesh = std::move(mesh);
    p.atmosphereColour = atmosphere;
    p.coreTemps = std::move(temps);
    p.atmosphereIndex = atmosphereIndex;
    p.starIndex = starIndex;
    p.clouds = clouds;
    return p;
}

// If loading fails, the mesh being filled is dropped and the ocean takes its place. FlatEarth,
// DonutEarth and CubeEarth are shaped from this result, so they become oceans as well.
std::shared_ptr<Mesh> EarthMesh() {
    auto mesh = std::make_shared<Mesh>();
    // A missing or broken data file has been logged; the Earth is then an empty ocean.
    if (!ShellData::LoadEarth(*mesh)) return ShellWorlds::Ocean();
    return mesh;
}

// The static is initialised once, on the first call from any accessor, so that call bears the
// whole cost of loading and painting.
const Catalogue& Build() {
    static const Catalogue catalogue = [] {
        using P = PlanetCatalogue;
        Catalogue c;
        // Loaded once and used four times: as the Earth's own shell and as the source of the three
        // reshaped Earths.
        const std::shared_ptr<Mesh> earth = EarthMesh();
        // A real mesh without geometry, not a null pointer, for the two NoShell planets. Ghost and
        // Pumpkin share this one object, so a change made through either would show in both.
        const auto empty = std::make_shared<Mesh>();
        const Color earthSky{0.35f, 0.6f, 1.0f, 1.0f};

        // Each recipe sets only what sets its world apart; the rest stays as Recipe initialises
        // it. The seeds all differ, and where both levels are set, seaLevel lies below cityLevel.
        ShellWorlds::Recipe rock;
        rock.seaLevel = 0.42f;
        rock.cityLevel = 0.66f;
        rock.peakMillions = 18.0f;
        rock.seed = 3.0f;
        ShellWorlds::Recipe machine;
        machine.seaLevel = 0.3f;
        machine.cityLevel = 0.5f;
        machine.peakMillions = 12.0f;
        machine.seed = 11.0f;
        machine.blocks = true;
        ShellWorlds::Recipe flat;
        flat.seaLevel = 0.52f;
        flat.seed = 23.0f;
        ShellWorlds::Recipe belt;
        belt.seaLevel = 0.55f;
        belt.cityLevel = 0.64f;
        belt.seed = 31.0f;
        ShellWorlds::Recipe donut;
        donut.seaLevel = 0.5f;
        donut.peakMillions = 25.0f;
        donut.seed = 47.0f;
        ShellWorlds::Recipe cube;
        cube.seaLevel = 0.47f;
        cube.seed = 59.0f;

        // Earth has to stay first, because PlanetCatalogue::Earth() reads index 0. In each entry
        // the voxel shape and the mesh must match: kFlat, kDonut and kCube go with the ShellShapes
        // call of the same name and with kAtmosphereWide. Belt is the one planet with two core
        // temperature bands.
        c.selectable = {
            Entry("Earth", Type::Earth, kSphere, "Earth", earth, earthSky, kHotCore, P::kAtmosphereSphere,
                  P::kStarSun, true),
            Entry("Rock", Type::Basic, kSphere, "Rock", ShellWorlds::Paint(rock), {1.0f, 0.55f, 0.3f, 1.0f},
                  {{0.14f, 14.0f}}, P::kAtmosphereSphere, P::kStarSun, false),
            Entry("Machine", Type::Shielded, kSphere, "Machine", ShellWorlds::Paint(machine),
                  {0.45f, 1.0f, 0.75f, 1.0f}, {{0.06f, 10.0f}}, P::kAtmosphereSphere, P::kStarRed, false),
            Entry("Flat", Type::Flat, kFlat, "Earth",
                  ShellShapes::Flat(*ShellWorlds::Paint(flat), kFlatRadius, kFlatHeight), earthSky, kHotCore,
                  P::kAtmosphereWide, P::kStarSun, true),
            Entry("Custom", Type::Custom, kSphere, "Earth", ShellWorlds::Ocean(), earthSky, kHotCore,
                  P::kAtmosphereSphere, P::kStarSun, false),
            Entry("Belt", Type::Belt, kSphere, "Ice", ShellWorlds::Paint(belt), {0.7f, 0.85f, 1.0f, 1.0f},
                  {{0.08f, 12.0f}, {-0.1f, -3.0f}}, P::kAtmosphereSphere, P::kStarBlue, true),
            // Hollow, crustless and haunted: its thin rock glows from within.
            Entry("Ghost", Type::NoShell, kHollow, "Ghost", empty, {0.6f, 0.4f, 1.0f, 1.0f}, {{0.06f, -4.0f}},
                  P::kAtmosphereNone, P::kStarBlue, false),
            Entry("Donut", Type::Donut, kDonut, "Rock",
                  ShellShapes::Donut(*ShellWorlds::Paint(donut), kDonutLift), {1.0f, 0.6f, 0.8f, 1.0f},
                  kHotCore, P::kAtmosphereWide, P::kStarSun, false),
            Entry("Cube", Type::Cube, kCube, "Rock",
                  ShellShapes::Cube(*ShellWorlds::Paint(cube), kCubeHalfSize), {0.5f, 1.0f, 0.6f, 1.0f},
                  kHotCore, P::kAtmosphereWide, P::kStarSun, false),
        };
        // The accessors at the end read these by index: 0 FlatEarth, 1 DonutEarth, 2 CubeEarth, 3
        // Pumpkin. FlatEarth differs from the selectable Flat only in its name and in the mesh it
        // is bent from.
        c.secret = {
            Entry("FlatEarth", Type::Flat, kFlat, "Earth",
                  ShellShapes::Flat(*earth, kFlatRadius, kFlatHeight), earthSky, kHotCore, P::kAtmosphereWide,
                  P::kStarSun, true),
            Entry("DonutEarth", Type::Donut, kDonut, "Earth", ShellShapes::Donut(*earth, kDonutLift),
                  earthSky, kHotCore, P::kAtmosphereWide, P::kStarSun, true),
            Entry("CubeEarth", Type::Cube, kCube, "Earth", ShellShapes::Cube(*earth, kCubeHalfSize), earthSky,
                  kHotCore, P::kAtmosphereWide, P::kStarSun, true),
            // Shell-less, so that the glowing hollow inside shows wherever it is cut open.
            Entry("Pumpkin", Type::NoShell, kPumpkin, "Pumpkin", empty, {1.0f, 0.5f, 0.1f, 1.0f}, kHotCore,
                  P::kAtmosphereSphere, P::kStarSun, false),
        };
        for (size_t i = 0; i < c.selectable.size(); ++i) c.selectablePointers[i] = &c.selectable[i];
        for (size_t i = 0; i < c.secret.size(); ++i) c.secretPointers[i] = &c.secret[i];
        return c;
    }();
    return catalogue;
}

}  // namespace

std::span<const PlanetObject* const> PlanetCatalogue::Selectable() { return Build().selectablePointers; }

std::span<const PlanetObject* const> PlanetCatalogue::Secret() { return Build().secretPointers; }

// Compares whole names, case included, so "earth" finds nothing and "Earth" does not match
// "FlatEarth". Selectable planets are searched before secret ones, and an unknown name gives null,
// which the caller has to check.
const PlanetObject* PlanetCatalogue::Find(std::string_view name) {
    for (const PlanetObject* p : Selectable())
        if (p->planetName == name) return p;
    for (const PlanetObject* p : Secret())
        if (p->planetName == name) return p;
    return nullptr;
}

// These return references into the static catalogue, so callers need not check for null or release
// anything. Each index must follow its entry if a table is reordered.
const PlanetObject& PlanetCatalogue::Earth() { return Build().selectable[0]; }
const PlanetObject& PlanetCatalogue::FlatEarth() { return Build().secret[0]; }
const PlanetObject& PlanetCatalogue::DonutEarth() { return Build().secret[1]; }
const PlanetObject& PlanetCatalogue::CubeEarth() { return Build().secret[2]; }
const PlanetObject& PlanetCatalogue::Pumpkin() { return Build().secret[3]; }

}  // namespace game
