// What happens to thrown debris: the planet's pull (its field, its strength with the terrain left
// and after the break-up) and rocks that fall back and come to rest or escape and are removed;
// the debris templates; the script commands that carve and shoot the beam.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputScript.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/GlobalShaderProperties.h"
#include "game/content/DebrisTemplates.h"
#include "game/core/GameController.h"
#include "game/core/PlanetState.h"
#include "game/planet/DebrisGravity.h"
#include "game/planet/DebrisPiece.h"
#include "game/planet/PlanetController.h"
#include "game/planet/TerrainScriptCommands.h"
#include "game/scenes/GameScenes.h"
#include "game/voxel/VoxelChunk.h"
#include "game/voxel/WorldGenerator.h"
#include "tests/support/GameHarness.h"

using namespace engine;
using namespace game;

namespace {

// The running planet controller's statistics.
game::PlanetState& Stats() { return PlanetController::Instance->State(); }

// The expected values follow a ball of radius 15: the pull grows in proportion to the distance
// inside and falls with its square outside.
TEST(DebrisGravityTest, AUniformBallsFieldTowardsTheCentre) {
    const float g = DebrisGravity::kSurfaceGravity;
    struct Case {
        Vector3 offset;
        Vector3 expected;
    };
    // At 30, twice the radius, the pull is g / 4; at 7.5, half of it, g / 2. The zero offset has
    // no direction and must give zero rather than a division by zero.
    for (const Case c : {Case{{0, 15, 0}, {0, -g, 0}}, Case{{-30, 0, 0}, {g / 4, 0, 0}},
                         Case{{0, 0, 7.5f}, {0, 0, -g / 2}}, Case{{0, 0, 0}, {0, 0, 0}}}) {
        // The distance between the two vectors checks direction and strength together.
        const Vector3 a = DebrisGravity::Acceleration(c.offset, g);
        EXPECT_NEAR(Distance(a, c.expected), 0.0f, 1e-4f)
            << c.offset.x << " " << c.offset.y << " " << c.offset.z;
    }
    // (9, 12, 0) has length 15, so the result is the given strength itself, here off the axes.
    EXPECT_NEAR(Magnitude(DebrisGravity::Acceleration({9, 12, 0}, 2.0f)), 2.0f, 1e-5f) << "on the surface";
}

// The pull is scaled by the share of mass left, 600 / 1000 = 0.6, until the break-up event has
// gone far enough to switch it off.
TEST(DebrisGravityTest, StrengthFollowsTheTerrainLeftAndEndsWithTheBreakUp) {
    game::PlanetState planet;
    planet._fullMass = 1000.0f;
    planet._planetMass = 600.0f;
    // A global value, not part of the planet: at 1.2 the event is running but the pull still
    // holds, at 1.5 it is gone.
    GlobalShaderProperties::SetFloat("_ApocalypseEvent", 1.2f);
    EXPECT_FLOAT_EQ(DebrisGravity::SurfaceGravity(&planet), 0.6f * DebrisGravity::kSurfaceGravity);
    GlobalShaderProperties::SetFloat("_ApocalypseEvent", 1.5f);
    EXPECT_EQ(DebrisGravity::SurfaceGravity(&planet), 0.0f) << "the planet has blown apart";
    // Back to zero for the checks below and for later tests, which read the same global value.
    GlobalShaderProperties::SetFloat("_ApocalypseEvent", 0.0f);
    // With no full mass there is no share to compute, so the full strength applies instead of 0 /
    // 0.
    planet._fullMass = planet._planetMass = 0.0f;
    EXPECT_FLOAT_EQ(DebrisGravity::SurfaceGravity(&planet), DebrisGravity::kSurfaceGravity)
        << "no terrain counted";
    EXPECT_FLOAT_EQ(DebrisGravity::SurfaceGravity(nullptr), DebrisGravity::kSurfaceGravity) << "no planet";
}

// The Earth's terrain with physics, and rocks thrown over it.
class DebrisFlightTest : public ::testing::Test {
protected:
    // The planet is built after Start, because only the running scene holds the generator. Its
    // collider is what the falling rocks land on.
    void SetUp() override {
        InitialiseGameContent();
        runtime.AddSystem(std::make_unique<PhysicsSystem>());
        SceneManager::Register("DebrisWorld",
                               [](Scene& s) { s.CreateGameObject("World")->AddComponent<WorldGenerator>(); });
        runtime.Start("DebrisWorld");
        earth.voxelIndex = 0;
        earth.voxelMaterial = "Earth";
        GameObject::Find("World")->GetComponent<WorldGenerator>()->CreatePlanet(&earth);
    }
    // A ball under the planet's pull alone (a debris rock without the rest of its behaviour).
    Rigidbody* Throw(const Vector3& at, const Vector3& velocity) {
        // The ball is placed before it gets its collider and body, and the velocity is set last,
        // when the body exists. The scene owns the ball; the caller gets a borrowed pointer.
        GameObject* ball = GameObject::Create("Ball");
        ball->SetLayer(GameController::kDebrisLayer);
        ball->GetTransform().SetPosition(at);
        ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
        Rigidbody* body = ball->AddComponent<Rigidbody>();
        body->SetAngularDrag(0.5f);
        ball->AddComponent<DebrisGravity>();
        body->SetVelocity(velocity);
        return body;
    }
    void Seconds(float s) {
        // Whole frames only: the count is cut down to an integer, so 0.5 s runs 30 frames and
        // anything shorter than a frame runs none.
        for (int i = 0; i < static_cast<int>(s * 60.0f); ++i) runtime.Frame(1.0f / 60.0f);
    }

    Runtime runtime;
    PlanetObject earth;
};

TEST_F(DebrisFlightTest, SlowRocksFallBackAndSleepFastOnesLeaveAndAreRemoved) {
    Rigidbody* slow = Throw({0, 16.5f, 0}, {0, 8, 0});
    // Below the planet, so a downward velocity leads away from it. This one is held by a Ref
    // because its object is removed during the test and a plain pointer would dangle.
    Ref<Rigidbody> fast = Throw({0, -16.5f, 0}, {0, -25, 0});
    float highest = 0.0f;
    // Two seconds one frame at a time, so that the peak of the flight is not missed between
    // samples.
    for (int i = 0; i < 120; ++i) {
        Seconds(1.0f / 60.0f);
        highest = std::max(highest, Magnitude(slow->Position()));
    }
    EXPECT_GT(highest, 19.0f) << "thrown up";
    EXPECT_LT(highest, 22.0f) << "about v^2 / 2g, a little more as the pull weakens";
    Seconds(6.0f);
    // A ball of radius 0.5 resting on ground at about 15 has its centre near 15.5.
    EXPECT_LT(Magnitude(slow->Position()), 16.0f) << "back on the ground";
    // The pull acts on every awake body, so it must not keep waking one that has settled.
    EXPECT_TRUE(slow->IsSleeping()) << "a body gravity lets it rest";
    EXPECT_FALSE(fast.IsAlive()) << "past " << DebrisGravity::kEscapeRadius << " it is gone";
}

TEST_F(DebrisFlightTest, RocksOfEveryLookCarryTheirGlowAndThePull) {
    std::vector<DebrisPiece*> pieces;
    for (const Prefab* look :
         {&DebrisTemplates::Rock(), &DebrisTemplates::Machine(), &DebrisTemplates::Ghost()}) {
        // High above the ground, so that half a second of falling meets no terrain.
        GameObject* rock = Instantiate(*look, {0, 40, 0});
        EXPECT_EQ(rock->Layer(), GameController::kDebrisLayer);
        EXPECT_NE(rock->GetComponent<DebrisGravity>(), nullptr);
        DebrisPiece* piece = rock->GetComponent<DebrisPiece>();
        ASSERT_NE(piece, nullptr);
        piece->SetTemperature(4.0f);
        // Read before a frame runs, since pieces cool as time passes.
        EXPECT_EQ(piece->Temperature(), 4.0f);
        EXPECT_EQ(piece->_rb->Mass(), DebrisTemplates::kMass);
        pieces.push_back(piece);
    }
    Seconds(0.5f);
    for (DebrisPiece* piece : pieces) {
        const Vector3 at = piece->_rb->WorldCenterOfMass();
        // The planet's centre is the origin, so the normalised position points outwards and a
        // negative product means inward speed, here more than 0.5.
        EXPECT_LT(Dot(piece->_rb->Velocity(), Normalized(at)), -0.5f) << "falling towards the planet";
    }
}

TEST(TerrainScriptCommandsTest, CarveAndGaussDamageThePlanetShown) {
    GameHarness game("Planet");
    // Stats() goes through PlanetController::Instance, so the scene has to be running before the
    // first reading.
    game.Frames(2);
    InputScript script;
    RegisterTerrainScriptCommands(script);
    InputState state;
    std::string error;
    EXPECT_FALSE(script.Load("carve 0 15 0 3 2\ncarve 1 2\n", error)) << "X Y Z R are needed";
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;

    const float full = Stats()._planetMass;
    ASSERT_TRUE(script.Load("carve 0 15 0 3 2\n", error)) << error;
    // Load only parses the script; Feed carries its commands out, which is why the mass is read
    // after it.
    script.Feed(state, {1280, 720});
    const float carved = Stats()._planetMass;
    // With radius 3 and amplitude 2 the point (0, 14, 0) gains 1.33 and its neighbours, 1.41 away,
    // gain 1.06. (0, 13, 0) gains only 0.67 and stays solid.
    EXPECT_FLOAT_EQ(full - carved, 5.0f) << "(0, 14, 0) and its four neighbours at y = 14";
    ASSERT_TRUE(script.Load("gauss\n", error)) << error;
    script.Feed(state, {1280, 720});
    EXPECT_LT(Stats()._planetMass, carved) << "the beam tunnels through";
    EXPECT_EQ(script.Failures(), 0);
    // The amplitude may be left out, so this loads. The failure comes only when it runs, as the
    // brush ends at y = 37, far above the chunks.
    ASSERT_TRUE(script.Load("carve 0 40 0 3\n", error)) << error;
    script.Feed(state, {1280, 720});
    EXPECT_EQ(script.Failures(), 1) << "a carve in the sky reaches no chunk";
}

}  // namespace
