/*
 * Runs the planet-mode scene in a test harness and checks how the planet's statistics, terrain,
 * sky and shell react as planets are set, reset, carved, starved of mass or blown up. A test
 * typically writes the shared statistics or global shader values directly, lets frames pass or
 * calls the controller, and reads the outcome from the same statistics, from which objects are
 * active and from the progress lines caught by a log sink. Statistics are reached through the
 * controller's static instance, so they can be read just while a controller exists. A separate
 * test at the end covers the turning of a planet object by itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/GlobalShaderProperties.h"
#include "game/content/PlanetCatalogue.h"
#include "game/core/Blast.h"
#include "game/core/GameController.h"
#include "game/planet/Earth.h"
#include "game/planet/Planet.h"
#include "game/planet/PlanetController.h"
#include "game/voxel/VoxelChunk.h"
#include "game/voxel/WorldGenerator.h"
#include "tests/support/GameHarness.h"

using namespace engine;
using namespace game;

namespace {

// The running planet controller's statistics.
game::PlanetState& Stats() { return PlanetController::Instance->State(); }

using Globals = GlobalShaderProperties;

// The planet-mode scene with its Earth built, and the controller's progress lines counted.
class PlanetControllerTest : public ::testing::Test {
protected:
    // The sink goes in before the scene is built, so lines logged while it loads are caught too;
    // the clear at the end drops them, and each test starts counting from nothing.
    void SetUp() override {
        _sink = Log::AddSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Info && line.starts_with("planet progress: ")) {
                // 17 is the length of the prefix "planet progress: ", so "planet progress:
                // EarthFlat" is stored as "EarthFlat".
                _progress.emplace_back(line.substr(17));
            }
        });
        _game = std::make_unique<GameHarness>("Planet");
        _game->Frames(2);
        GameObject* go = GameObject::Find("PlanetController");
        ASSERT_NE(go, nullptr);
        _controller = go->GetComponent<PlanetController>();
        ASSERT_NE(_controller, nullptr);
        _progress.clear();
    }
    void TearDown() override {
        // The harness goes first, so lines logged while the scene shuts down still find a live
        // sink. The sink captures this fixture and has to be removed before the fixture is
        // destroyed.
        _game.reset();
        Log::RemoveSink(_sink);
    }

    // Compares the whole stored line, not a part of it, so asking for "EarthFlat" does not count a
    // longer name that begins with it.
    int Reports(std::string_view what) const {
        return int(std::count(_progress.begin(), _progress.end(), what));
    }

    // Turns every grid point for which keep(point) is false into air and remeshes every chunk, as
    // terrain removal would; the planet's mass is left for the test to set.
    static void Carve(const std::function<bool(const Vector3&)>& keep) {
        // A failed assertion in the loop returns from Carve alone; the calling test carries on
        // with terrain that is partly carved.
        for (const Ref<VoxelChunk>& ref : WorldGenerator::_voxelChunks) {
            VoxelChunk* chunk = ref.Get();
            ASSERT_NE(chunk, nullptr);
            VoxelGrid& grid = chunk->Grid();
            for (int i = 0; i < int(grid._density.size()); ++i) {
                // The predicate takes world positions, so one shape can span several chunks: the
                // point's offset within its grid is added to the chunk's centre.
                const Vector3 w = grid._chunkCentre + Vector3(grid.GetIndexCoords(i));
                // Air is the high side of the density. Taking the maximum raises solid points to 1
                // and leaves points that are already further into the air as they were, so a
                // carving never adds ground.
                if (!keep(w)) grid._density[size_t(i)] = std::max(grid._density[size_t(i)], 1.0f);
            }
            // Densities are written straight into the grid, so the mesh has to be rebuilt by hand
            // before the shape tests can meet the carved surface.
            chunk->CreateMeshData();
        }
    }

    // Tests compare this pointer with catalogue entries by address, so two planets with equal
    // contents still count as different.
    static const PlanetObject* Current() { return Stats()._currentPlanetStatic; }

    std::unique_ptr<GameHarness> _game;
    PlanetController* _controller = nullptr;
    std::vector<std::string> _progress;
    int _sink = 0;
};

// A slab 5 units thick through the planet's centre, without limit sideways.
bool FlatSlab(const Vector3& w) { return std::fabs(w.y) < 2.5f; }
// The same 5 unit thickness as the flat slab, but kept just between 6 and 14 units from the
// vertical axis. This leaves a hole through the middle, and each kept point also lies within the
// slab.
bool Ring(const Vector3& w) {
    const float h = std::sqrt(w.x * w.x + w.z * w.z);
    return h > 6.0f && h < 14.0f && std::fabs(w.y) < 2.5f;
}
// The largest of the three axis distances stays under 9, which gives a cube 18 units on a side
// rather than a ball.
bool SmallCube(const Vector3& w) { return std::max({std::fabs(w.x), std::fabs(w.y), std::fabs(w.z)}) < 9.0f; }

TEST_F(PlanetControllerTest, StartShowsTheWholeEarth) {
    EXPECT_EQ(Current(), &PlanetCatalogue::Earth());
    // Two percent of 8100 is 162, so any count from 7938 to 8262 passes.
    EXPECT_NEAR(Stats()._popCount, 8100, 8100 * 0.02);
    EXPECT_EQ(Stats()._killedPopCount, 0);
    EXPECT_GT(Stats()._fullMass, 10000.0f);
    // Exact equality is intended: an untouched planet has lost no mass at all, and other rules
    // here react to the loss of a single unit.
    EXPECT_EQ(Stats()._planetMass, Stats()._fullMass);
    EXPECT_EQ(WorldGenerator::_voxelChunks.size(), 27u);
    EXPECT_FALSE(_controller->IsPlanetDead());
    EXPECT_TRUE(GameObject::Find("PlanetShell"));
    EXPECT_TRUE(GameObject::Find("MissilePlatforms"));
    EXPECT_TRUE(GameObject::Find("Atmosphere"));
    EXPECT_EQ(Globals::GetColor("_AtmosphereColour"), PlanetCatalogue::Earth().atmosphereColour);
}

// Each carving of the Earth, reset over the Earth, gives its secret entry; the cube only within
// its mass window, and the donut wins over the flat slab that its ring also makes.
TEST_F(PlanetControllerTest, CarvedEarthBecomesItsSecretShape) {
    struct Case {
        const char* name;
        bool (*keep)(const Vector3&);
        // A share of the full mass to leave the planet with. Zero marks the cube, which gets a
        // fixed 6000 instead because its test asks for an absolute range.
        float massShare;
        const PlanetObject* expected;
        const char* report;
    };
    const Case cases[] = {
        {"flat slab", FlatSlab, 0.3f, &PlanetCatalogue::FlatEarth(), "EarthFlat"},
        {"donut", Ring, 0.2f, &PlanetCatalogue::DonutEarth(), "EarthDonut"},
        {"cube", SmallCube, 0.0f, &PlanetCatalogue::CubeEarth(), "EarthCube"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before has left a secret planet in place. The shape tests apply to the Earth
        // set over the Earth, so each case has to start from the ordinary Earth again.
        _controller->SetPlanet(&PlanetCatalogue::Earth());
        ASSERT_EQ(Current(), &PlanetCatalogue::Earth());
        Carve(c.keep);
        // Carving does not change the recorded mass, so it is set here to suit the shape. 6000
        // lies inside the cube's window of more than 4500 and less than 11000.
        Stats()._planetMass = c.massShare > 0.0f ? Stats()._fullMass * c.massShare : 6000.0f;
        // Drops whatever the return to the Earth reported, so the count below belongs to the reset
        // alone.
        _progress.clear();
        _controller->ResetPlanet();
        EXPECT_EQ(Current(), c.expected);
        EXPECT_EQ(Reports(c.report), 1);
        EXPECT_TRUE(GameObject::Find("MissilePlatforms")) << "platforms keep their state";
        _game->Frames(1);
    }
}

// Both checks accept the same ring, so the two results alone do not tell the shapes apart; the
// reset has to prefer the donut. Checking them separately shows that the overlap is real.
TEST_F(PlanetControllerTest, DonutAlsoPassesTheFlatTest) {
    Carve(Ring);
    EXPECT_TRUE(PlanetController::FlatCheck(GameController::Control->_bodyMask));
    EXPECT_TRUE(PlanetController::DonutCheck(GameController::Control->_bodyMask));
}

TEST_F(PlanetControllerTest, CubeNeedsItsMassWindow) {
    const uint32_t mask = GameController::Bit(GameController::kPlanetBodyLayer);
    Carve(SmallCube);
    // Values on and just inside each end of the window: 4500 and 11000 fail while 4501 and 10999
    // pass, so both bounds are exclusive.
    const float masses[] = {4500.0f, 4501.0f, 10999.0f, 11000.0f};
    const bool passes[] = {false, true, true, false};
    for (int i = 0; i < 4; ++i) {
        Stats()._planetMass = masses[i];
        EXPECT_EQ(_controller->CubeCheck(mask), passes[i]) << masses[i];
    }
    // The terrain is still a cube, but at the upper bound the reset has to fall back to the
    // ordinary Earth.
    Stats()._planetMass = 11000.0f;
    _controller->ResetPlanet();
    EXPECT_EQ(Current(), &PlanetCatalogue::Earth());
}

TEST_F(PlanetControllerTest, EarthOverAnotherPlanetSkipsTheShapeTests) {
    _controller->SetPlanet(PlanetCatalogue::Find("Rock"));
    EXPECT_FALSE(GameObject::Find("MissilePlatforms")) << "off away from the Earth";
    // Cuts the other planet's terrain to a slab that would pass the flat test, so the result below
    // depends on which planet was there before and not on the shape.
    Carve(FlatSlab);
    _controller->SetPlanet(&PlanetCatalogue::Earth());
    EXPECT_EQ(Current(), &PlanetCatalogue::Earth());
    EXPECT_TRUE(GameObject::Find("MissilePlatforms"));
    EXPECT_EQ(Reports("EarthFlat"), 0);
}

// 21 % lost: no one survives, the atmosphere burns away and the scorch settles near 0.4, but the
// planet lives. 38 % lost: it dies once the atmosphere is gone, and is reported once.
TEST_F(PlanetControllerTest, DeathCheckByMassLoss) {
    Stats()._planetMass = Stats()._fullMass * 0.79f;
    // At 60 frames a second this is 25 s, well beyond the 10 s or so that the atmosphere needs, so
    // the values have settled when they are read.
    _game->Frames(1500);
    EXPECT_EQ(Stats()._popCount, 0);
    EXPECT_FLOAT_EQ(Globals::GetFloat("_AtmosphereDamage"), 1.0f);
    EXPECT_NEAR(Globals::GetFloat("_DamageAmount"), 0.4f, 0.01f);
    EXPECT_FALSE(_controller->IsPlanetDead());
    EXPECT_EQ(Reports("PlanetDestroyed"), 0);

    // Starts the second half from a whole planet with its atmosphere back; otherwise the burning
    // would not begin anew and the timing below would mean nothing.
    _controller->ResetPlanet();
    Stats()._planetMass = Stats()._fullMass * 0.62f;
    // 560 frames are about 9.3 s and the 100 that follow bring it to 11 s, so the two checks stand
    // on either side of the moment the atmosphere is gone.
    _game->Frames(560);
    EXPECT_FALSE(_controller->IsPlanetDead()) << "the atmosphere takes about 10 s to burn";
    _game->Frames(100);
    EXPECT_TRUE(_controller->IsPlanetDead());
    // The planet stays dead through these frames, which would show a report repeated on each
    // frame.
    _game->Frames(300);
    EXPECT_EQ(Reports("PlanetDestroyed"), 1);
    EXPECT_EQ(Reports("achievement_planet_smasher"), 1);

    // Blowing up the dead planet does not count it again.
    Stats()._apocalypse = true;
    // Just short of the point where the planet blows up, so ten frames are enough to reach it.
    Globals::SetFloat("_ApocalypseEvent", 1.49f);
    _game->Frames(10);
    EXPECT_FALSE(Stats()._apocalypse) << "it exploded";
    EXPECT_EQ(Reports("PlanetDestroyed"), 1);
}

TEST_F(PlanetControllerTest, ResetDuringAnEarthApocalypseGivesThePumpkin) {
    Stats()._apocalypse = true;
    // No frame runs between these lines and the reset, so the apocalypse is still under way when
    // the reset looks at it. That is what separates this case from a planet that has already
    // exploded.
    Globals::SetFloat("_ApocalypseEvent", 1.2f);
    _controller->ResetPlanet();
    EXPECT_EQ(Current(), &PlanetCatalogue::Pumpkin());
    EXPECT_EQ(Reports("PumpkinPlanet"), 1);
    EXPECT_FALSE(Stats()._apocalypse);
    EXPECT_EQ(Stats()._popCount, 0) << "the pumpkin has no shell";
    EXPECT_FALSE(GameObject::Find("PlanetShell"));
    EXPECT_EQ(WorldGenerator::_voxelChunks.size(), 1u);
}

TEST_F(PlanetControllerTest, ExplodedEarthResetsToTheEarth) {
    int resets = 0;
    // The address of the counter serves as the key for unsubscribing. The callback holds a
    // reference to this local, so it must be removed before the test returns; the checks in
    // between are non-fatal and cannot skip that.
    PlanetController::onPlanetReset.Subscribe(&resets, [&] { ++resets; });
    Stats()._apocalypse = true;
    // The apocalypse event grows once the damage is past 0.3, so full damage lets it move on from
    // 1.49 straight away.
    Globals::SetFloat("_DamageAmount", 1.0f);
    Globals::SetFloat("_ApocalypseEvent", 1.49f);
    _game->Frames(10);
    EXPECT_TRUE(_controller->IsPlanetDead());
    EXPECT_FALSE(Stats()._apocalypse);
    EXPECT_FALSE(GameObject::Find("WorldGenerator")) << "the voxel world is gone";
    // The explosion itself raises the reset event; ResetPlanet has not been called yet.
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(Reports("PlanetDestroyed"), 1);
    EXPECT_TRUE(GameObject::Find("PlanetExplosion"));

    // The explosion has already cleared the apocalypse flag, so this reset brings back the Earth
    // and not the pumpkin.
    _controller->ResetPlanet();
    EXPECT_EQ(Current(), &PlanetCatalogue::Earth());
    EXPECT_FALSE(_controller->IsPlanetDead());
    EXPECT_TRUE(GameObject::Find("WorldGenerator"));
    EXPECT_FLOAT_EQ(Globals::GetFloat("_ApocalypseEvent"), 0.0f);
    PlanetController::onPlanetReset.Unsubscribe(&resets);
}

TEST_F(PlanetControllerTest, ApocalypseFadesThePopulation) {
    Stats()._apocalypse = true;
    // One second at 60 frames a second brings the damage to about 0.1. At that rate 0.3 is some 3
    // s away, so the event value has to be still at zero.
    _game->Frames(60);
    EXPECT_LT(Stats()._popCount, 8000);
    EXPECT_GT(Stats()._killedPopCount, 0);
    EXPECT_NEAR(Globals::GetFloat("_DamageAmount"), 0.1f, 0.01f);
    EXPECT_FLOAT_EQ(Globals::GetFloat("_ApocalypseEvent"), 0.0f) << "grows only past 0.3 of damage";
}

TEST_F(PlanetControllerTest, PopulationSavedAtReset) {
    EXPECT_EQ(PlanetController::PopulationSavedUnlock(666), "achievement_number_of_the_beast");
    EXPECT_EQ(PlanetController::PopulationSavedUnlock(667), "");
    EXPECT_EQ(PlanetController::PopulationSavedUnlock(1337), "achievement_member_of_the_elite");
    EXPECT_EQ(PlanetController::PopulationSavedUnlock(0), "");

    const int whole = Stats()._popCount;
    // Written to the statistics alone. No frame or recount comes before the reset, so the reset
    // sees exactly 666 as the number saved.
    Stats()._popCount = 666;
    _controller->ResetPlanet();
    EXPECT_EQ(Reports("achievement_number_of_the_beast"), 1);
    EXPECT_EQ(Stats()._popCount, whole) << "the reset brings everyone back";
    Stats()._popCount = 667;
    _controller->ResetPlanet();
    // The lines are not cleared between the two resets, so a count that stays at 1 means 667
    // unlocked nothing.
    EXPECT_EQ(Reports("achievement_number_of_the_beast"), 1);
}

TEST_F(PlanetControllerTest, PopulationCountFollowsTheShell) {
    Earth* shell = _controller->PlanetShell();
    ASSERT_NE(shell, nullptr);
    const int whole = shell->GetPopCount();
    shell->WipePopulation();
    // The wipe changes the shell; the statistics follow when they are recounted, here by hand
    // instead of waiting for a frame.
    _controller->PopulationCount();
    EXPECT_EQ(Stats()._popCount, 0);
    EXPECT_EQ(Stats()._killedPopCount, whole);

    // Everyone dead (not by mass loss): the shell is wiped and the world scorches.
    _game->Frames(200);
    EXPECT_GT(Globals::GetFloat("_DamageAmount"), 0.8f);
    EXPECT_FALSE(_controller->IsPlanetDead());

    // A shell-less world counts no one, whatever its shell still holds.
    _controller->SetPlanet(PlanetCatalogue::Find("Ghost"));
    // The shell component outlives the change to a planet without one, so its pointer stays usable
    // and can hold people that the recount must ignore.
    shell->SetPopCount(500);
    _controller->PopulationCount();
    EXPECT_EQ(Stats()._popCount, 0);
    EXPECT_EQ(Stats()._killedPopCount, 0);
}

TEST_F(PlanetControllerTest, IceAgeReportsOncePerPlanet) {
    Stats()._planetTemp = -12000.0f;
    // Several frames at the same low temperature show that the report is made once and not on each
    // frame.
    _game->Frames(5);
    EXPECT_EQ(Reports("EarthFrozen"), 1);
    _controller->ResetPlanet();
    Stats()._planetTemp = -12000.0f;
    _game->Frames(5);
    EXPECT_EQ(Reports("EarthFrozen"), 2);
    Stats()._planetTemp = -12000.0f;
    // One unit below the full mass is enough to count as terrain gone. It is taken off again after
    // the reset, so the planet is short of mass while the frames run.
    Stats()._planetMass -= 1.0f;
    _controller->ResetPlanet();
    Stats()._planetTemp = -12000.0f;
    Stats()._planetMass -= 1.0f;
    _game->Frames(5);
    EXPECT_EQ(Reports("EarthFrozen"), 2) << "not once terrain is gone";
}

// A gas giant chosen from the Earth hides the shell, the voxel world and the atmosphere, which
// the swap of atmospheres would otherwise show again.
TEST_F(PlanetControllerTest, GasGiantHidesShellWorldAndAtmosphere) {
    // A planet built on the stack. The controller keeps the address of the planet it shows, so the
    // test goes back to the Earth before this object is destroyed.
    PlanetObject gas;
    // Bears the Earth's name on purpose of contrast: the hiding checked below has to come from the
    // gas type.
    gas.planetName = "Earth";
    gas.planetType = PlanetObject::PlanetType::Gas;
    gas.atmosphereIndex = PlanetCatalogue::kAtmosphereSphere;
    gas.starIndex = PlanetCatalogue::kStarSun;
    _controller->SetPlanet(&gas);
    EXPECT_EQ(Stats()._popCount, 0);
    EXPECT_EQ(Stats()._killedPopCount, 0);
    EXPECT_FALSE(GameObject::Find("PlanetShell"));
    EXPECT_FALSE(GameObject::Find("WorldGenerator"));
    EXPECT_FALSE(GameObject::Find("Atmosphere"));
    EXPECT_TRUE(GameObject::Find("Sun"));
    _controller->SetPlanet(&PlanetCatalogue::Earth());
    EXPECT_TRUE(GameObject::Find("Atmosphere"));
}

TEST_F(PlanetControllerTest, SwitchingPlanetsSwapsAtmosphereAndStar) {
    _controller->SetPlanet(PlanetCatalogue::Find("Machine"));
    EXPECT_TRUE(GameObject::Find("RedDwarf"));
    EXPECT_FALSE(GameObject::Find("Sun"));
    EXPECT_EQ(Globals::GetColor("_AtmosphereColour"), PlanetCatalogue::Find("Machine")->atmosphereColour);
    _controller->SetPlanet(PlanetCatalogue::Find("Flat"));
    EXPECT_TRUE(GameObject::Find("WideAtmosphere"));
    EXPECT_FALSE(GameObject::Find("Atmosphere"));
    EXPECT_TRUE(GameObject::Find("Sun"));
    EXPECT_FALSE(GameObject::Find("RedDwarf"));
}

TEST_F(PlanetControllerTest, CustomOverCustomKeepsThePaintAndTheSky) {
    _controller->SetPlanet(PlanetCatalogue::Find("Custom"));
    Earth* shell = _controller->PlanetShell();
    // Green carries the people. The 1000 expected below comes to 10 for each of these 100
    // vertices, so 0.105 counts as 10. Red carries the damage, which is cleared while the green
    // stays.
    for (int v = 0; v < 100; ++v) shell->_vertColours[size_t(v)].g = 0.105f;
    shell->_vertColours[0].r = 0.5f;
    // The colours were written straight into the array, so they have to be pushed before the shell
    // uses them.
    shell->PushColours();
    const Color painted{0.9f, 0.2f, 0.7f, 1.0f};
    Globals::SetColor("_AtmosphereColour", painted);
    _controller->SetPlanet(PlanetCatalogue::Find("Custom"));
    EXPECT_EQ(Stats()._popCount, 1000);
    EXPECT_EQ(shell->_vertColours[0].r, 0.0f) << "the damage is cleared";
    EXPECT_EQ(Globals::GetColor("_AtmosphereColour"), painted);
}

TEST_F(PlanetControllerTest, ScriptCommandsSetAndResetPlanets) {
    ASSERT_TRUE(_game->LoadScript("planet Cube\nwait 1\nreset\nwait 1\nplanet Nowhere\nwait 1\n"));
    // Taken before the script runs: refusing the planet logs one error and the failed script line
    // another, hence the 2 expected.
    const int errors = Log::ErrorCount();
    _game->Frames(2);
    EXPECT_EQ(Current(), PlanetCatalogue::Find("Cube"));
    // Covers the reset, which keeps the current planet, and the unknown name, which must leave it
    // in place.
    _game->Frames(2);
    EXPECT_EQ(Current(), PlanetCatalogue::Find("Cube"));
    EXPECT_EQ(Log::ErrorCount(), errors + 2) << "an unknown planet is refused, and the line fails";
}

// The statistics go to the voxel world and the shell with the controller's creation and come back
// with its destruction; what is left keeps working without them.
TEST_F(PlanetControllerTest, TheStatisticsLiveAndDieWithTheController) {
    // Both components are looked up while the scene is whole, so their links to the statistics can
    // still be followed after the controller is gone.
    WorldGenerator* generator = GameObject::Find("WorldGenerator")->GetComponent<WorldGenerator>();
    Earth* shell = _controller->PlanetShell();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(PlanetController::Instance, _controller);
    EXPECT_EQ(generator->_planetState, &_controller->State());
    EXPECT_EQ(shell->_planetState, &_controller->State());

    Destroy(&_controller->GetGameObject());
    // The destruction is complete after a frame. From here on Stats() must not be called, since it
    // goes through the instance pointer, which is now null.
    _game->Frames(1);
    EXPECT_EQ(PlanetController::Instance, nullptr);
    EXPECT_EQ(generator->_planetState, nullptr);
    EXPECT_EQ(shell->_planetState, nullptr);
    // People are counted on the shell itself, as there are no statistics left to ask.
    const int people = shell->GetPopCount();
    EXPECT_TRUE(game::DealBlast({.centre = {0.0f, 0.0f, -15.0f}, .radius = 10.0f, .amplitude = 3.0f}));
    EXPECT_LT(shell->GetPopCount(), people) << "the shell still takes blasts";
    _game->Frames(2);
}

TEST(PlanetTest, TurnsAboutItsUpAxisOnceAFrame) {
    GameHarness game("Planet");
    GameObject* go = GameObject::Create("Turning");
    go->GetTransform().SetRotation(Euler(0.0f, 30.0f, 0.0f));
    auto* planet = go->AddComponent<Planet>();
    planet->_planetRotate = 2.0f;
    // A slowed clock must not matter: the turn is a fixed 2 degrees a frame. Ten frames take 20
    // degrees off the starting 30, which leaves 10; scaled by time it would be just 5 degrees off.
    Time::SetTimeScale(0.25f);
    game.Frames(10);
    // The time scale is global and would carry over into later tests.
    Time::SetTimeScale(1.0f);
    EXPECT_NEAR(Distance(go->GetTransform().Up(), Vectors::Up), 0.0f, 1e-4f) << "the axis stays";
    const Vector3 expected = Euler(0.0f, 10.0f, 0.0f) * Vectors::Forward;
    EXPECT_NEAR(Angle(go->GetTransform().Forward(), expected), 0.0f, 0.05f) << "20 degrees back, per frame";
}

}  // namespace
