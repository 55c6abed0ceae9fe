/*
 * Checks the geodesic sphere builder, the Earth shell loaded from its data file and the way the
 * loader turns away bad files. The sphere tests work on freshly built arrays and need no file. The
 * mesh tests get a newly loaded Earth from their fixture and read its colours as data: green is
 * population in hundreds of millions, alpha is land cover. The file tests keep the intact bytes in
 * memory, write changed copies to a temporary folder and load them back, while a log sink collects
 * the error lines each attempt produces.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Files.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/DataFiles.h"
#include "game/planet/Earth.h"
#include "game/planet/ShellData.h"
#include "game/planet/ShellSphere.h"
#include "tests/engine/platform/TempDirectory.h"

using namespace engine;
using namespace game;

namespace {

TEST(ShellSphereTest, ClosedOutwardFacingGeodesicSpheres) {
    for (int frequency : {1, 2, 5, 48}) {
        std::vector<Vector3> directions;
        std::vector<uint32_t> indices;
        ShellSphere::Build(frequency, directions, indices);
        ASSERT_EQ(directions.size(), static_cast<size_t>(ShellSphere::VertexCount(frequency)));
        // A frequency f gives 20 f² triangles, so 60 f² indices: frequency 2 has 80 triangles and
        // 240 indices.
        ASSERT_EQ(indices.size(), static_cast<size_t>(60 * frequency * frequency));
        for (const Vector3& d : directions) ASSERT_NEAR(glm::length(d), 1.0f, 1e-5f);
        // Every edge is shared by exactly two triangles that run it in opposite directions, and
        // every triangle faces away from the centre: a closed surface seen from outside.
        std::map<std::pair<uint32_t, uint32_t>, int> edges;
        for (size_t t = 0; t < indices.size(); t += 3) {
            const Vector3 &a = directions[indices[t]], &b = directions[indices[t + 1]],
                          &c = directions[indices[t + 2]];
            // The sum a + b + c points from the centre through the middle of the triangle, so a
            // positive dot product means that the winding gives an outward normal.
            ASSERT_GT(glm::dot(glm::cross(b - a, c - a), a + b + c), 0.0f) << "triangle " << t / 3;
            // Edges are stored with their direction. The modulo closes the triangle: for e = 2 the
            // edge runs from the third corner back to the first.
            for (int e = 0; e < 3; ++e) ++edges[{indices[t + e], indices[t + (e + 1) % 3]}];
        }
        for (const auto& [edge, count] : edges) {
            // A count of 2 would mean that two neighbours run the edge the same way, so one of
            // them is flipped; a missing reverse edge would be a hole.
            ASSERT_EQ(count, 1);
            ASSERT_EQ(edges.count({edge.second, edge.first}), 1u);
        }
    }
}

TEST(ShellSphereTest, LatitudeAndLongitudeInTheLeftHandedWorld) {
    struct Case {
        double lat, lon;
        Vector3 expected;
    };
    // North up; Greenwich on the equator faces -z; 90 E is on the right (+x) of a camera on -z.
    const Case cases[] = {{0, 0, {0, 0, -1}},
                          {90, 0, {0, 1, 0}},
                          {0, 90, {1, 0, 0}},
                          {0, -90, {-1, 0, 0}},
                          {0, 180, {0, 0, 1}}};
    for (const Case& c : cases) {
        // Angles are in degrees, and the result is scaled by the radius, hence the factor 15 on
        // the expected unit vector.
        const Vector3 p = ShellSphere::FromLatLon(c.lat, c.lon, 15.0f);
        EXPECT_NEAR(glm::distance(p, 15.0f * c.expected), 0.0f, 1e-4f) << c.lat << ", " << c.lon;
    }
}

class EarthDataTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the mesh
    // without checking that it loaded.
    void SetUp() override { ASSERT_TRUE(ShellData::LoadEarth(_earth)); }
    Mesh _earth;
};

TEST_F(EarthDataTest, ShellIsASphereOfRadius15WithItsNormals) {
    // 23042 is 10 x 48² + 2, the vertex count of a frequency 48 sphere; its 46080 triangles are 20
    // x 48².
    ASSERT_EQ(_earth.VertexCount(), 23042u);
    ASSERT_EQ(_earth.Normals().size(), _earth.VertexCount());
    ASSERT_EQ(_earth.Colors().size(), _earth.VertexCount());
    EXPECT_EQ(_earth.IndexCount(), 3u * 46080u);
    for (uint32_t v = 0; v < _earth.VertexCount(); ++v) {
        ASSERT_NEAR(glm::length(_earth.Vertices()[v]), 15.0f, 0.02f);
        ASSERT_NEAR(glm::dot(_earth.Normals()[v], glm::normalize(_earth.Vertices()[v])), 1.0f, 1e-4f);
    }
}

TEST_F(EarthDataTest, PopulationAndLandLookLikeTheWorld) {
    int total = 0;
    int most = 0;
    float land = 0.0f;
    for (const Color& c : _earth.Colors()) {
        // The cast drops the fraction, vertex by vertex: a green of 0.505 counts as 50 millions.
        const int millions = static_cast<int>(100.0f * c.g);
        total += millions;
        most = std::max(most, millions);
        land += c.a;
        // Damage is written into red and blue, so a fresh surface must start with both at zero.
        ASSERT_EQ(c.r, 0.0f);
        ASSERT_EQ(c.b, 0.0f);
        // Nobody lives in the open sea.
        if (millions > 0) {
            ASSERT_GT(c.a, 0.0f);
        }
    }
    // Two per cent of 8100 millions is 162, so totals from 7938 to 8262 pass.
    EXPECT_NEAR(total, 8100, 8100 * 0.02);
    EXPECT_LE(most, 99);
    // The vertices are spread almost evenly over the sphere, so the mean of their alpha stands for
    // the share of the surface that is land.
    EXPECT_NEAR(land / static_cast<float>(_earth.VertexCount()), 0.29f, 0.03f);

    // Places on the nearest vertex: land or sea, and whether people live there.
    GameObject* shell = nullptr;
    Runtime runtime;
    // The scene builder runs inside Start and fills in the captured pointer, so shell is null
    // until then.
    SceneManager::Register("EarthData", [&](Scene&) {
        shell = GameObject::Create("shell");
        shell->AddComponent<MeshRenderer>();
        shell->AddComponent<Earth>();
    });
    ASSERT_TRUE(runtime.Start("EarthData"));
    Earth& earth = *shell->GetComponent<Earth>();
    earth.SetChunk(&_earth, nullptr, nullptr);
    struct Place {
        const char* name;
        double lat, lon;
        bool land, people;
    };
    const Place places[] = {
        {"Moscow", 55.752, 37.616, true, true},      {"Washington, D.C.", 38.895, -77.036, true, true},
        {"Beijing", 39.90, 116.40, true, true},      {"Delhi", 28.61, 77.21, true, true},
        {"Sahara", 23.0, 13.0, true, false},         {"Antarctica", -80.0, 30.0, true, false},
        {"Pacific", 0.0, -150.0, false, false},      {"Atlantic", 30.0, -40.0, false, false},
        {"Indian Ocean", -30.0, 80.0, false, false}, {"Australia", -25.0, 134.0, true, false},
    };
    for (const Place& p : places) {
        // The place is put at the shell's own radius of 15, so that the nearest vertex is the one
        // closest along the surface.
        const int v = earth.GetClosestPop(ShellSphere::FromLatLon(p.lat, p.lon, 15.0f));
        EXPECT_EQ(earth._vertColours[v].a > 0.5f, p.land) << p.name;
        EXPECT_EQ(earth.GetPopValue(v) > 0.0f, p.people) << p.name;
    }
}

TEST_F(EarthDataTest, LoadingTwiceGivesTheSameMesh) {
    Mesh again;
    ASSERT_TRUE(ShellData::LoadEarth(again));
    ASSERT_EQ(again.VertexCount(), _earth.VertexCount());
    // The comparison is byte for byte, stricter than comparing floats. The vertex counts are
    // asserted equal first because memcmp reads the same length from both buffers.
    EXPECT_EQ(0,
              std::memcmp(again.Vertices().data(), _earth.Vertices().data(), _earth.Vertices().size_bytes()));
    EXPECT_EQ(0, std::memcmp(again.Colors().data(), _earth.Colors().data(), _earth.Colors().size_bytes()));
    EXPECT_EQ(0, std::memcmp(again.Indices().data(), _earth.Indices().data(), _earth.Indices().size_bytes()));
}

// The header's radius, little-endian at byte 12.
void SetRadius(std::vector<uint8_t>& bytes, float radius) {
    // Copying the bytes avoids an unaligned or mistyped float access; bytes 12 to 15 are
    // overwritten, so the vector needs at least 16.
    std::memcpy(bytes.data() + 12, &radius, sizeof radius);
}

// Holds the intact file in memory and records error lines, so that a test can alter a copy, load
// it and see what was reported.
class ShellFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::path file;
        ASSERT_TRUE(game::FindDataFile(ShellData::kEarthFileName, file));
        ASSERT_EQ(Files::ReadBytes(file, _bytes), FileStatus::Ok);
        _errors = Log::AddSink([this](LogLevel level, std::string_view line) {
            // The line is copied into a string so that it can still be read after the sink call
            // has returned.
            if (level == LogLevel::Error) _logged.emplace_back(line);
        });
    }
    // The sink captures this fixture, so it has to go before the fixture is destroyed.
    void TearDown() override { Log::RemoveSink(_errors); }
    // Each call replaces the same shell.bin. The check is an EXPECT because a fatal assertion
    // can't be used in a function that returns a value.
    std::filesystem::path Write(const std::vector<uint8_t>& bytes) {
        const std::filesystem::path file = _dir.Path() / "shell.bin";
        EXPECT_EQ(Files::WriteAtomic(file, bytes), FileStatus::Ok);
        return file;
    }

    std::vector<uint8_t> _bytes;
    // Its own folder per test process: ctest runs the fixture's tests side by side.
    engine::testing::TempDirectory _dir;
    std::vector<std::string> _logged;
    // The handle that removes the log sink, not a number of errors; those are in _logged.
    int _errors = 0;
};

TEST_F(ShellFileTest, DamagedFilesAreRefusedWithAnErrorAndLeaveTheMesh) {
    struct Damage {
        const char* what;
        void (*apply)(std::vector<uint8_t>&);
    };
    // Vertex data starts at byte 24 with two bytes per vertex, the second being its millions. Byte
    // 25 thus belongs to vertex 0, and 24 + 2 x 500 + 1 = 1025 to vertex 500. Flipping the lowest
    // bit there changes the total by one but can't push a valid value past 99, since 98 and 99
    // swap. NaN has its own case because it compares false with any limit.
    const Damage damages[] = {
        {"truncated", [](std::vector<uint8_t>& b) { b.resize(b.size() - 1); }},
        {"header only", [](std::vector<uint8_t>& b) { b.resize(10); }},
        {"wrong magic", [](std::vector<uint8_t>& b) { b[0] = 'X'; }},
        {"wrong frequency", [](std::vector<uint8_t>& b) { b[8] = 47; }},
        {"over 99 millions on a vertex", [](std::vector<uint8_t>& b) { b[25] = 100; }},
        {"total mismatch", [](std::vector<uint8_t>& b) { b[24 + 2 * 500 + 1] ^= 1; }},
        {"infinite radius", [](std::vector<uint8_t>& b) { SetRadius(b, INFINITY); }},
        {"radius 1e38", [](std::vector<uint8_t>& b) { SetRadius(b, 1e38f); }},
        {"radius 30, over the planet", [](std::vector<uint8_t>& b) { SetRadius(b, 30.0f); }},
        {"radius 5, inside the planet", [](std::vector<uint8_t>& b) { SetRadius(b, 5.0f); }},
        {"NaN radius", [](std::vector<uint8_t>& b) { SetRadius(b, NAN); }},
    };
    for (const Damage& d : damages) {
        std::vector<uint8_t> bytes = _bytes;
        d.apply(bytes);
        Mesh mesh;
        // A frequency 2 sphere has 42 vertices, so finding 42 after the refused load shows that
        // the loader did not clear or refill the mesh.
        ShellSphere::BuildMesh(2, 1.0f, Color(1, 1, 1, 1), mesh);
        _logged.clear();
        EXPECT_FALSE(ShellData::LoadFile(Write(bytes), mesh)) << d.what;
        EXPECT_EQ(_logged.size(), 1u) << d.what;
        EXPECT_EQ(mesh.VertexCount(), 42u) << d.what << ": the mesh is untouched";
    }
    // The intact bytes go through the same Write and load, which shows that the refusals above
    // come from the damage and not from the temporary file.
    Mesh mesh;
    _logged.clear();
    EXPECT_TRUE(ShellData::LoadFile(Write(_bytes), mesh));
    EXPECT_TRUE(_logged.empty());
}

TEST_F(ShellFileTest, MissingFileIsALoggedErrorNotACrash) {
    Mesh mesh;
    EXPECT_FALSE(ShellData::LoadFile(_dir.Path() / "nowhere.bin", mesh));
    EXPECT_EQ(_logged.size(), 1u);
    std::filesystem::path found;
    EXPECT_FALSE(game::FindDataFile("no-such-file.bin", found));
}

TEST_F(ShellFileTest, DataFolderIsFoundFromBelowTheRepository) {
    std::filesystem::path fromRoot;
    ASSERT_TRUE(game::FindDataFile(ShellData::kEarthFileName, fromRoot));
    const std::filesystem::path previous = std::filesystem::current_path();
    // A folder inside the repository, as a build directory is.
    const std::filesystem::path inside = fromRoot.parent_path().parent_path() / "tools" / "earth";
    std::filesystem::current_path(inside);
    std::filesystem::path fromInside;
    const bool found = game::FindDataFile(ShellData::kEarthFileName, fromInside);
    // The working directory belongs to the whole process, so it is restored before the assertion,
    // which would return early on failure.
    std::filesystem::current_path(previous);
    ASSERT_TRUE(found);
    // Compares the files themselves, since the two searches may spell the same path differently.
    EXPECT_TRUE(std::filesystem::equivalent(fromInside, fromRoot));
}

}  // namespace
