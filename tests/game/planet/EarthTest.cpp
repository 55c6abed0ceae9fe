/*
 * Drives the Earth component through blasts, Gauss shots, shockwaves, resets and look-ups, and
 * compares vertex colours and population counts with values worked out by hand. The fixture starts
 * a scene with a single shell, then a test loads a small surface, applies damage and reads the
 * result. The colours are the state all of this shares: red is scorching, green the population in
 * hundreds of millions, blue the destruction that makes a vertex dead at 1, and alpha the land or
 * paint that damage leaves alone. Blasts and shots act at once, while shockwaves need frames to
 * run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/GlobalShaderProperties.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/PlanetState.h"
#include "game/planet/Earth.h"
#include "game/planet/ShellData.h"
#include "game/voxel/WorldGenerator.h"

using namespace engine;
using namespace game;

namespace {

// One frame at 60 per second; the four seconds of a shockwave take about 240 of them.
constexpr float Dt = 1.0f / 60.0f;

// A shell on its own in a scene, loaded with a hand-made surface of a few vertices.
class EarthTest : public ::testing::Test {
protected:
    // Start runs the scene builder, which sets _shell and _earth, so the lines after it can use
    // them.
    void SetUp() override {
        SceneManager::Register("EarthTest", [this](Scene&) {
            _shell = GameObject::Create("shell");
            _shell->AddComponent<MeshRenderer>();
            _earth = _shell->AddComponent<Earth>();
        });
        ASSERT_TRUE(_runtime.Start("EarthTest"));
        // Both masses start at 100, so no mass is lost at first and later values read as
        // percentages: 85 means 15 % lost.
        _planet._planetMass = 100.0f;
        _planet._fullMass = 100.0f;
        _earth->_planetState = &_planet;
        // What the planet controller takes from every recount.
        _earth->onPopulationCounted.Subscribe(this, [this] { _toldPopulation = _earth->GetPopCount(); });
    }

    // Clears the surface first, so that arrays of an earlier, larger one can't mix with the new
    // ones, then hands it to the shell. A test may load several times; each load also starts the
    // killed count again from zero.
    void Load(const std::vector<Vector3>& positions, const std::vector<Color>& colours) {
        _surface.Clear();
        _surface.SetVertices(positions);
        _surface.SetColors(colours);
        _earth->SetChunk(&_surface, nullptr, nullptr);
    }
    void Load(const std::vector<Vector3>& positions, const Color& colour) {
        Load(positions, std::vector<Color>(positions.size(), colour));
    }
    // Reads the shell's working colours, not those of a mesh. The reference points into a vector,
    // so fetch it again after another Load.
    const Color& C(int v) const { return _earth->_vertColours[static_cast<size_t>(v)]; }

    // Declared first, so that it outlives the shell that holds it.
    game::PlanetState _planet;
    Runtime _runtime;
    GameObject* _shell = nullptr;
    Earth* _earth = nullptr;
    // The source mesh handed to SetChunk. The shell works on its own colours, so this one still
    // holds the undamaged surface after a blast.
    Mesh _surface;
    // The population the last recount announced; -1 before any.
    int _toldPopulation = -1;
};

// Compares with a small tolerance, because the expected values are decimal results of float
// arithmetic; the text names the case that failed.
void ExpectColour(const Color& actual, const Color& expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

TEST_F(EarthTest, DamageFallsOffWithDistanceAndDestroysTheInnerHalf) {
    // Red gains 0.2 x (1 - distance / range) and green drops to 0 inside the range. Blue gains 1 -
    // distance / range, but just below half the range. At distance 4 of 10 that is 0.12 red and
    // 0.6 blue. Both limits are exclusive: distance 5 gets no blue and distance 10 is untouched.
    struct Row {
        float distance;
        Color after;
    };
    // Range 10 around the origin; every vertex starts with 50 million people on land.
    const Row rows[] = {
        {0.0f, {0.2f, 0.0f, 1.0f, 1.0f}},       {4.0f, {0.12f, 0.0f, 0.6f, 1.0f}},
        {5.0f, {0.1f, 0.0f, 0.0f, 1.0f}},       {6.0f, {0.08f, 0.0f, 0.0f, 1.0f}},
        {9.999f, {0.00002f, 0.0f, 0.0f, 1.0f}}, {10.0f, {0.0f, 0.505f, 0.0f, 1.0f}},
        {12.0f, {0.0f, 0.505f, 0.0f, 1.0f}},
    };
    std::vector<Vector3> positions;
    for (const Row& row : rows) positions.push_back({row.distance, 0.0f, 0.0f});
    Load(positions, Color(0.0f, 0.505f, 0.0f, 1.0f));
    // 100 x 0.505 is 50.5 and counts as 50, so seven vertices hold 350. The extra 0.005 keeps the
    // product clear of a whole number, where float rounding could cost a million.
    ASSERT_EQ(_earth->GetPopCount(), 350);

    // The first argument does not show in the colours: 123 here and 0 in the second blast both add
    // 0.12 red to vertex 1.
    _earth->ApplyDamage(123.0f, 10.0f, Vector3(0.0f), true);
    for (size_t v = 0; v < std::size(rows); ++v) ExpectColour(C(static_cast<int>(v)), rows[v].after, "row");
    // The two vertices at distance 10 and 12 survive with 50 each; the five nearer ones lose 250
    // together.
    EXPECT_EQ(_earth->GetPopCount(), 100);
    EXPECT_EQ(_earth->GetKilledPopCount(), 250);
    EXPECT_EQ(_toldPopulation, 100) << "the controller was told";
    // Vertex 0 alone has reached a blue of 1; the others have lost their people but do not count
    // as dead.
    EXPECT_EQ(_earth->DeadVertexCount(), 1);
    EXPECT_EQ(_earth->DisplayedMesh()->Colors()[1].b, C(1).b) << "the colours reached the mesh";
    EXPECT_EQ(_surface.Colors()[1].b, 0.0f) << "the catalogue's mesh is never changed";

    // A second blast skips the destroyed vertex and scorches the others further.
    _earth->ApplyDamage(0.0f, 10.0f, Vector3(0.0f), false);
    ExpectColour(C(0), rows[0].after, "destroyed vertex skipped");
    // 0.12 + 0.12 for red. Blue would be 0.6 + 0.6 = 1.2 and stops at 1, which makes this the
    // second dead vertex.
    EXPECT_NEAR(C(1).r, 0.24f, 1e-5f);
    EXPECT_NEAR(C(1).b, 1.0f, 1e-5f) << "clamped at 1";
    EXPECT_EQ(_earth->DeadVertexCount(), 2);
}

TEST_F(EarthTest, LosingOverAFifthOfTheMassEmptiesTheWholeShell) {
    // Each vertex counts 30, so the shell starts with 90. The blasts below have range 1 and reach
    // the first vertex alone.
    Load({{0, 0, 0}, {20, 0, 0}, {40, 0, 0}}, Color(0.0f, 0.305f, 0.0f, 1.0f));
    _planet._planetMass = 85.0f;
    _earth->ApplyDamage(1.0f, 1.0f, Vector3(0.0f), false);
    EXPECT_EQ(_earth->GetPopCount(), 60) << "15 % lost: only the impact kills";
    // A quarter of the mass is now gone, past the limit of a fifth. ApplyDamage is what notices
    // this, so the change of mass needs a blast to take effect.
    _planet._planetMass = 75.0f;
    _earth->ApplyDamage(1.0f, 1.0f, Vector3(0.0f), false);
    EXPECT_EQ(_earth->GetPopCount(), 0);
    EXPECT_EQ(_earth->GetKilledPopCount(), 90);
    EXPECT_EQ(C(2).r, 0.0f) << "far vertices lose their people, not their look";
}

TEST_F(EarthTest, GaussShotDestroysALineBehindTheImpact) {
    const Vector3 gun(0.0f, 0.0f, -100.0f);
    // Gives the point at a distance from the gun and an angle off the line of fire, which runs
    // along +z through the impact at the origin. Length 105 lies 5 behind the impact; 115 lies 15
    // behind it, outside the range of 10.
    auto onBeam = [&](float degrees, float length) {
        const float a = degrees * Mathf::Deg2Rad;
        return gun + length * Vector3(std::sin(a), 0.0f, std::cos(a));
    };
    struct Row {
        const char* what;
        Vector3 pos;
        // The expected colours after one shot and after two.
        Color once, twice;
    };
    const Color start(0.0f, 0.405f, 0.0f, 1.0f);
    // The effect falls in steps with the angle: near the line a vertex is destroyed outright,
    // further off it gains 0.3 red and 0.75 blue, then 0.1 and 0.5, and at one degree nothing. In
    // the three inner bands the population goes to zero.
    const Row rows[] = {
        {"on the line", onBeam(0.0f, 105.0f), {1, 0, 1, 1}, {1, 0, 1, 1}},
        {"0.2 degrees off", onBeam(0.2f, 105.0f), {1, 0, 1, 1}, {1, 0, 1, 1}},
        {"0.35 degrees off", onBeam(0.35f, 105.0f), {0.3f, 0, 0.75f, 1}, {0.6f, 0, 1.5f, 1}},
        {"0.5 degrees off", onBeam(0.5f, 105.0f), {0.1f, 0, 0.5f, 1}, {0.2f, 0, 1.0f, 1}},
        {"1 degree off", onBeam(1.0f, 105.0f), start, start},
        {"on the line, too far from the impact", onBeam(0.0f, 115.0f), start, start},
    };
    std::vector<Vector3> positions;
    for (const Row& row : rows) positions.push_back(row.pos);
    Load(positions, start);
    _earth->ApplyDamageGauss(Vector3(0.0f), gun, 10.0f);
    for (size_t v = 0; v < std::size(rows); ++v)
        ExpectColour(C(static_cast<int>(v)), rows[v].once, rows[v].what);
    // Each vertex counts 40: two are missed and keep 80, four are hit and lose 160.
    EXPECT_EQ(_earth->GetPopCount(), 80);
    EXPECT_EQ(_earth->GetKilledPopCount(), 160);
    // Destroyed vertices are not skipped and blue is not clamped.
    _earth->ApplyDamageGauss(Vector3(0.0f), gun, 10.0f);
    // On the line the colours are set and stay at 1, while the outer bands add up: 0.75 + 0.75
    // gives a blue of 1.5.
    for (size_t v = 0; v < std::size(rows); ++v)
        ExpectColour(C(static_cast<int>(v)), rows[v].twice, rows[v].what);
}

TEST_F(EarthTest, ShockwaveGrowsToAboutFiveAndAHalfAndStopsAfterFourSeconds) {
    std::vector<Vector3> positions;
    for (float d : {2.0f, 5.0f, 6.0f}) positions.push_back({d, 0.0f, 0.0f});
    Load(positions, Color(0.0f, 0.105f, 0.0f, 1.0f));
    _earth->NewShockwave(2.0f, 1.0f, Vector3(0.0f));
    ASSERT_EQ(_earth->ShockwaveCount(), 1);
    // A wave starts half a unit wider than the range asked for: 1 + 0.5.
    EXPECT_FLOAT_EQ(_earth->Shockwaves()[0]._damageRange, 1.5f);
    float radius = 0.0f;
    int frames = 0;
    // The frame limit ends the loop if a wave fails to stop. The radius is read before the frame,
    // because the wave may be gone after it.
    while (_earth->ShockwaveCount() > 0 && frames < 1000) {
        radius = _earth->Shockwaves()[0]._damageRange;
        _runtime.Frame(Dt);
        ++frames;
    }
    EXPECT_NEAR(radius, 5.5f, 0.05f);
    EXPECT_NEAR(frames * Dt, 4.0f, 0.05f);
    // The inner half finally reaches 5.5 / 2 = 2.75, which covers the vertex at 2. The one at 5
    // would need a radius above 10.
    EXPECT_GE(C(0).b, 1.0f) << "inside the inner half for long enough";
    // A single blast leaves at most 0.2 red, so more than that shows repeated hits.
    EXPECT_GT(C(0).r, 0.2f) << "scorched again frame after frame";
    EXPECT_GT(C(1).r, 0.0f);
    EXPECT_EQ(C(1).b, 0.0f) << "never within half the radius";
    ExpectColour(C(2), {0.0f, 0.105f, 0.0f, 1.0f}, "beyond the final radius");
    // Each vertex counts 10; the one at distance 6 is left.
    EXPECT_EQ(_earth->GetPopCount(), 10);
    EXPECT_EQ(_earth->GetKilledPopCount(), 20);
}

TEST_F(EarthTest, ShockwavesOfOneFrameAreCountedAfterTheLastWave) {
    // The vertices are at least 14 apart and each wave starts with a radius of 1.5, so each wave
    // takes one vertex: 150 becomes 50, not the 100 a count after the first wave would give.
    Load({{-10, 0, 0}, {10, 0, 0}, {0, 10, 0}}, Color(0.0f, 0.505f, 0.0f, 1.0f));
    _earth->NewShockwave(1.0f, 1.0f, {-10, 0, 0});
    _earth->NewShockwave(1.0f, 1.0f, {10, 0, 0});
    _runtime.Frame(Dt);
    EXPECT_EQ(_earth->GetPopCount(), 50) << "the second wave's victims are not counted alive";
    EXPECT_EQ(_earth->GetKilledPopCount(), 100);
    EXPECT_EQ(_toldPopulation, 50);
}

TEST_F(EarthTest, ShellWithLiveVerticesIsNeverLockedAgainstDamage) {
    // Much blue everywhere, nothing destroyed: many waves over it must not count as "all dead".
    Load({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, Color(0.0f, 0.505f, 0.9f, 1.0f));
    // The waves are too far away to touch a vertex. Blue added up over all eight passes would be 8
    // x 4 x 0.9 = 28.8, well past the four vertices, though none of them is dead.
    for (int i = 0; i < 8; ++i) _earth->NewShockwave(0.1f, 0.0f, {100, 0, 0});
    _runtime.Frame(Dt);
    EXPECT_EQ(_earth->DeadVertexCount(), 0);
    _earth->ApplyDamage(1.0f, 0.5f, {3, 0, 0}, false);
    EXPECT_EQ(C(3).g, 0.0f) << "damage still lands";
    EXPECT_EQ(_earth->DeadVertexCount(), 1);

    // One live vertex left among destroyed ones still takes damage.
    Load({{0, 0, 0}, {1, 0, 0}}, {Color(1, 0, 1, 1), Color(0, 0.505f, 0, 1)});
    // The dead are counted on loading as well: the first vertex arrives with its blue already at
    // 1.
    EXPECT_EQ(_earth->DeadVertexCount(), 1);
    _earth->ApplyDamage(1.0f, 0.5f, {1, 0, 0}, false);
    EXPECT_EQ(_earth->GetPopCount(), 0);

    // A wholly destroyed shell refuses damage and new waves.
    EXPECT_EQ(_earth->DeadVertexCount(), 2);
    _earth->NewShockwave(1.0f, 1.0f, Vector3(0.0f));
    EXPECT_EQ(_earth->ShockwaveCount(), 0);
    _earth->ApplyDamageGauss(Vector3(0.0f), {0, 0, -10}, 10.0f);
    // 0.2 is the red left by the blast centred on this vertex.
    EXPECT_EQ(C(1).r, 0.2f) << "unchanged";
}

TEST_F(EarthTest, WipeAndApocalypseFade) {
    std::vector<Vector3> positions(70);
    for (size_t v = 0; v < positions.size(); ++v) positions[v] = Vector3(static_cast<float>(v), 0.0f, 0.0f);
    Load(positions, Color(0.0f, 1.0f, 0.0f, 1.0f));
    ASSERT_EQ(_earth->GetPopCount(), 7000);
    _earth->WipePopulation();
    EXPECT_EQ(_earth->GetPopCount(), 0);
    EXPECT_EQ(_earth->GetKilledPopCount(), 7000);
    // The last of the 70 vertices, checked in the displayed mesh to show that the change reached
    // its end.
    EXPECT_EQ(_earth->DisplayedMesh()->Colors()[69].g, 0.0f);

    // A quarter of a second of game time takes a twentieth of full density.
    Load({{0, 0, 0}, {1, 0, 0}}, {Color(0, 0.755f, 0, 1), Color(0, 0.03f, 0, 1)});
    // The fade uses the time step of the latest frame, so a frame of 0.25 s has to run before the
    // event is called by hand.
    _runtime.Frame(0.25f);
    ASSERT_FLOAT_EQ(Time::DeltaTime(), 0.25f);
    _earth->ApolcaypseEvent();
    // 0.25 s takes 0.05, so 0.755 becomes 0.705.
    EXPECT_NEAR(C(0).g, 0.705f, 1e-5f);
    EXPECT_EQ(C(1).g, 0.0f) << "clamped at 0";
    EXPECT_EQ(_earth->GetPopCount(), 70);
    // The counts go from 75 + 3 = 78 to 70 + 0, which makes 8 killed.
    EXPECT_EQ(_earth->GetKilledPopCount(), 8);
}

TEST_F(EarthTest, NearestVertexAndPopulationLookUpsStaySafe) {
    // Eight of the ten vertices stay far away; vertices 3 and 8 lie at distance 1 on either side
    // of the origin and so tie.
    std::vector<Vector3> positions(10, Vector3(50.0f, 50.0f, 50.0f));
    positions[3] = {1, 0, 0};
    positions[8] = {-1, 0, 0};
    std::vector<Color> colours(10, Color(0, 0, 0, 1));
    colours[8].g = 0.42f;
    Load(positions, colours);
    EXPECT_EQ(_earth->GetClosestPop(Vector3(0.0f)), 3) << "a tie keeps the lower index";
    EXPECT_EQ(_earth->GetClosestPop({-0.9f, 0, 0}), 8);
    EXPECT_FLOAT_EQ(_earth->GetPopValue(8), 0.42f);
    // An index below zero or past the end reads as no people.
    EXPECT_EQ(_earth->GetPopValue(-1), 0.0f);
    EXPECT_EQ(_earth->GetPopValue(10), 0.0f);

    // An index kept from the earlier, larger surface.
    Load({{0, 0, 0}}, Color(0, 1, 0, 1));
    EXPECT_EQ(_earth->GetClosestPop({5, 5, 5}), 0);
    EXPECT_EQ(_earth->GetPopValue(8), 0.0f);
    // With no vertices the search still answers 0, which is no valid index here, so GetPopValue
    // has to check it. Damage, a new wave and a frame must also get through an empty surface.
    Load({}, Color());
    EXPECT_EQ(_earth->GetClosestPop({5, 5, 5}), 0);
    EXPECT_EQ(_earth->GetPopValue(0), 0.0f);
    _earth->ApplyDamage(1.0f, 100.0f, Vector3(0.0f), false);
    _earth->NewShockwave(1.0f, 100.0f, Vector3(0.0f));
    _runtime.Frame(Dt);
    EXPECT_EQ(_earth->GetPopCount(), 0);
}

TEST_F(EarthTest, CustomResetClearsDamageButKeepsPaint) {
    Load({{0, 0, 0}, {3, 0, 0}, {9, 0, 0}},
         {Color(0, 0.1f, 0, 1.5f), Color(0, 0.055f, 0, 0.7f), Color(0, 0.1f, 0, 0.2f)});
    // Range 4 reaches the vertices at 0 and 3, killing 10 + 5, and destroys the first one. The
    // vertex at 9 keeps its 10.
    _earth->ApplyDamage(1.0f, 4.0f, Vector3(0.0f), false);
    _earth->NewShockwave(1.0f, 1.0f, Vector3(0.0f));
    ASSERT_GT(_earth->GetKilledPopCount(), 0);
    _earth->SetChunkCustomReset();
    ExpectColour(C(0), {0, 0, 0, 1.5f}, "the dead stay dead");
    ExpectColour(C(2), {0, 0.1f, 0, 0.2f}, "paint kept");
    EXPECT_EQ(_earth->GetKilledPopCount(), 0);
    EXPECT_EQ(_earth->GetPopCount(), 10);
    EXPECT_EQ(_earth->ShockwaveCount(), 0);
    // Clearing blue makes the destroyed vertex count as live again, although its people are not
    // restored.
    EXPECT_EQ(_earth->DeadVertexCount(), 0);
}

TEST_F(EarthTest, CloudsSwitchedOnSetTheCloudEdge) {
    // A value other than 0.9, so that a write by SetClouds(false) would show.
    GlobalShaderProperties::SetFloat("_CloudEdge", 0.3f);
    _earth->SetClouds(false);
    EXPECT_FLOAT_EQ(GlobalShaderProperties::GetFloat("_CloudEdge"), 0.3f);
    EXPECT_FALSE(_earth->CloudsOn());
    _earth->SetClouds(true);
    EXPECT_FLOAT_EQ(GlobalShaderProperties::GetFloat("_CloudEdge"), 0.9f);
    EXPECT_TRUE(_earth->CloudsOn());
}

TEST_F(EarthTest, ProtectedGridBoxShieldsTheCentre) {
    GameObject* world = GameObject::Create("world");
    auto* generator = world->AddComponent<WorldGenerator>();
    generator->gridEnabled = true;
    // The size is the full edge length, so the half size is 5 on each axis.
    generator->gridSize = Vector3(10.0f, 10.0f, 10.0f);
    _earth->worldGenerator = generator;
    // 1.2 x 4 = 4.8 is inside the half size 5; 1.2 x 4.2 = 5.04 is not.
    Load({{4, 0, 0}, {4.2f, 0, 0}, {0, 0, 4}}, Color(0, 0.505f, 0, 1));
    EXPECT_TRUE(_earth->CheckGridPos({4, 0, 0}));
    _earth->ApplyDamage(1.0f, 20.0f, Vector3(0.0f), false);
    // This shot runs along the x axis straight at the protected vertex, so the box is tested
    // against both kinds of damage.
    _earth->ApplyDamageGauss({4, 0, 0}, {-10, 0, 0}, 5.0f);
    EXPECT_EQ(C(0).g, 0.505f);
    EXPECT_EQ(C(1).g, 0.0f);
    EXPECT_EQ(C(2).g, 0.505f);
    // The same blast without the box kills the two that were spared, which shows that the box had
    // protected them.
    generator->gridEnabled = false;
    _earth->ApplyDamage(1.0f, 20.0f, Vector3(0.0f), false);
    EXPECT_EQ(_earth->GetPopCount(), 0);
}

TEST_F(EarthTest, WavesReachEveryVertexInsideThemAndNoOther) {
    Mesh earth;
    ASSERT_TRUE(ShellData::LoadEarth(earth));
    // The real sphere supplies the positions, but every vertex gets 50 millions so that a hit
    // shows as green 0 wherever it lands.
    std::vector<Color> colours(earth.VertexCount(), Color(0, 0.505f, 0, 1));
    earth.SetColors(colours);
    _earth->SetChunk(&earth, nullptr, nullptr);
    // The centres lie on or very near the shell's radius of 15, and the ranges run from smaller
    // than one up to 9, some of them overlapping.
    const Vector3 centres[] = {{0, 15, 0}, {15, 0, 0}, {0, 0, -15}, {8.7f, -8.7f, 8.6f}, {-15, 0, 0}};
    const float ranges[] = {0.3f, 2.0f, 5.0f, 9.0f, 1.0f};
    for (size_t w = 0; w < std::size(centres); ++w) _earth->NewShockwave(1.0f, ranges[w], centres[w]);
    _runtime.Frame(Dt);
    int reached = 0;
    for (int v = 0; v < _earth->_vertsLength; ++v) {
        // Works out the answer by brute force, vertex against wave, with the starting radius of
        // range + 0.5: the wave of range 9 reaches anything closer than 9.5.
        bool inside = false;
        for (size_t w = 0; w < std::size(centres); ++w)
            inside = inside || glm::distance(_earth->_vertsWorldPos[v], centres[w]) < ranges[w] + 0.5f;
        reached += inside ? 1 : 0;
        ASSERT_EQ(C(v).g == 0.0f, inside) << "vertex " << v;
    }
    // Guards against a comparison that proves little because almost nothing or nearly everything
    // was hit.
    EXPECT_GT(reached, 100);
    EXPECT_LT(reached, _earth->_vertsLength / 2);
    EXPECT_EQ(_earth->GetPopCount(), 50 * (_earth->_vertsLength - reached));
}

TEST_F(EarthTest, ReloadingTheEarthUndoesAllDamage) {
    Mesh earth;
    ASSERT_TRUE(ShellData::LoadEarth(earth));
    _earth->SetChunk(&earth, nullptr, nullptr);
    const int population = _earth->GetPopCount();
    EXPECT_NEAR(population, 8100, 162);
    // A copy, since the damage below changes the shell's colours in place.
    const std::vector<Color> fresh = _earth->_vertColours;
    _earth->ApplyDamage(1.0f, 8.0f, _earth->_vertsWorldPos[100], false);
    _earth->NewShockwave(2.0f, 3.0f, _earth->_vertsWorldPos[5000]);
    _runtime.Frame(Dt);
    // Makes sure there is damage to undo before the reload is judged.
    ASSERT_LT(_earth->GetPopCount(), population);
    _earth->SetChunk(&earth, nullptr, nullptr);
    // Exact equality is possible because the same unchanged mesh is read again.
    EXPECT_EQ(_earth->_vertColours, fresh);
    EXPECT_EQ(_earth->GetPopCount(), population);
    EXPECT_EQ(_earth->GetKilledPopCount(), 0);
    EXPECT_EQ(_earth->ShockwaveCount(), 0);
    EXPECT_EQ(_earth->DeadVertexCount(), 0);
}

}  // namespace
