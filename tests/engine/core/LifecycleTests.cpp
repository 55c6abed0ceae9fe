/*
 * Pins down the order in which components receive their handlers and how long objects live.
 * Recording components append a line to one global list per call; tests run a scene for some
 * frames, take the list and compare it with the exact expected sequence. The same fixture covers
 * disabled and inactive objects, objects created or destroyed inside handlers, and handles that
 * must read null once their target is freed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {

// Shared by the components, scene builders and test bodies, so one list shows how their calls
// interleave.
std::vector<std::string> gCalls;

// Records every handler it receives as "<object>.<Handler>"; optional hooks run inside handlers.
class Recorder : public Component {
public:
    // Each hook runs after its handler has logged itself, so lines caused by the hook follow, for
    // example, "A.Start".
    std::function<void(Recorder&)> onStart, onUpdate, onAwake;
    void Awake() override {
        Log("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override {
        Log("Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        Log("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Log("LateUpdate"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

private:
    // Uses the object's name, so two recorders on one object could not be told apart.
    void Log(const char* what) { gCalls.push_back(Name() + "." + what); }
};

// Only Update: must never be called for phases it does not override.
class UpdateOnly : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

class LateOrdered : public Component {
public:
    explicit LateOrdered(int order) : _order(order) {}
    // Lower values run first, whatever order the components were added in.
    int LateUpdateOrder() const override { return _order; }
    void LateUpdate() override { gCalls.push_back("late" + std::to_string(_order)); }

private:
    int _order;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gCalls.clear(); }
    void Frame() { runtime.Frame(1.0f / 60.0f); }
    // Returns the lines so far and leaves the list empty, so the next comparison sees only what
    // happened since.
    std::vector<std::string> TakeCalls() { return std::exchange(gCalls, {}); }
    Runtime runtime;
};

TEST_F(LifecycleTest, SceneHandlersRunInFrameOrder) {
    SceneManager::Register("S", [](Scene& scene) {
        GameObject* a = scene.CreateGameObject("A");
        a->AddComponent<Recorder>();
        GameObject* b = GameObject::Create("B", &a->GetTransform());
        b->AddComponent<Recorder>();
        // Created disabled: awakened, but neither enabled nor started.
        GameObject* c = scene.CreateGameObject("C");
        c->AddComponent<Recorder>()->SetEnabled(false);
    });
    int loaded = 0;
    SceneManager::onSceneLoaded.Subscribe(this, [&](Scene& s) {
        ++loaded;
        gCalls.push_back("loaded:" + s.Name());
    });
    ASSERT_TRUE(runtime.Start("S"));
    // Every creation handler of the scene before any other handler; the notice before Start.
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"A.Awake", "B.Awake", "C.Awake", "A.OnEnable",
                                                     "B.OnEnable", "loaded:S"}));
    // Makes the fixed step as long as a frame. FixedUpdate reaches a component only after it has
    // started, so it is missing from the first frame and comes ahead of Update in the second.
    runtime.TimeState().fixedDeltaTime = 1.0f / 60.0f;
    Frame();
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"A.Start", "B.Start", "A.Update", "B.Update",
                                                     "A.LateUpdate", "B.LateUpdate"}));
    Frame();
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update",
                                                     "A.LateUpdate", "B.LateUpdate"}));
    EXPECT_EQ(loaded, 1);
    // The event is static and outlives the test, while the handler refers to a local counter; left
    // subscribed, it would write through a dangling reference.
    SceneManager::onSceneLoaded.Unsubscribe(this);
}

TEST_F(LifecycleTest, ObjectsCreatedAndDestroyedInsideHandlers) {
    // Static, so the lambda without captures below can name it and it still exists when Start runs
    // in a later frame.
    static const Prefab spawned("Spawned", [](GameObject& root) { root.AddComponent<Recorder>(); });
    SceneManager::Register("S", [](Scene& scene) {
        Recorder* a = scene.CreateGameObject("A")->AddComponent<Recorder>();
        Recorder* b = scene.CreateGameObject("B")->AddComponent<Recorder>();
        // A checked handle rather than a raw pointer, because the hook stays on A after B has been
        // freed. It is dereferenced only in frame 2, while B still exists.
        Ref<Recorder> bRef(b);
        a->onStart = [](Recorder&) {
            GameObject* s = Instantiate(spawned);
            gCalls.push_back("returned:" + s->Name());
        };
        a->onUpdate = [bRef](Recorder&) {
            if (Time::FrameCount() == 2) Destroy(&bRef->GetGameObject());
        };
    });
    runtime.TimeState().fixedDeltaTime = 10.0f;  // no physics steps in this test
    runtime.Start("S");
    // Drops the Awake and OnEnable lines from starting the scene, so the first comparison begins
    // with the frame.
    TakeCalls();
    Frame();
    // Instantiate awakens and enables before it returns; the new object starts in the same frame
    // before any Update.
    EXPECT_EQ(TakeCalls(),
              (std::vector<std::string>{"A.Start", "Spawned.Awake", "Spawned.OnEnable", "returned:Spawned",
                                        "B.Start", "Spawned.Start", "A.Update", "B.Update", "Spawned.Update",
                                        "A.LateUpdate", "B.LateUpdate", "Spawned.LateUpdate"}));
    Frame();
    // B is disabled at once, skipped for the rest of the frame, and freed at its end.
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"A.Update", "B.OnDisable", "Spawned.Update",
                                                     "A.LateUpdate", "Spawned.LateUpdate", "B.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("B"), nullptr);
}

TEST_F(LifecycleTest, ActivationAwakensOnceAndTogglesEnable) {
    SceneManager::Register("S", [](Scene& scene) {
        GameObject* parent = scene.CreateGameObject("P");
        // Deactivated before the child exists, so K is never active while the scene is built,
        // although its own flag is untouched.
        parent->SetActive(false);
        GameObject* child = GameObject::Create("K", &parent->GetTransform());
        child->AddComponent<Recorder>();
    });
    runtime.Start("S");
    EXPECT_TRUE(TakeCalls().empty()) << "an inactive tree is not awakened";
    GameObject* parent = SceneManager::ActiveScene().RootObjects()[0];
    parent->SetActive(true);
    // The calls arrive within SetActive itself; no frame has run yet.
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"K.Awake", "K.OnEnable"}));
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"K.OnDisable", "K.OnEnable"}));
    Frame();
    // Start was still pending through the toggling above and comes first once a frame runs.
    EXPECT_EQ(TakeCalls().front(), "K.Start");
}

TEST_F(LifecycleTest, OnlyOverriddenPhasesAreListed) {
    // The set is worked out from the type alone, without an instance. Recorder also overrides
    // Awake, Start and others, but only the phases that repeat every frame appear in it.
    EXPECT_EQ(Component::HandlersOf<UpdateOnly>(), handler::Update);
    EXPECT_EQ(Component::HandlersOf<Recorder>(),
              handler::Update | handler::LateUpdate | handler::FixedUpdate);
    SceneManager::Register("S", [](Scene& s) { s.CreateGameObject("U")->AddComponent<UpdateOnly>(); });
    runtime.Start("S");
    Frame();
    Frame();
    EXPECT_EQ(GameObject::Find("U")->GetComponent<UpdateOnly>()->updates, 2);
}

TEST_F(LifecycleTest, LateUpdatesRunInDeclaredOrder) {
    SceneManager::Register("S", [](Scene& s) {
        GameObject* go = s.CreateGameObject("L");
        go->AddComponent<LateOrdered>(100);
        go->AddComponent<LateOrdered>(-5);
        go->AddComponent<LateOrdered>(0);
        // Both components of order -5 log the same text, so the result shows that they run before
        // 0 but not which of the two goes first.
        go->AddComponent<LateOrdered>(-5);
    });
    runtime.Start("S");
    Frame();
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"late-5", "late-5", "late0", "late100"}));
}

TEST_F(LifecycleTest, HandlesReadNullOnceFreed) {
    SceneManager::Register("S", [](Scene& s) { s.CreateGameObject("X")->AddComponent<UpdateOnly>(); });
    runtime.Start("S");
    GameObject* x = GameObject::Find("X");
    Ref<GameObject> ref(x);
    Ref<UpdateOnly> comp(x->GetComponent<UpdateOnly>());
    Destroy(x);
    EXPECT_TRUE(ref) << "the object exists until the end of the frame";
    // The two checks differ: the handle tests true while the object is still in memory, but
    // IsAlive turns false as soon as destruction is requested.
    EXPECT_FALSE(ref.IsAlive());
    Frame();
    EXPECT_FALSE(ref);
    // The component is freed together with its object, so handles to it read null as well.
    EXPECT_FALSE(comp);
}

TEST_F(LifecycleTest, FreedSlotReuseDoesNotResurrectHandles) {
    SceneManager::Register("S", [](Scene&) {});
    runtime.Start("S");
    Ref<GameObject> old(GameObject::Create("old"));
    Destroy(old.Get());
    Frame();
    // Created right after the free, so it may take over the slot the old object used. The old
    // handle must stay null even then.
    GameObject* fresh = GameObject::Create("fresh");
    EXPECT_FALSE(old);
    EXPECT_TRUE(Ref<GameObject>(fresh));
}

TEST_F(LifecycleTest, DelayedDestroyUsesGameTime) {
    SceneManager::Register("S", [](Scene&) {});
    runtime.Start("S");
    Ref<GameObject> ref(GameObject::Create("d"));
    Destroy(ref.Get(), 0.5f);
    // Set after the destruction was requested, yet it still counts: the delay runs on game time as
    // it passes and is not fixed to a real-time moment at the call.
    Time::SetTimeScale(0.5f);
    for (int i = 0; i < 50; ++i) Frame();  // 0.83 s real, 0.42 s game
    EXPECT_TRUE(ref);
    // Seventy frames in total make 1.17 s real and 0.58 s of game time, past the 0.5 s delay.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ChildrenDieWithTheirParent) {
    SceneManager::Register("S", [](Scene& s) {
        GameObject* p = s.CreateGameObject("P");
        GameObject::Create("C", &p->GetTransform())->AddComponent<Recorder>();
    });
    runtime.Start("S");
    Frame();
    TakeCalls();
    Ref<GameObject> child(GameObject::Find("C"));
    Destroy(GameObject::Find("P"));
    // Destroying the parent disables the child at once, though it was never named. Its OnDestroy
    // and the release of both objects wait for the frame.
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"C.OnDisable"}));
    Frame();
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"C.OnDestroy"}));
    EXPECT_FALSE(child);
    EXPECT_EQ(runtime.LiveObjectCount(), 0);
}

}  // namespace
