/*
 * Tests events and the coroutine routines that components start. The event tests change the
 * subscriber list from inside handlers, by unsubscribing, subscribing, nesting, clearing and
 * destroying objects, and check who is still called. The routine tests share a fixture whose scene
 * holds one component; most of its coroutines log the frame number at which they resume, so the
 * expected strings state the timing of each wait.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {

TEST(EventTest, DispatchSurvivesHandlersThatUnsubscribe) {
    Event<int> event;
    std::vector<std::string> calls;
    int a = 0, b = 0, c = 0;
    // The address serves only as a key for unsubscribing. One key may hold several handlers, as &b
    // does below.
    event.Subscribe(&a, [&](int v) {
        calls.push_back("a" + std::to_string(v));
        event.Unsubscribe(&a);  // itself
        event.Unsubscribe(&c);  // one not yet called: skipped from now on
    });
    event.Subscribe(&b, [&](int v) {
        calls.push_back("b" + std::to_string(v));
        event.Subscribe(&b, [&](int w) { calls.push_back("late" + std::to_string(w)); });
    });
    event.Subscribe(&c, [&](int v) { calls.push_back("c" + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
    calls.clear();
    event.Invoke(2);  // the handler added during dispatch 1 runs from dispatch 2 on
    EXPECT_EQ(calls, (std::vector<std::string>{"b2", "late2"}));
    // The original b handler plus one late handler from each dispatch. The one added during
    // dispatch 2 is counted here but has not run yet.
    EXPECT_EQ(event.Count(), 3);
}

TEST(EventTest, NestedDispatchAndClear) {
    Event<> event;
    int depth = 0, calls = 0;
    event.Subscribe(nullptr, [&] {
        ++calls;
        // Only the outermost call nests, so the recursion ends after two calls. The inner call
        // clears the event while the outer dispatch is still running, and the outer one then
        // clears an empty event.
        if (depth++ == 0) event.Invoke();
        event.Clear();
    });
    event.Invoke();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(event.Count(), 0);
}

// Subscribes while enabled and destroys itself when the event fires, as reset listeners do.
class SelfDestroyingListener : public Component {
public:
    // Shared by all listeners and longer-lived than any scene, so each listener has to unsubscribe
    // in OnDisable or its captured pointer would dangle.
    static inline Event<> onReset;
    static inline int heard = 0;
    void OnEnable() override {
        onReset.Subscribe(this, [this] {
            ++heard;
            // Destroying the object disables it at once, so OnDisable removes this very handler
            // while the event is still dispatching.
            Destroy(&GetGameObject());
        });
    }
    void OnDisable() override { onReset.Unsubscribe(this); }
};

TEST(EventTest, ListenersDestroyingThemselvesDuringDispatch) {
    Runtime runtime;
    SceneManager::Register("S", [](Scene& s) {
        for (int i = 0; i < 5; ++i) s.CreateGameObject("L")->AddComponent<SelfDestroyingListener>();
    });
    runtime.Start("S");
    SelfDestroyingListener::heard = 0;
    SelfDestroyingListener::onReset.Invoke();
    EXPECT_EQ(SelfDestroyingListener::heard, 5);
    // Already zero before any frame has run: the handlers leave on disable, while the objects
    // themselves are freed in the frame below.
    EXPECT_EQ(SelfDestroyingListener::onReset.Count(), 0);
    runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(runtime.LiveObjectCount(), 0);
}

class RoutineOwner : public Component {
public:
    std::vector<std::string> log;
    Routine Sequence() {
        log.push_back("begin@" + std::to_string(Time::FrameCount()));
        co_await NextFrame();
        log.push_back("frame@" + std::to_string(Time::FrameCount()));
        co_await WaitFrames{2};
        log.push_back("frames@" + std::to_string(Time::FrameCount()));
        co_await Child();
        log.push_back("after-child@" + std::to_string(Time::FrameCount()));
    }
    Routine Child() {
        log.push_back("child@" + std::to_string(Time::FrameCount()));
        co_await NextFrame();
        log.push_back("child-end@" + std::to_string(Time::FrameCount()));
    }
    Routine Seconds(float s) {
        co_await WaitSeconds{s};
        log.push_back("game@" + std::to_string(Time::FrameCount()));
    }
    Routine Realtime(float s) {
        co_await WaitSecondsRealtime{s};
        log.push_back("real@" + std::to_string(Time::FrameCount()));
    }
    Routine Forever() {
        // Never finishes by itself; it ends only by being stopped or with its owner, which is what
        // the stop tests need.
        for (;;) {
            co_await NextFrame();
            log.push_back("tick");
        }
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Register("S", [](Scene& s) { s.CreateGameObject("R")->AddComponent<RoutineOwner>(); });
        runtime.Start("S");
        owner = GameObject::Find("R")->GetComponent<RoutineOwner>();
    }
    // Three frames add up to exactly 0.375 s, so rounding cannot push a wait of that length into
    // the next frame.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Frame(0.125f);  // binary-exact times
    }
    Runtime runtime;
    // Not owned: the scene's object holds the component, so this must not be read once that object
    // has been destroyed and freed.
    RoutineOwner* owner = nullptr;
};

TEST_F(RoutineTest, WaitsFramesAndNestedRoutines) {
    Frames(1);  // frame 1
    owner->StartRoutine(owner->Sequence());
    Frames(6);
    // Starting runs the routine at once up to its first wait, in frame 1. One frame later is 2,
    // two more make 4, and the child begins in that same frame. It ends in frame 5, and the parent
    // goes on without losing a frame.
    EXPECT_EQ(owner->log, (std::vector<std::string>{"begin@1", "frame@2", "frames@4", "child@4",
                                                    "child-end@5", "after-child@5"}));
}

TEST_F(RoutineTest, GameSecondsFollowTheTimeScaleAndRealtimeDoesNot) {
    Time::SetTimeScale(0.5f);
    owner->StartRoutine(owner->Seconds(0.375f));   // 0.0625 game s a frame: due after 6 frames
    owner->StartRoutine(owner->Realtime(0.375f));  // 0.125 real s a frame: due after 3 frames
    Frames(8);
    EXPECT_EQ(owner->log, (std::vector<std::string>{"real@3", "game@6"}));
}

TEST_F(RoutineTest, RoutinesStopWithDeactivationAndDestruction) {
    owner->StartRoutine(owner->Forever());
    Frames(2);
    // Two ticks for two frames, since starting only reaches the first wait and logs nothing.
    EXPECT_EQ(owner->log.size(), 2u);
    owner->GetGameObject().SetActive(false);
    Frames(2);
    EXPECT_EQ(owner->log.size(), 2u) << "a deactivated object's routines are stopped";
    // Reactivation does not bring the old routine back: the single frame below adds one tick, from
    // the new routine, where two live routines would add two.
    owner->GetGameObject().SetActive(true);
    const RoutineId id = owner->StartRoutine(owner->Forever());
    EXPECT_NE(id, 0u);
    Frames(1);
    EXPECT_EQ(owner->log.size(), 3u);
    Destroy(&owner->GetGameObject());
    Frames(2);
    EXPECT_EQ(GameObject::Find("R"), nullptr);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    owner->GetGameObject().SetActive(false);
    // The error count is a running total, so only its change is compared.
    const int before = Log::ErrorCount();
    // Zero is the id that means no routine was started.
    EXPECT_EQ(owner->StartRoutine(owner->Forever()), 0u);
    EXPECT_EQ(Log::ErrorCount(), before + 1);
}

TEST_F(RoutineTest, StopRoutineById) {
    const RoutineId id = owner->StartRoutine(owner->Forever());
    Frames(1);
    owner->StopRoutine(id);
    Frames(3);
    EXPECT_EQ(owner->log.size(), 1u);
}

}  // namespace
