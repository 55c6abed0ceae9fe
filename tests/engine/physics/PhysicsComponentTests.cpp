/*
 * Drives whole scenes through the engine loop and checks what game components see of the physics.
 * The fixture registers a scene with a ground box, adds the physics system and starts the runtime.
 * A test then adds objects, advances the loop with Frames, and reads transforms, query results and
 * the callbacks that the logging components recorded. The ground's top lies at y = 0, so a ball of
 * radius 0.5 comes to rest at y = 0.5, which several tests use as their landing check.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// Records the contacts its object receives.
class ContactLog : public Component {
public:
    std::vector<std::string> events;
    // Overwritten by each enter, so it holds the speed of the latest one.
    float enterSpeed = 0.0f;
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("enter:" + c.gameObject->Name());
        enterSpeed = c.relativeSpeed;
    }
    void OnCollisionExit(const Collision& c) override { events.push_back("exit:" + c.gameObject->Name()); }
    void OnTriggerEnter(Collider& other) override { events.push_back("trigger:" + other.Name()); }
};

class PhysicsComponentTest : public ::testing::Test {
protected:
    // The system and the scene must both be in place before Start, which names the scene to run.
    // The ground is 1 high and centred at y = -0.5, which puts its top at 0.
    void SetUp() override {
        runtime.AddSystem(std::make_unique<PhysicsSystem>());
        runtime.TimeState().fixedDeltaTime = 0.01f;
        SceneManager::Register("S", [](Scene& s) {
            GameObject* ground = s.CreateGameObject("ground");
            ground->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
            ground->GetTransform().SetPosition({0, -0.5f, 0});
            ground->AddComponent<ContactLog>();
        });
        runtime.Start("S");
    }
    // Frame time (1/60 s) and physics step (0.01 s) differ on purpose of neither dividing the
    // other, so count in game time: 90 frames are 1.5 s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Frame(1.0f / 60.0f);
    }
    // The caller sets the start height of the centre; the bottom is 0.5 lower.
    GameObject* Ball(const Vector3& at) {
        GameObject* ball = GameObject::Create("ball");
        ball->GetTransform().SetPosition(at);
        ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
        ball->AddComponent<Rigidbody>();
        ball->AddComponent<ContactLog>();
        return ball;
    }
    Runtime runtime;
};

TEST_F(PhysicsComponentTest, ABodyFallsLandsAndBothSidesHearTheContact) {
    GameObject* ball = Ball({0, 5, 0});
    // The 4.5 m drop takes sqrt(2 * 4.5 / 9.81) = 0.96 s, which leaves about half a second of the
    // 1.5 s to settle.
    Frames(90);
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.05f) << "the transform follows the body";
    auto& ballLog = ball->GetComponent<ContactLog>()->events;
    auto& groundLog = GameObject::Find("ground")->GetComponent<ContactLog>()->events;
    ASSERT_FALSE(ballLog.empty());
    EXPECT_EQ(ballLog.front(), "enter:ground");
    EXPECT_EQ(groundLog.front(), "enter:ball");
    // Falling 4.5 m gives about 9.4 m/s at the impact.
    EXPECT_NEAR(ball->GetComponent<ContactLog>()->enterSpeed, 9.4f, 0.6f);
}

// No Frames call may be added here: the point is that queries pick up transform changes without a
// step in between.
TEST_F(PhysicsComponentTest, QueriesSeeCollidersMadeAndMovedThisFrame) {
    GameObject* box = GameObject::Create("wall");
    box->AddComponent<BoxCollider>();
    box->GetTransform().SetPosition({5, 0.5f, 0});
    auto hit = Physics::Raycast({0, 0.5f, 0}, {1, 0, 0}, 100.0f);
    ASSERT_TRUE(hit) << "no physics step ran since the wall was made";
    EXPECT_EQ(hit->collider->Name(), "wall");
    // The near face is half a unit before the centre: 5 - 0.5 = 4.5, and 8 - 0.5 = 7.5 after the
    // move.
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    box->GetTransform().SetPosition({8, 0.5f, 0});
    hit = Physics::Raycast({0, 0.5f, 0}, {1, 0, 0}, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 7.5f, 1e-3f) << "a moved static collider is seen where it is now";
    Collider* buffer[4];
    // The sphere's lowest point is y = 0.1, above the ground, so only the wall counts.
    EXPECT_EQ(Physics::OverlapSphere({8, 0.5f, 0}, 0.4f, buffer), 1u);
    // With radius 1 the sphere reaches y = -0.5 and touches the ground too. The result is the
    // number written, not the number found.
    EXPECT_EQ(Physics::OverlapSphere({8, 0.5f, 0}, 1.0f, std::span<Collider*>(buffer, 1)), 1u)
        << "wall and ground, one slot";
}

TEST_F(PhysicsComponentTest, DestroyedAndDeactivatedObjectsLeaveTheWorld) {
    GameObject* box = GameObject::Create("crate");
    box->AddComponent<BoxCollider>();
    box->GetTransform().SetPosition({0, 3, 0});
    ASSERT_FALSE(Physics::OverlapSphere({0, 3, 0}, 0.2f).empty());
    box->SetActive(false);
    EXPECT_TRUE(Physics::OverlapSphere({0, 3, 0}, 0.2f).empty());
    box->SetActive(true);
    EXPECT_FALSE(Physics::OverlapSphere({0, 3, 0}, 0.2f).empty());
    // The query below runs without a frame in between, so it sees the effect of Destroy itself.
    Destroy(box);
    EXPECT_TRUE(Physics::OverlapSphere({0, 3, 0}, 0.2f).empty()) << "gone at once, not at the frame's end";
}

TEST_F(PhysicsComponentTest, TriggersReportWithoutPushing) {
    GameObject* zone = GameObject::Create("zone");
    zone->GetTransform().SetPosition({0, 2, 0});
    auto* sphere = zone->AddComponent<SphereCollider>();
    sphere->SetRadius(1.0f);
    sphere->SetTrigger(true);
    zone->AddComponent<ContactLog>();
    // The ball starts above the zone, which spans y = 1 to 3, and must cross all of it to land.
    // The 5.5 m fall takes 1.06 s of the 1.5 s.
    GameObject* ball = Ball({0, 6, 0});
    Frames(90);
    EXPECT_EQ(zone->GetComponent<ContactLog>()->events.front(), "trigger:ball");
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.05f) << "the ball fell through the trigger";
}

TEST_F(PhysicsComponentTest, ExplosionPushesBodiesAway) {
    GameObject* ball = Ball({3, 0.5f, 0});
    Frames(2);
    // The centre is at the ball's own height, so the push runs along +x. The ball is 3 away, well
    // within the radius of 10.
    ball->GetComponent<Rigidbody>()->AddExplosionForce(2000.0f, {0, 0.5f, 0}, 10.0f);
    Frames(10);
    EXPECT_GT(ball->GetTransform().Position().x, 3.5f);
}

class BreakLog : public Component {
public:
    // Stays 0 until a break is reported, so a positive value proves that the callback ran.
    float force = 0.0f;
    void OnJointBreak(float f) override { force = f; }
};

TEST_F(PhysicsComponentTest, AJointHoldsUntilItsBreakForce) {
    GameObject* ball = Ball({0, 10, 0});
    auto* joint = ball->AddComponent<BallJoint>();
    // The anchor is relative to the ball: its centre is at y = 10, so the joint holds the point at
    // 10.5.
    joint->SetAnchor({0, 0.5f, 0});  // hung from the world by its top
    joint->SetBreakForce(100.0f);
    ball->AddComponent<BreakLog>();
    Frames(30);
    EXPECT_NEAR(ball->GetTransform().Position().y, 10.0f, 0.1f) << "a 1 kg ball hangs well below 100 N";
    // Taken while the joint still exists, because the raw pointer must not be used after the
    // break. The Ref can be tested safely and then reads as false.
    Ref<BallJoint> ref(joint);
    // 5000 N against a limit of 100 N, while the weight alone is only 9.81 N.
    ball->GetComponent<Rigidbody>()->AddForce({0, -5000, 0}, ForceMode::Force);
    Frames(3);
    EXPECT_GT(ball->GetComponent<BreakLog>()->force, 0.0f);
    EXPECT_FALSE(ref) << "a broken joint is destroyed";
    Frames(60);
    EXPECT_LT(ball->GetTransform().Position().y, 5.0f) << "and the ball falls";
}

}  // namespace

TEST_F(PhysicsComponentTest, ABodysOwnGravitySurvivesDisableAndEnable) {
    GameObject* ball = Ball({0, 5, 0});
    Rigidbody* body = ball->GetComponent<Rigidbody>();
    body->SetGravity({0, 9.81f, 0});
    body->SetEnabled(false);
    body->SetEnabled(true);
    // Half a second at 9.81 m/s² upwards gives about 1.2 m, so y is near 6.2. Had enabling
    // restored the world's gravity, the ball would be near 3.8.
    Frames(30);
    EXPECT_GT(ball->GetTransform().Position().y, 5.5f) << "the body falls upwards";
}
