/*
 * Checks that a singleton component type keeps one instance, using a subclass that extends both
 * Awake and OnDestroy and logs its own steps. The first scene creates the first instance; a second
 * one destroys its own object, and a scene change clears the instance so that a later one can take
 * its place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/utilities/Singleton.h"

using namespace engine;
using Core::Utilities::Singleton;

namespace {

std::vector<std::string> gSteps;

// Extends both steps, as game singletons do.
class Director : public Singleton<Director> {
public:
    void Awake() override {
        Singleton<Director>::Awake();
        // The base Awake decides whether this is a duplicate, so it must run first. Without this
        // return, a duplicate already marked for destruction would still do its own set-up.
        if (IsDestroying()) return;
        gSteps.push_back("own awake " + Name());
    }
    void OnDestroy() override {
        Singleton<Director>::OnDestroy();
        // This step has no such guard, so it also runs for a duplicate whose own Awake step was
        // skipped. Clean-up in a subclass must not rely on that set-up.
        gSteps.push_back("own destroy " + Name());
    }
};

class OtherSingleton : public Singleton<OtherSingleton> {};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        gSteps.clear();
        SceneManager::Register(
            "SingletonA", [](Scene& scene) { scene.CreateGameObject("first")->AddComponent<Director>(); });
        SceneManager::Register("SingletonB", [](Scene&) {});
        ASSERT_TRUE(runtime.Start("SingletonA"));
    }
    void Frame() { runtime.Frame(1.0f / 60.0f); }
    Runtime runtime;
};

TEST_F(SingletonTest, SecondInstanceDestroysItsOwnObjectAndTheFirstStays) {
    Director* first = Director::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "first");
    EXPECT_FALSE(OtherSingleton::instanceExists()) << "each type has its own instance";

    Ref<GameObject> second(GameObject::Create("second"));
    second->AddComponent<Director>();
    EXPECT_TRUE(second->IsDestroying()) << "destroyed at creation";
    Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(Director::instance(), first);
    EXPECT_EQ(gSteps, (std::vector<std::string>{"own awake first", "own destroy second"}));
}

TEST_F(SingletonTest, InstanceIsClearedWhenItsSceneGoesAndTheNextOneTakesOver) {
    ASSERT_TRUE(Director::instanceExists());
    ASSERT_TRUE(SceneManager::LoadScene("SingletonB"));
    Frame();
    EXPECT_FALSE(Director::instanceExists());
    // If the old instance had not been cleared, this one would count as a duplicate and destroy
    // its own object.
    GameObject::Create("next")->AddComponent<Director>();
    ASSERT_TRUE(Director::instanceExists());
    EXPECT_EQ(Director::instance()->Name(), "next");
}

}  // namespace
