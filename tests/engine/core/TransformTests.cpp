/*
 * Checks the transform hierarchy and the lookup of objects and components inside a started scene.
 * The fixture starts the runtime on an empty scene and then creates a parent with one child, which
 * the tests pose, reparent or deactivate. Vectors are compared by component within a tolerance,
 * since rotation leaves small rounding errors.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registered before Start, which names the scene to open; the objects come after it, so
        // that they have a running scene to live in.
        SceneManager::Register("S", [](Scene&) {});
        runtime.Start("S");
        parent = GameObject::Create("parent");
        child = GameObject::Create("child", &parent->GetTransform());
    }
    Runtime runtime;
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
};

TEST_F(TransformTest, ChildFollowsParentPoseAndScale) {
    Transform& p = parent->GetTransform();
    Transform& c = child->GetTransform();
    p.SetPosition({10, 0, 0});
    p.SetRotation(Euler(0, 90, 0));
    p.SetLocalScale({2, 2, 2});
    c.SetLocalPosition({0, 0, 1});
    ExpectNear(c.Position(), {12, 0, 0});  // local forward is world right, scaled by 2
    ExpectNear(c.Forward(), Vectors::Right);
    ExpectNear(c.LossyScale(), {2, 2, 2});
    const Vector3 world{3, -4, 5};
    ExpectNear(c.TransformPoint(c.InverseTransformPoint(world)), world);
    ExpectNear(c.InverseTransformDirection(c.TransformDirection({0, 1, 0})), {0, 1, 0});
    // The world position has to be turned into a local one under the rotated, scaled parent: 10 +
    // 2z = 0 on world x, so local z becomes -5.
    c.SetPosition({0, 0, 0});
    ExpectNear(c.Position(), {0, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsWorldPoseUnlessAsked) {
    parent->GetTransform().SetPosition({5, 5, 5});
    GameObject* other = GameObject::Create("other");
    Transform& o = other->GetTransform();
    o.SetPosition({1, 2, 3});
    ASSERT_TRUE(o.SetParent(&parent->GetTransform()));
    ExpectNear(o.Position(), {1, 2, 3});
    // The parent is neither turned nor scaled, so this is (1, 2, 3) - (5, 5, 5).
    ExpectNear(o.LocalPosition(), {-4, -3, -2});
    // With false the local numbers are kept instead, and without a parent they become the world
    // position.
    ASSERT_TRUE(o.SetParent(nullptr, false));
    ExpectNear(o.Position(), {-4, -3, -2});
    // The child already hangs under this parent, so the call would close a loop.
    EXPECT_FALSE(parent->GetTransform().SetParent(&child->GetTransform())) << "no cycles";
    EXPECT_EQ(parent->GetTransform().Find("child"), &child->GetTransform());
}

TEST_F(TransformTest, LookAtAndRotateAround) {
    Transform& t = child->GetTransform();
    t.SetParent(nullptr);
    t.SetPosition({0, 0, 0});
    // The target lies straight up, so forward is passed as the up hint; world up would be parallel
    // to the view direction.
    t.LookAt({0, 10, 0}, Vectors::Forward);
    ExpectNear(t.Forward(), Vectors::Up);
    t.SetPosition({1, 0, 0});
    t.RotateAround({0, 0, 0}, Vectors::Up, 90.0f);
    // A positive quarter turn about y takes +x to -z, the same sense that takes +z to +x.
    ExpectNear(t.Position(), {0, 0, -1});
}

class Probe : public Component {};

TEST_F(TransformTest, FindAndGetComponentRespectActivity) {
    child->AddComponent<Probe>();
    child->SetTag("Player");
    EXPECT_EQ(parent->GetComponentInChildren<Probe>(), child->GetComponent<Probe>());
    EXPECT_EQ(GameObject::FindWithTag("Player"), child);
    child->SetActive(false);
    EXPECT_EQ(parent->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_NE(parent->GetComponentInChildren<Probe>(true), nullptr);
    EXPECT_EQ(GameObject::Find("child"), nullptr);
    // The search upwards starts at the object itself and finds the probe although the object is
    // inactive.
    EXPECT_EQ(child->GetComponentInParent<Probe>(), child->GetComponent<Probe>());
}

}  // namespace
