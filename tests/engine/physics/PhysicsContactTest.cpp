/*
 * Checks the contact events that the physics world reports after a step, and what decides whether
 * two colliders touch at all. Each test builds a small world from the shared fixture, steps it,
 * and filters that step's events by collider. A pair goes through Enter, Stay and Exit, and the
 * list describes the latest step only, so events must be read before stepping again. The order of
 * the two colliders within an event is left open, and the tests accept either.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/PhysicsTestWorld.h"

namespace engine {
namespace {

class PhysicsContactTest : public PhysicsTestWorld {};

// Meant for the events of a single step; over several steps a lasting contact would count once per
// step.
int Count(const std::vector<ContactEvent>& events, ContactPhase phase) {
    int n = 0;
    for (const ContactEvent& e : events) n += e.phase == phase ? 1 : 0;
    return n;
}

TEST_F(PhysicsContactTest, FallingBodyEntersOnceWithItsImpactSpeedThenStaysThenExits) {
    // The half height of 0.5 puts the top at y = 0, so the ball's bottom starts exactly 5 m above
    // it. User data and layer differ from the ball's so that swapped sides would show.
    const ColliderHandle ground = StaticBox({0, -0.5f, 0}, {10, 0.5f, 10}, 7, 3);
    ColliderHandle ball;
    const BodyHandle body = DynamicSphere({0, 5.5f, 0}, 0.5f, 9, &ball);

    int enters = 0, stays = 0, stepsAfterEnter = -1;
    ContactEvent enter;
    // 150 steps are 3 s. The fall takes about 1.01 s, or 50 steps, which leaves roughly 100 steps
    // of resting contact.
    for (int i = 0; i < 150; ++i) {
        world.Step(kTestStep);
        const std::vector<ContactEvent> events = EventsOf(ball);
        // One pair gives at most one event per step: Enter and Stay do not come together.
        ASSERT_LE(events.size(), 1u);
        if (events.empty()) {
            // An empty step is fine only before the landing; after it, even a resting ball must go
            // on reporting Stay.
            EXPECT_EQ(enters, 0) << "the resting ball lost contact at step " << i;
            continue;
        }
        if (events[0].phase == ContactPhase::Enter) {
            ++enters;
            enter = events[0];
            stepsAfterEnter = 0;
        } else {
            EXPECT_EQ(events[0].phase, ContactPhase::Stay);
            ++stays;
            ++stepsAfterEnter;
        }
    }
    ASSERT_EQ(enters, 1);
    EXPECT_EQ(stays, stepsAfterEnter);
    EXPECT_GT(stays, 50);
    // A fall of 5 m: sqrt(2 g h) = 9.9 m/s, give or take one step of gravity.
    EXPECT_NEAR(enter.relativeSpeed, std::sqrt(2.0f * 9.81f * 5.0f), 0.4f);
    EXPECT_FALSE(enter.isTrigger);
    // Every paired field has to be read from the same side, so this one flag picks the side for
    // all the checks below.
    const bool ballIsA = enter.colliderA == ball;
    EXPECT_EQ(ballIsA ? enter.colliderB : enter.colliderA, ground);
    EXPECT_EQ(ballIsA ? enter.userDataA : enter.userDataB, 9u);
    EXPECT_EQ(ballIsA ? enter.userDataB : enter.userDataA, 7u);
    EXPECT_EQ(ballIsA ? enter.layerB : enter.layerA, 3u);
    // The normal pushes A out of B: up for the ball.
    EXPECT_NEAR(enter.normal.y, ballIsA ? 1.0f : -1.0f, 0.05f);
    EXPECT_NEAR(enter.point.y, 0.0f, 0.1f);

    // Moving the body away by hand ends the contact without a bounce. The next step reports Exit,
    // and the step after that reports nothing.
    world.SetPosition(body, {0, 20, 0});
    world.Step(kTestStep);
    const std::vector<ContactEvent> exit = EventsOf(ball);
    ASSERT_EQ(exit.size(), 1u);
    EXPECT_EQ(exit[0].phase, ContactPhase::Exit);
    world.Step(kTestStep);
    EXPECT_TRUE(EventsOf(ball).empty());
}

// Three balls rest on one mesh, and each loses its contact in another way: its collider is
// destroyed, its body is disabled, or the mesh is emptied under it.
TEST_F(PhysicsContactTest, DestroyDisableAndEmptyingEndContactsWithTheLastUserData) {
    std::vector<Vector3> positions;
    std::vector<uint32_t> indices;
    GridMesh(0.0f, 40.0f, 8, positions, indices);
    const ColliderHandle mesh = world.CreateMeshCollider({});
    world.SetTriangleMesh(mesh, positions, indices);
    ColliderHandle a, b, c;
    DynamicSphere({-5, 0.5f, 0}, 0.5f, 1, &a);
    const BodyHandle bodyB = DynamicSphere({0, 0.5f, 0}, 0.5f, 2, &b);
    DynamicSphere({5, 0.5f, 0}, 0.5f, 3, &c);
    // The balls start touching the surface, so the Enter events have passed by the third step and
    // Stay is left.
    StepN(3);
    for (ColliderHandle h : {a, b, c}) {
        const auto events = EventsOf(h);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].phase, ContactPhase::Stay);
    }

    world.DestroyCollider(a);
    world.SetBodyEnabled(bodyB, false);
    world.Step(kTestStep);
    // The handle of the destroyed collider still serves to find its Exit event, and the user data
    // is still delivered, so a listener can tell which object is gone.
    for (auto [h, userData] : {std::pair{a, 1u}, std::pair{b, 2u}}) {
        const auto events = EventsOf(h);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].phase, ContactPhase::Exit);
        EXPECT_EQ(events[0].colliderA == h ? events[0].userDataA : events[0].userDataB, userData);
    }
    // The third ball was left alone, so the changes to its neighbours must not disturb its
    // contact.
    EXPECT_EQ(EventsOf(c)[0].phase, ContactPhase::Stay);

    // The mesh collider itself lives on; losing its triangles is enough to end the contact.
    world.SetTriangleMesh(mesh, {}, {});
    world.Step(kTestStep);
    const auto events = EventsOf(c);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].phase, ContactPhase::Exit);
}

TEST_F(PhysicsContactTest, GrowingTriggerEntersOverStaticAndRestingCollidersAndNeverPushes) {
    const ColliderHandle ground = StaticBox({0, -0.5f, 0}, {20, 0.5f, 20}, 1);
    const ColliderHandle post = StaticBox({2.2f, 1, 0}, {0.5f, 1, 0.5f}, 2);
    ColliderHandle ball;
    const BodyHandle body = DynamicSphere({-3, 0.5f, 0}, 0.5f, 3, &ball);
    StepN(150);
    // The later steps depend on this: the trigger has to find a body that is asleep and does not
    // move by itself.
    ASSERT_TRUE(world.IsSleeping(body));
    const Vector3 restingAt = world.GetPosition(body);

    ColliderDesc desc;
    desc.position = {0, 1, 0};
    desc.isTrigger = true;
    desc.userData = 4;
    // At radius 0.2 the trigger spans y = 0.8 to 1.2 and touches nothing. It has no body, so the
    // growth alone must bring about the new contacts.
    const ColliderHandle blast = world.CreateSphereCollider(desc, 0.2f);
    world.Step(kTestStep);
    EXPECT_TRUE(EventsOf(blast).empty());

    // The post's near face is at x = 1.7, within reach of 2. The ball's centre is about 3.04 away,
    // so its surface at 2.54 is still outside.
    world.SetSphereRadius(blast, 2.0f);  // reaches the ground and the post
    world.Step(kTestStep);
    std::vector<ContactEvent> events = EventsOf(blast);
    EXPECT_EQ(Count(events, ContactPhase::Enter), 2);
    for (const ContactEvent& e : events) {
        EXPECT_TRUE(e.isTrigger);
        const ColliderHandle other = e.colliderA == blast ? e.colliderB : e.colliderA;
        EXPECT_TRUE(other == ground || other == post);
    }

    // The radius of 3 now passes the ball's surface at 2.54. The ground and the post go on as
    // Stay, so the ball is the only Enter.
    world.SetSphereRadius(blast, 3.0f);  // now the sleeping ball too
    world.Step(kTestStep);
    events = EventsOf(blast);
    EXPECT_EQ(Count(events, ContactPhase::Stay), 2);
    ASSERT_EQ(Count(events, ContactPhase::Enter), 1);
    for (const ContactEvent& e : events) {
        if (e.phase == ContactPhase::Enter) {
            EXPECT_TRUE(e.colliderA == ball || e.colliderB == ball);
        }
    }
    StepN(10);
    EXPECT_NEAR(Distance(world.GetPosition(body), restingAt), 0.0f, 1e-3f) << "a trigger pushed the ball";

    // Shrinking ends all three contacts in one step.
    world.SetSphereRadius(blast, 0.1f);
    world.Step(kTestStep);
    EXPECT_EQ(Count(EventsOf(blast), ContactPhase::Exit), 3);
}

TEST_F(PhysicsContactTest, TriggerOnAMovingBodyFollowsIt) {
    const ColliderHandle post = StaticBox({5, 0, 0}, Vector3(0.5f), 2);
    BodyDesc desc;
    desc.type = BodyType::Kinematic;
    const BodyHandle mover = world.CreateBody(desc);
    ColliderDesc trigger;
    trigger.body = mover;
    trigger.isTrigger = true;
    const ColliderHandle sensor = world.CreateSphereCollider(trigger, 0.5f);
    int entered = 0;
    for (int i = 1; i <= 60; ++i) {
        // The mover advances 0.1 per step. The post's near face is at x = 4.5 and the sensor's
        // radius is 0.5, so they meet when the mover is at x = 4.0, give or take one step.
        world.MovePosition(mover, {0.1f * i, 0, 0});
        world.Step(kTestStep);
        for (const ContactEvent& e : EventsOf(sensor)) {
            if (e.phase == ContactPhase::Enter) {
                ++entered;
                EXPECT_TRUE(e.colliderA == post || e.colliderB == post);
                EXPECT_NEAR(world.GetPosition(mover).x, 4.0f, 0.11f);
            }
        }
    }
    EXPECT_EQ(entered, 1);
}

TEST_F(PhysicsContactTest, LayerMatrixDecidesWhoCollides) {
    // Set as (4, 6) and read back below as (6, 4): the pair has no order.
    world.SetLayerCollision(4, 6, false);
    StaticBox({0, -0.5f, 0}, {10, 0.5f, 10}, 0, 4);
    BodyDesc desc;
    desc.position = {0, 2, 0};
    const BodyHandle body = world.CreateBody(desc);
    ColliderDesc c;
    c.body = body;
    c.layer = 6;
    const ColliderHandle ball = world.CreateSphereCollider(c, 0.5f);
    // 1.2 s of free fall covers about 7 m, far past the ground.
    StepN(60);
    EXPECT_LT(world.GetPosition(body).y, -1.0f) << "fell through the ignored layer";
    EXPECT_TRUE(EventsOf(ball).empty());
    EXPECT_FALSE(world.GetLayerCollision(6, 4));

    world.SetPosition(body, {0, 2, 0});
    // Without this the ball would keep the speed of its first fall, almost 12 m/s, when it is put
    // back.
    world.SetLinearVelocity(body, Vectors::Zero);
    world.SetLayerCollision(4, 6, true);
    StepN(60);
    EXPECT_NEAR(world.GetPosition(body).y, 0.5f, 0.05f);
}

TEST_F(PhysicsContactTest, ContinuousCollisionStopsAFastSmallBall) {
    std::vector<Vector3> positions;
    std::vector<uint32_t> indices;
    GridMesh(0.0f, 10.0f, 2, positions, indices);
    // The flat grid is turned upright by using its z as y. Its triangles faced +y and now face -z,
    // towards the ball that flies along +z.
    for (Vector3& p : positions) p = {p.x, p.z, 40.0f};  // a wall facing -z at z = 40
    const ColliderHandle meshWall = world.CreateMeshCollider({});
    world.SetTriangleMesh(meshWall, positions, indices);
    // This wall covers x = 15 to 25 and the mesh wall x = -5 to 5, so each ball meets only its own
    // wall.
    StaticBox({20, 0, 20}, {5, 5, 0.25f});  // a 0.5-thick box wall at z = 20

    struct Case {
        Vector3 start;
        float wallZ;
        bool continuous;
        bool stopped;
    };
    const Case cases[] = {
        {{20, 0, 0}, 20.0f, true, true},
        {{0, 0, 20}, 40.0f, true, true},
        {{20, 0, 0}, 20.0f, false, false},  // shows the fault the flag prevents
    };
    for (const Case& c : cases) {
        BodyDesc desc;
        desc.position = c.start;
        desc.useGravity = false;
        desc.continuousCollision = c.continuous;
        const BodyHandle ball = world.CreateBody(desc);
        ColliderDesc shape;
        shape.body = ball;
        world.CreateSphereCollider(shape, 0.2f);
        // 300 m/s is 6 m per step. From z = 0 the plain ball is at 18 and then at 24, so no step
        // ends inside the box wall at 20.
        world.SetLinearVelocity(ball, {0, 0, 300});
        StepN(20);
        const float z = world.GetPosition(ball).z;
        // The 20 steps would carry a free ball 120 m, so ending before the wall means that it was
        // stopped.
        EXPECT_EQ(z < c.wallZ, c.stopped) << "start z " << c.start.z << " ended at " << z;
        // Two cases share a start and a path; a ball left at the wall would stand in the way of
        // the next one.
        world.DestroyBody(ball);
    }
}

}  // namespace
}  // namespace engine
