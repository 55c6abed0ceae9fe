/*
 * Tests scene switching and the game clock. The scene tests load scenes by name, run frames and
 * check which objects exist, showing that a switch takes effect during a frame and not at the
 * call, and that persistent objects carry over. The time tests count physics steps while frame
 * length and time scale vary, including non-finite scales and long stalls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {

class StepCounter : public Component {
public:
    int steps = 0;
    float stepDelta = 0.0f;
    void FixedUpdate() override {
        ++steps;
        // Read inside the step, where the frame time stands for the fixed step; the same call
        // outside returns the scaled length of the frame.
        stepDelta = Time::DeltaTime();
    }
};

class Marker : public Component {
public:
    // Static, so it counts across all objects and keeps its value between tests; SetUp resets it.
    static inline int awakes = 0;
    void Awake() override { ++awakes; }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Register("First", [](Scene& s) {
            s.CreateGameObject("first")->AddComponent<Marker>();
            GameObject* keeper = s.CreateGameObject("keeper");
            keeper->AddComponent<Marker>();
            DontDestroyOnLoad(keeper);
        });
        SceneManager::Register("Second",
                               [](Scene& s) { s.CreateGameObject("second")->AddComponent<Marker>(); });
        SceneManager::onSceneLoaded.Subscribe(this, [this](Scene& s) { loaded.push_back(s.Name()); });
        Marker::awakes = 0;
    }
    // The loaded event is static and outlives the fixture, so the handler that captured this has
    // to go before the fixture does.
    void TearDown() override { SceneManager::onSceneLoaded.Unsubscribe(this); }
    void Frame() { runtime.Frame(1.0f / 60.0f); }
    Runtime runtime;
    std::vector<std::string> loaded;
};

TEST_F(SceneTest, BackgroundLoadWaitsForActivation) {
    ASSERT_TRUE(runtime.Start("First"));
    auto op = SceneManager::LoadSceneAsync("Second");
    ASSERT_TRUE(op);
    // Set before any frame runs, since a load left free to activate could switch scenes in one of
    // the frames below.
    op->allowSceneActivation = false;
    for (int i = 0; i < 5; ++i) Frame();
    // Progress holds at 0.9 while activation is blocked; the remainder is left for the switch
    // itself.
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_NE(GameObject::Find("first"), nullptr) << "the old scene runs on while the new one waits";
    EXPECT_EQ(GameObject::Find("second"), nullptr) << "a held scene is not live";
    // The two are "first" and "keeper" from the scene already running.
    EXPECT_EQ(Marker::awakes, 2) << "nothing of the held scene was awakened";
    op->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(GameObject::Find("first"), nullptr);
    EXPECT_NE(GameObject::Find("second"), nullptr);
    EXPECT_NE(GameObject::Find("keeper"), nullptr) << "persistent objects survive";
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Second");
    EXPECT_EQ(loaded, (std::vector<std::string>{"First", "Second"}));
}

TEST_F(SceneTest, SyncLoadAndReload) {
    runtime.Start("First");
    EXPECT_TRUE(SceneManager::LoadScene("Second"));
    EXPECT_NE(GameObject::Find("first"), nullptr) << "the switch happens at the end of the frame";
    Frame();
    EXPECT_NE(GameObject::Find("second"), nullptr);
    // The rebuilt object has the same name, so only a handle taken before the reload can tell the
    // old one from the new.
    Ref<GameObject> second(GameObject::Find("second"));
    SceneManager::ReloadScene();
    Frame();
    EXPECT_FALSE(second) << "a reload builds fresh objects";
    EXPECT_NE(GameObject::Find("second"), nullptr);
    // First, Second, and Second again: a reload raises the loaded event too. The two objects left
    // are the keeper and the new "second".
    EXPECT_EQ(loaded.size(), 3u);
    EXPECT_EQ(runtime.LiveObjectCount(), 2);
}

TEST_F(SceneTest, UnknownScenesAreRefused) {
    runtime.Start("First");
    const int errors = Log::ErrorCount();
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(Log::ErrorCount(), errors + 2);
}

class TimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Register("S", [](Scene& s) { s.CreateGameObject("c")->AddComponent<StepCounter>(); });
        runtime.Start("S");
        counter = GameObject::Find("c")->GetComponent<StepCounter>();
        // Zero length, so starting the component adds no time to the physics clock.
        runtime.Frame(0.0f);  // runs Start: the counter takes physics steps from now on
    }
    Runtime runtime;
    StepCounter* counter = nullptr;
};

TEST_F(TimeTest, FixedStepsFollowScaledTime) {
    struct Case {
        float timeScale;
        float frame;
        int frames;
        int expectedSteps;
    };
    // Fixed step 0.02 s. Time scale 25 at 60 frames a second is about 21 steps a frame.
    const Case cases[] = {{1.0f, 1.0f / 60.0f, 60, 50},
                          {25.0f, 1.0f / 60.0f, 6, 125},
                          {0.0f, 1.0f / 60.0f, 30, 0},
                          {0.5f, 0.04f, 10, 10}};
    for (const Case& c : cases) {
        Time::SetTimeScale(c.timeScale);
        // Clears time left over from the previous case, which could otherwise add a step to this
        // one.
        runtime.TimeState().accumulator = 0.0;
        counter->steps = 0;
        for (int i = 0; i < c.frames; ++i) runtime.Frame(c.frame);
        // For example, 6 frames of 1/60 s at scale 25 make 2.5 s of game time, or 125 steps of
        // 0.02 s. One step of slack covers rounding that moves the last step past the final frame.
        EXPECT_NEAR(counter->steps, c.expectedSteps, 1) << "time scale " << c.timeScale;
    }
    EXPECT_FLOAT_EQ(counter->stepDelta, 0.02f) << "inside a step, the frame time is the fixed step";
}

TEST_F(TimeTest, NonFiniteScalesAreRefused) {
    Time::SetTimeScale(2.0f);
    for (float scale : {INFINITY, -INFINITY, NAN}) {
        Time::SetTimeScale(scale);
        // A refused value leaves the previous scale in force; it is not reset to 1.
        EXPECT_FLOAT_EQ(Time::TimeScale(), 2.0f) << scale;
    }
    counter->steps = 0;
    for (int i = 0; i < 30; ++i) runtime.Frame(1.0f / 60.0f);
    // Thirty frames are 0.5 s real, or 1 s of game time at scale 2, which gives 50 steps.
    EXPECT_NEAR(counter->steps, 50, 1) << "physics keeps stepping";
    EXPECT_TRUE(std::isfinite(runtime.TimeState().accumulator));
}

TEST_F(TimeTest, LongStallsAreCapped) {
    counter->steps = 0;
    runtime.Frame(5.0f);  // a five-second hitch counts as a third of a second
    // A third of a second holds 16.67 steps of 0.02 s, and only whole steps run.
    EXPECT_EQ(counter->steps, 16);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 5.0f);
    // One frame now asks for about 16.7 s of game time, some 833 steps, so the limit on steps per
    // frame decides the count.
    Time::SetTimeScale(1000.0f);
    counter->steps = 0;
    runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(counter->steps, runtime.TimeState().maximumStepsPerFrame);
    // Less than one step is left, so the next frame does not try to catch up.
    EXPECT_LT(runtime.TimeState().accumulator, 0.02) << "the backlog past the cap is dropped";
}

}  // namespace
