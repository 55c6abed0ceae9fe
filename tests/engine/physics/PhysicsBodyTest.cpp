/*
 * Runs a physics world through short scenes and checks how bodies respond to drag, forces, joints,
 * kinematic motion, sleep and type changes. Tests create bodies and colliders, apply settings or
 * forces, advance the world in fixed steps, then read the state back through handles. Some effects
 * are visible straight after a call and others only after a step, so the order of calls and reads
 * matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/PhysicsTestWorld.h"

namespace engine {
namespace {

// Adds one body builder to the shared fixture, which supplies the world and the stepping and shape
// helpers.
class PhysicsBodyTest : public PhysicsTestWorld {
protected:
    // Builds a unit cube, given by its half extents, without gravity or angular drag, so that the
    // motion seen comes from what the test does. The body is created first because the collider
    // description needs its handle.
    BodyHandle FloatingBox(const Vector3& at, float mass = 1.0f) {
        BodyDesc desc;
        desc.position = at;
        desc.mass = mass;
        desc.useGravity = false;
        desc.angularDrag = 0.0f;
        const BodyHandle body = world.CreateBody(desc);
        ColliderDesc c;
        c.body = body;
        world.CreateBoxCollider(c, Vector3(0.5f));
        return body;
    }
};

TEST_F(PhysicsBodyTest, DragScalesVelocityByOneOverOnePlusDragTimesStep) {
    const BodyHandle body = FloatingBox({0, 0, 0});
    world.SetLinearDrag(body, 2.0f);
    world.SetAngularDrag(body, 5.0f);
    world.SetLinearVelocity(body, {10, 0, 0});
    world.SetAngularVelocity(body, {0, 4, 0});
    for (int n = 1; n <= 10; ++n) {
        world.Step(kTestStep);
        // Each step divides the speed by the same factor, so after n steps it is the start value
        // over that factor to the power n. A division of this kind cannot reverse the motion,
        // however large the drag.
        EXPECT_NEAR(world.GetLinearVelocity(body).x, 10.0f / std::pow(1.0f + 2.0f * kTestStep, n), 1e-3f);
        EXPECT_NEAR(world.GetAngularVelocity(body).y, 4.0f / std::pow(1.0f + 5.0f * kTestStep, n), 1e-3f);
    }
}

TEST_F(PhysicsBodyTest, ForceModesFollowTheirUnits) {
    struct Case {
        ForceMode mode;
        float expected;  // x velocity after one step, for 4 units on 2 kg
    };
    // Force and Acceleration are spread over the step, while Impulse and VelocityChange count in
    // full. Only Force and Impulse are divided by mass: 4 units on 2 kg give 2 as an impulse and 4
    // as a velocity change.
    const Case cases[] = {
        {ForceMode::Force, 4.0f / 2.0f * kTestStep},
        {ForceMode::Acceleration, 4.0f * kTestStep},
        {ForceMode::Impulse, 4.0f / 2.0f},
        {ForceMode::VelocityChange, 4.0f},
    };
    for (const Case& c : cases) {
        const BodyHandle body = FloatingBox({0, 0, 0}, 2.0f);
        world.AddForce(body, {4, 0, 0}, c.mode);
        world.Step(kTestStep);
        EXPECT_NEAR(world.GetLinearVelocity(body).x, c.expected, 1e-4f) << static_cast<int>(c.mode);
        world.Step(kTestStep);
        EXPECT_NEAR(world.GetLinearVelocity(body).x, c.expected, 1e-4f) << "a force lasts one step only";
        // The next case starts a body at the same point, so this one has to go or the two boxes
        // would overlap.
        world.DestroyBody(body);
    }
    // A push off-centre also turns the body.
    const BodyHandle body = FloatingBox({0, 0, 0});
    world.AddForceAtPosition(body, {0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
    // An impulse shows in the velocity at once, without a step.
    EXPECT_NEAR(world.GetLinearVelocity(body).z, 1.0f, 1e-4f);
    // The torque is offset times force: (1, 0, 0) cross (0, 0, 1) is (0, -1, 0), hence the
    // negative turn.
    EXPECT_LT(world.GetAngularVelocity(body).y, -0.1f);
}

TEST_F(PhysicsBodyTest, ExplosionFallsOffLinearlyToZeroAtTheRadius) {
    const float radius = 10.0f, force = 8.0f;
    const float distances[] = {0.0f, 2.5f, 5.0f, 9.0f, 10.0f, 14.0f};
    for (float d : distances) {
        const BodyHandle body = FloatingBox({d, 0, 0});
        world.AddExplosionForce(body, force, {0, 0, 0}, radius, 0.0f, ForceMode::VelocityChange);
        const Vector3 v = world.GetLinearVelocity(body);
        // With force 8 and radius 10, a body at 2.5 gets 8 * 0.75 = 6, one at 5 gets 4, and from
        // 10 outwards the result is 0.
        const float expected = d < radius ? force * (1.0f - d / radius) : 0.0f;
        EXPECT_NEAR(Magnitude(v), expected, 1e-4f) << "distance " << d;
        const Vector3 away = d > 0.0f ? Vectors::Right : Vectors::Up;  // a body at the centre goes up
        // The length was checked above; an equal dot product with the expected direction shows
        // that there is no sideways part.
        EXPECT_NEAR(Dot(v, away), expected, 1e-4f) << "distance " << d;
        world.DestroyBody(body);
    }
    // The upwards modifier lowers the centre, lifting what it pushes.
    const BodyHandle body = FloatingBox({3, 0, 0});
    world.AddExplosionForce(body, force, {0, 0, 0}, radius, 4.0f, ForceMode::VelocityChange);
    const Vector3 v = world.GetLinearVelocity(body);
    // Lowering the centre by 4 makes the offset (3, 4, 0). Its length of 5 is half the radius, so
    // the speed is half the force and the slope is 4/3.
    EXPECT_NEAR(v.y / v.x, 4.0f / 3.0f, 1e-3f);
    EXPECT_NEAR(Magnitude(v), force * 0.5f, 1e-3f);
}

TEST_F(PhysicsBodyTest, KinematicMovePositionPushesADynamicBody) {
    BodyDesc desc;
    desc.type = BodyType::Kinematic;
    desc.position = {-2, 0, 0};
    const BodyHandle pusher = world.CreateBody(desc);
    ColliderDesc c;
    c.body = pusher;
    world.CreateBoxCollider(c, Vector3(0.5f));
    const BodyHandle crate = FloatingBox({0, 0, 0});
    // The boxes start with a gap of 1 between their faces, so the crate must stay still until the
    // pusher arrives.
    StepN(5);
    EXPECT_TRUE(world.IsSleeping(crate) || Magnitude(world.GetLinearVelocity(crate)) < 1e-4f);

    for (int i = 1; i <= 50; ++i) {
        world.MovePosition(pusher, {-2.0f + 0.05f * i, 0, 0});
        // The move is only a target until the step runs, so the position read here is still that
        // of the previous round.
        EXPECT_NEAR(world.GetPosition(pusher).x, -2.0f + 0.05f * (i - 1), 1e-5f)
            << "moves only when stepping";
        world.Step(kTestStep);
        EXPECT_NEAR(world.GetPosition(pusher).x, -2.0f + 0.05f * i, 1e-5f);
    }
    // The reported speed follows from the distance covered in a step, and it is what lets contacts
    // push the crate.
    EXPECT_NEAR(world.GetLinearVelocity(pusher).x, 0.05f / kTestStep, 1e-3f);
    // The pusher ends at 0.5 with its face at 1.0, which puts the centre of a touching crate at
    // 1.5; the limit leaves room for slight overlap.
    EXPECT_GT(world.GetPosition(crate).x, 1.4f) << "the crate was pushed ahead";
    EXPECT_GT(world.GetPosition(crate).x - world.GetPosition(pusher).x, 0.95f) << "and not passed through";
}

TEST_F(PhysicsBodyTest, BallJointBreaksAboveItsBreakForceAndReportsOnce) {
    world.SetGravity({0, -10, 0});
    BodyDesc desc;
    desc.position = {0, -1, 0};
    desc.mass = 2.0f;
    const BodyHandle strong = world.CreateBody(desc);
    desc.position = {5, -1, 0};
    const BodyHandle weak = world.CreateBody(desc);
    for (BodyHandle b : {strong, weak}) {
        ColliderDesc c;
        c.body = b;
        world.CreateSphereCollider(c, 0.25f);
    }
    // The empty second handle ties the joint to the world instead of another body. The anchor sits
    // 1 above the sphere, which hangs from it with a load of 2 kg * 10 = 20 N.
    const JointHandle holds = world.CreateBallJoint(strong, {}, {0, 0, 0}, 100.0f);
    const JointHandle breaks = world.CreateBallJoint(weak, {}, {5, 0, 0}, 100.0f);
    StepN(50);
    EXPECT_NEAR(Distance(world.GetPosition(strong), {0, -1, 0}), 0.0f, 0.05f) << "20 N is below 100 N";
    EXPECT_FALSE(world.IsJointBroken(breaks));

    world.AddForce(weak, {0, -2000, 0});
    world.Step(kTestStep);
    // Break events are read right after the step that caused them; once later steps have run, the
    // list is empty again.
    ASSERT_EQ(world.JointBreakEvents().size(), 1u);
    EXPECT_EQ(world.JointBreakEvents()[0].joint, breaks);
    EXPECT_NEAR(world.JointBreakEvents()[0].force, 100.0f, 1.0f) << "the solver caps the load at the limit";
    EXPECT_TRUE(world.IsJointBroken(breaks));
    EXPECT_FALSE(world.IsJointBroken(holds));
    StepN(30);
    EXPECT_TRUE(world.JointBreakEvents().empty());
    EXPECT_LT(world.GetPosition(weak).y, -3.0f) << "the freed body falls";
    EXPECT_NEAR(Distance(world.GetPosition(strong), {0, -1, 0}), 0.0f, 0.05f);
}

TEST_F(PhysicsBodyTest, FixedJointKeepsTheRelativePose) {
    const BodyHandle a = FloatingBox({0, 0, 0});
    const BodyHandle b = FloatingBox({2, 0, 0});
    world.CreateFixedJoint(a, b);
    // Pushing off-centre makes the pair both travel and spin, so the joint has to hold the angle
    // as well as the distance.
    world.AddForceAtPosition(a, {0, 5, 0}, {0, 0, 0.5f}, ForceMode::Impulse);
    StepN(50);
    EXPECT_NEAR(Distance(world.GetPosition(a), world.GetPosition(b)), 2.0f, 0.05f);
    EXPECT_NEAR(Angle(world.GetRotation(a), world.GetRotation(b)), 0.0f, 2.0f);
}

TEST_F(PhysicsBodyTest, StaleHandlesAreSafeNoOps) {
    ColliderHandle collider;
    const BodyHandle body = DynamicSphere({0, 0, 0}, 0.5f, 5, &collider);
    const BodyHandle other = FloatingBox({3, 0, 0});
    const JointHandle joint = world.CreateBallJoint(body, other, {1.5f, 0, 0});
    // Destroying the body also ends its colliders and joints, though the joint's other body lives
    // on.
    world.DestroyBody(body);
    EXPECT_FALSE(world.IsValid(body));
    EXPECT_FALSE(world.IsValid(collider)) << "colliders die with their body";
    EXPECT_FALSE(world.IsValid(joint)) << "and so do its joints";

    // A new body and collider reuse the slots with new generations.
    ColliderHandle fresh;
    const BodyHandle reborn = DynamicSphere({10, 0, 0}, 0.5f, 6, &fresh);
    // The slot number is reused, so the generation alone tells the old handle from the new one.
    EXPECT_EQ(reborn.index, body.index);
    EXPECT_NE(reborn, body);
    // These calls all go through stale handles. If the generation were ignored, they would move,
    // retype, resize or destroy the new body and collider in the same slots.
    world.SetPosition(body, {50, 50, 50});
    world.AddForce(body, {1000, 0, 0}, ForceMode::VelocityChange);
    world.SetBodyType(body, BodyType::Static);
    world.SetColliderLayer(collider, 9);
    world.SetSphereRadius(collider, 10.0f);
    world.DestroyCollider(collider);
    world.DestroyBody(body);
    world.DestroyJoint(joint);
    // Reads through stale handles return neutral values: a zero position, user data of 0 and an
    // unbroken joint.
    EXPECT_EQ(world.GetPosition(body), Vectors::Zero);
    EXPECT_EQ(world.GetColliderUserData(collider), 0u);
    EXPECT_FALSE(world.IsJointBroken(joint));
    EXPECT_NEAR(world.GetPosition(reborn).x, 10.0f, 1e-5f);
    EXPECT_EQ(world.GetLinearVelocity(reborn), Vectors::Zero);
    EXPECT_EQ(world.GetBodyType(reborn), BodyType::Dynamic);
    EXPECT_EQ(world.GetColliderLayer(fresh), 0u);
    // Finding exactly one small sphere with user data 6 shows that the stale radius change and
    // destroy calls did not reach the new collider.
    const auto hits = world.OverlapSphere({10, 0, 0}, 0.1f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, fresh);
    EXPECT_EQ(hits[0].userData, 6u);
    world.Step(kTestStep);
    EXPECT_TRUE(world.IsValid(other));
}

TEST_F(PhysicsBodyTest, SleepingBodiesWakeOnForcesAndWhenTheGroundGoes) {
    const ColliderHandle ground = StaticBox({0, -0.5f, 0}, {10, 0.5f, 10});
    const BodyHandle body = DynamicSphere({0, 0.5f, 0}, 0.5f);
    StepN(200);
    ASSERT_TRUE(world.IsSleeping(body));
    world.AddForce(body, {0, 0, 1});
    // The force wakes the body in the call itself, before any step.
    EXPECT_FALSE(world.IsSleeping(body));
    StepN(300);
    ASSERT_TRUE(world.IsSleeping(body));
    world.DestroyCollider(ground);
    // A sleeping body is not simulated, so without this wake it would hang in the air where the
    // ground had been.
    EXPECT_FALSE(world.IsSleeping(body));
    StepN(20);
    EXPECT_LT(world.GetPosition(body).y, 0.0f);
}

TEST_F(PhysicsBodyTest, BodyGravityReplacesTheWorldsAndLetsARestingBodySleep) {
    world.SetGravity({0, -9.81f, 0});
    const BodyHandle falling = DynamicSphere({0, 20, 0}, 0.5f);
    const BodyHandle other = DynamicSphere({5, 20, 0}, 0.5f);
    world.SetBodyGravity(falling, {2, 0, 0});
    world.Step(kTestStep);
    EXPECT_NEAR(world.GetLinearVelocity(falling).x, 2 * kTestStep, 1e-5f);
    // No fall at all means that the body's own gravity replaces the world's; if they were added, y
    // would match the other sphere.
    EXPECT_NEAR(world.GetLinearVelocity(falling).y, 0.0f, 1e-5f);
    EXPECT_NEAR(world.GetLinearVelocity(other).y, -9.81f * kTestStep, 1e-4f);
    world.SetUseGravity(falling, false);
    const Vector3 before = world.GetLinearVelocity(falling);
    world.Step(kTestStep);
    // Turning gravity off also stops the body's own gravity, so the speed stays as it was.
    EXPECT_NEAR(world.GetLinearVelocity(falling).x, before.x, 1e-5f);

    // A body resting on a floor under its own sideways-tilted gravity sleeps, and turning that
    // gravity each step (as a field that follows the body would) does not wake it.
    StaticBox({0, -0.5f, 0}, {10, 0.5f, 10});
    const BodyHandle resting = DynamicSphere({0, 0.5f, 0}, 0.5f);
    world.SetBodyGravity(resting, {0, -5, 0});
    StepN(200);
    ASSERT_TRUE(world.IsSleeping(resting));
    for (int i = 0; i < 50; ++i) {
        // The sideways part cycles through 0, 0.01 and 0.02. If every change woke the body, it
        // could never stay at rest in a varying field.
        world.SetBodyGravity(resting, {0.01f * static_cast<float>(i % 3), -5, 0});
        world.Step(kTestStep);
    }
    EXPECT_TRUE(world.IsSleeping(resting));
}

TEST_F(PhysicsBodyTest, TypeChangesAndCompoundCentreOfMass) {
    BodyDesc desc;
    desc.useGravity = false;
    const BodyHandle body = world.CreateBody(desc);
    ColliderDesc c;
    c.body = body;
    c.position = {1, 0, 0};
    world.CreateBoxCollider(c, Vector3(0.5f));
    EXPECT_NEAR(world.GetWorldCenterOfMass(body).x, 1.0f, 1e-5f);
    c.position = {3, 0, 0};
    world.CreateBoxCollider(c, Vector3(0.5f));
    // Two equal boxes at 1 and 3 balance at (1 + 3) / 2 = 2, while the body's own position remains
    // its origin.
    EXPECT_NEAR(world.GetWorldCenterOfMass(body).x, 2.0f, 1e-5f);
    EXPECT_NEAR(world.GetPosition(body).x, 0.0f, 1e-5f) << "adding a collider does not move the body";
    // A centre set by hand replaces the computed one. The body is unrotated at the origin, so its
    // local value is also the world value.
    world.SetCenterOfMass(body, {0, 1, 0});
    EXPECT_NEAR(world.GetWorldCenterOfMass(body).y, 1.0f, 1e-5f);

    world.SetLinearVelocity(body, {1, 0, 0});
    world.SetBodyType(body, BodyType::Kinematic);
    StepN(5);
    // The speed of 1 set before the switch would have moved a dynamic body by five steps' worth.
    EXPECT_NEAR(world.GetPosition(body).x, 0.0f, 1e-5f) << "kinematic bodies do not drift";
    world.SetBodyType(body, BodyType::Dynamic);
    // The velocity is given again after the switch, so the distance below does not depend on what
    // the kinematic phase left behind.
    world.SetLinearVelocity(body, {1, 0, 0});
    StepN(5);
    EXPECT_NEAR(world.GetPosition(body).x, 5 * kTestStep, 1e-4f);
}

TEST_F(PhysicsBodyTest, SameCallsGiveTheSameResults) {
    // Each run builds its own world, so nothing can carry over from the first to the second.
    const auto run = [](std::vector<Vector3>& out) {
        PhysicsWorld w;
        ColliderDesc ground;
        ground.position = {0, -0.5f, 0};
        w.CreateBoxCollider(ground, {10, 0.5f, 10});
        std::vector<BodyHandle> bodies;
        for (int i = 0; i < 20; ++i) {
            BodyDesc desc;
            // The small offsets and tilts make the stack topple through many contacts, where a
            // difference in solving order would grow into different final positions.
            desc.position = {0.1f * (i % 3), 0.6f + 1.1f * i, 0.05f * (i % 5)};
            desc.rotation = AngleAxis(13.0f * i, {1, 1, 0});
            bodies.push_back(w.CreateBody(desc));
            ColliderDesc c;
            c.body = bodies.back();
            w.CreateBoxCollider(c, {0.5f, 0.4f, 0.3f});
        }
        for (int s = 0; s < 200; ++s) w.Step(kTestStep);
        for (BodyHandle b : bodies) out.push_back(w.GetPosition(b));
    };
    std::vector<Vector3> first, second;
    run(first);
    run(second);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        // The comparison is exact on purpose: a tolerance would hide small differences between the
        // runs.
        EXPECT_EQ(first[i].x, second[i].x);
        EXPECT_EQ(first[i].y, second[i].y);
        EXPECT_EQ(first[i].z, second[i].z);
    }
}

}  // namespace
}  // namespace engine
