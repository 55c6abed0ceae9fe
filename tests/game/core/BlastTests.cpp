// Blasts dealt through the BlastTarget interface, high above the planet stage's Earth: who takes
// a blast and in what order (the targets whose colliders lie inside it, then those of every
// blast), a shield stopping it, the balls and the blast's source, and the nesting limit.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/Blast.h"
#include "game/core/GameController.h"
#include "tests/support/GameHarness.h"

using namespace engine;
using namespace game;

namespace {

// Names the targets that took a blast, in turn.
std::vector<std::string> g_taken;

// A target that writes its name down for every blast it takes, and remembers the collider.
class Recorder : public Component, public game::BlastTarget {
public:
    bool changes = false;
    const Collider* through = nullptr;
    bool TakeBlast(const game::Blast&, const Collider* collider) override {
        g_taken.push_back(Name());
        through = collider;
        return changes;
    }
};

// A target that every blast reaches while it is enabled.
class Everywhere : public Recorder {
public:
    void OnEnable() override { game::JoinEveryBlast(*this); }
    void OnDisable() override { game::LeaveEveryBlast(*this); }
};

// A target that sets the same blast off again from inside it, as a chain reaction would.
class Chain : public Component, public game::BlastTarget {
public:
    int taken = 0;
    bool TakeBlast(const game::Blast& blast, const Collider*) override {
        ++taken;
        game::DealBlast(blast);
        return false;
    }
};

const Vector3 kHigh(0.0f, 70.0f, 0.0f);

class BlastTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Frames(2);
        g_taken.clear();
    }

    template <class T>
    T* Place(const char* name, const Vector3& offset, int layer) {
        GameObject* object = GameObject::Create(name);
        object->SetLayer(layer);
        object->GetTransform().SetPosition(kHigh + offset);
        object->AddComponent<SphereCollider>()->SetRadius(0.5f);
        return object->AddComponent<T>();
    }
    static game::Blast At(float radius) { return {.centre = kHigh, .radius = radius, .ballRadius = radius}; }

    GameHarness game{"PlanetStage"};
};

TEST_F(BlastTest, TargetsInsideTakeItThroughTheirCollidersThenTheTargetsOfEveryBlast) {
    auto* inside = Place<Recorder>("Inside", {2.0f, 0.0f, 0.0f}, GameController::kDebrisLayer);
    Place<Recorder>("Outside", {9.0f, 0.0f, 0.0f}, GameController::kDebrisLayer);
    Place<Recorder>("OffTheMask", {1.0f, 0.0f, 0.0f}, 0);
    auto* everywhere = GameObject::Create("Everywhere")->AddComponent<Everywhere>();
    game.Frames(1);
    g_taken.clear();

    EXPECT_FALSE(game::DealBlast(At(5.0f)));
    EXPECT_EQ(g_taken, (std::vector<std::string>{"Inside", "Everywhere"}));
    EXPECT_EQ(inside->through, inside->GetComponent<Collider>());
    EXPECT_EQ(everywhere->through, nullptr);

    inside->changes = true;
    EXPECT_TRUE(game::DealBlast(At(5.0f))) << "a target that changed terrain";
    everywhere->GetGameObject().SetActive(false);
    g_taken.clear();
    game::DealBlast(At(5.0f));
    EXPECT_EQ(g_taken, std::vector<std::string>{"Inside"}) << "a disabled target left";
}

TEST_F(BlastTest, AShieldInsideStopsTheBlastBeforeAnyoneTakesIt) {
    Place<Recorder>("Inside", {2.0f, 0.0f, 0.0f}, GameController::kDebrisLayer);
    Place<Recorder>("Ball", {0.0f, 2.0f, 0.0f}, GameController::kExplodeBallLayer);
    GameObject* shield = GameObject::Create("Shield");
    shield->SetLayer(GameController::kShieldLayer);
    shield->GetTransform().SetPosition(kHigh + Vector3(0.0f, 0.0f, 4.0f));
    shield->AddComponent<SphereCollider>()->SetRadius(0.5f);
    game.Frames(1);
    g_taken.clear();

    game::Blast blast = At(5.0f);
    blast.checkShield = true;
    EXPECT_FALSE(game::DealBlast(blast));
    EXPECT_TRUE(g_taken.empty()) << "no target, no shell, no ball";
    blast.checkShield = false;
    game::DealBlast(blast);
    EXPECT_EQ(std::count(g_taken.begin(), g_taken.end(), "Inside"), 1);
}

TEST_F(BlastTest, BallsWithinTheBallRadiusTakeItAllButTheSource) {
    Place<Recorder>("Inside", {2.0f, 0.0f, 0.0f}, GameController::kDebrisLayer);
    auto* near = Place<Recorder>("Near", {0.0f, 3.0f, 0.0f}, GameController::kExplodeBallLayer);
    Place<Recorder>("Far", {0.0f, 8.0f, 0.0f}, GameController::kExplodeBallLayer);
    game.Frames(1);
    g_taken.clear();

    game::Blast blast = At(5.0f);
    blast.hitShield = true;
    game::DealBlast(blast);
    EXPECT_EQ(g_taken, std::vector<std::string>{"Near"}) << "a struck shield passes it to the balls only";
    EXPECT_EQ(near->through, near->GetComponent<Collider>());
    blast.source = &near->GetGameObject();
    g_taken.clear();
    game::DealBlast(blast);
    EXPECT_TRUE(g_taken.empty()) << "the source is no ball of its own blast";
}

TEST_F(BlastTest, BlastsNestedDeeperThanTheLimitAreRefusedOnce) {
    auto* chain = Place<Chain>("Chain", {1.0f, 0.0f, 0.0f}, GameController::kDebrisLayer);
    game.Frames(1);
    const int errors = Log::ErrorCount();
    game::DealBlast(At(5.0f));
    EXPECT_EQ(chain->taken, game::kMaxBlastDepth);
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
}

}  // namespace
