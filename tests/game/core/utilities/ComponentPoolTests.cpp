/*
 * Exercises pools whose elements are components on game objects, inside a running scene. The probe
 * component writes its enable and disable calls to one shared event list, and the fixture counts
 * the objects its factory makes and collects logged errors. Tests take an element with Get, which
 * resets and then activates it, and give it back with Return, which hides it. Others destroy
 * elements behind the pool's back, by a scene change or directly, or clone them from a template.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/utilities/AutoComponentTemplatePool.h"
#include "game/core/utilities/ComponentPool.h"

using namespace engine;
using Core::Utilities::AutoComponentTemplatePool;
using Core::Utilities::ComponentPool;

namespace {

std::vector<std::string> gEvents;

// Records its enable handlers with the value a reset left in it.
class PooledProbe : public Component {
public:
    int value = 0;
    void OnEnable() override { gEvents.push_back("enable:" + std::to_string(value)); }
    void OnDisable() override { gEvents.push_back("disable"); }
};

const Prefab kProbePrefab("Probe", [](GameObject& root) { root.AddComponent<PooledProbe>(); });

class ComponentPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The event list is a global that outlives each fixture, so events left by an earlier test
        // would break the exact comparisons.
        gEvents.clear();
        SceneManager::Register("ComponentPoolA", [](Scene&) {});
        SceneManager::Register("ComponentPoolB", [](Scene&) {});
        ASSERT_TRUE(runtime.Start("ComponentPoolA"));
        sink = Log::AddSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
    }
    // The sink captures this fixture, so it has to go before the fixture does; a later error line
    // would otherwise be added to a dead vector.
    void TearDown() override { Log::RemoveSink(sink); }

    ComponentPool<PooledProbe>::Factory ProbeFactory() {
        return [this] {
            ++made;
            // The object is active when the component is added, so each new element fires OnEnable
            // once before the pool hides it.
            return Ref<PooledProbe>(GameObject::Create("probe")->AddComponent<PooledProbe>());
        };
    }
    void Frame() { runtime.Frame(1.0f / 60.0f); }

    Runtime runtime;
    int made = 0;
    int sink = 0;
    std::vector<std::string> errors;
};

TEST_F(ComponentPoolTest, ElementsAreHiddenUntilHandedOutAndResetRunsBeforeEnable) {
    ComponentPool<PooledProbe> pool(ProbeFactory(), 2);
    ASSERT_EQ(made, 2);
    // Filling the pool with two elements gives two enable and disable pairs, both with value 0
    // because no reset has run yet.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"enable:0", "disable", "enable:0", "disable"}));
    gEvents.clear();

    // The reset runs between taking the element and activating it. That is why OnEnable already
    // sees the 7 written here and logs enable:7.
    Ref<PooledProbe> item = pool.Get([](const Ref<PooledProbe>& probe) {
        gEvents.push_back(probe->GetGameObject().ActiveSelf() ? "reset while active"
                                                              : "reset while inactive");
        probe->value = 7;
    });
    EXPECT_EQ(gEvents, (std::vector<std::string>{"reset while inactive", "enable:7"}));
    EXPECT_TRUE(item->GetGameObject().ActiveSelf());

    gEvents.clear();
    pool.Return(item);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"disable"}));
    EXPECT_FALSE(item->GetGameObject().ActiveSelf());
    EXPECT_EQ(pool.CountAvailable(), 2);
}

TEST_F(ComponentPoolTest, DoubleReturnNamesTheObject) {
    ComponentPool<PooledProbe> pool(ProbeFactory(), 1);
    Ref<PooledProbe> item = pool.Get();
    pool.Return(item);
    try {
        pool.Return(item);
        FAIL() << "a double return was accepted";
    } catch (const std::logic_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Trying to return an item to a pool that does not contain it: "
                  "probe ((anonymous namespace)::PooledProbe), " +
                      pool.ToString());
    }
    EXPECT_EQ(pool.CountAvailable(), 1);
}

TEST_F(ComponentPoolTest, ElementsDestroyedByASceneChangeAreNeverHandedOutAgain) {
    ComponentPool<PooledProbe> pool(ProbeFactory(), 2);
    Ref<PooledProbe> out = pool.Get();
    ASSERT_TRUE(SceneManager::LoadScene("ComponentPoolB"));
    // The old scene's objects are checked only after a frame has run, so that the requested change
    // has been carried out.
    Frame();
    ASSERT_FALSE(out) << "the scene change frees every pooled object";

    int preReturns = 0;
    pool.ReturnAll([&](const Ref<PooledProbe>&) { ++preReturns; });
    EXPECT_EQ(preReturns, 0) << "nothing left to return";

    Ref<PooledProbe> fresh = pool.Get();
    ASSERT_TRUE(fresh.IsAlive());
    // Two elements came from the constructor and one from this Get, which makes 3. CountAll below
    // is 1 because the destroyed pair no longer counts.
    EXPECT_EQ(made, 3) << "the pool grew in place of the destroyed elements";
    EXPECT_TRUE(fresh->GetGameObject().ActiveSelf());
    EXPECT_EQ(fresh->GetGameObject().GetScene(), &SceneManager::ActiveScene());
    EXPECT_EQ(pool.CountAll(), 1);
    EXPECT_EQ(pool.CountAvailable(), 0);
}

TEST_F(ComponentPoolTest, ElementDestroyedWhileAvailableIsSkipped) {
    ComponentPool<PooledProbe> pool(ProbeFactory(), 2);
    Ref<PooledProbe> top = pool.Get();
    // Returning the element puts it on top of the stack, so it would be the next one out.
    // Destroying any other element would not prove that Get skips it.
    pool.Return(top);
    Destroy(&top->GetGameObject());
    // Destroyed this frame but not yet freed: already missing to the pool.
    Ref<PooledProbe> next = pool.Get();
    EXPECT_NE(next, top);
    EXPECT_TRUE(next.IsAlive());
    // The second element was still available, so the skip costs no new object.
    EXPECT_EQ(made, 2);
}

TEST_F(ComponentPoolTest, TemplatePoolClonesAtTheTemplatePoseAndInitializesEachClone) {
    GameObject* templateObject = kProbePrefab.CreateTemplate();
    templateObject->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    Ref<PooledProbe> templateProbe(templateObject->GetComponent<PooledProbe>());
    std::vector<bool> activeAtInitialize;
    AutoComponentTemplatePool<PooledProbe> pool(
        templateProbe,
        [&](const Ref<PooledProbe>& clone) {
            activeAtInitialize.push_back(clone->GetGameObject().ActiveSelf());
            clone->value = 5;
        },
        [](const Ref<PooledProbe>& clone) { ++clone->value; }, 2);
    // The initializer sees each clone while it is still active, before the pool hides it. It runs
    // twice here because the capacity is 2.
    EXPECT_EQ(activeAtInitialize, (std::vector<bool>{true, true}));
    EXPECT_EQ(pool.CountAvailable(), 2);

    Ref<PooledProbe> clone = pool.Get();
    ASSERT_TRUE(clone);
    EXPECT_NE(clone, templateProbe);
    // The initializer set 5 when the clone was made, and the reset raised it to 6 on this Get. A
    // second Get of the same clone would give 7, since initialization is not repeated.
    EXPECT_EQ(clone->value, 6) << "initialised once, reset once";
    EXPECT_EQ(clone->GetTransform().Position(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(clone->GetGameObject().ActiveSelf());
    EXPECT_FALSE(templateObject->ActiveSelf()) << "the template itself is never handed out";
}

TEST_F(ComponentPoolTest, TemplateThatCannotBeClonedFailsTheGet) {
    GameObject* plain = GameObject::Create("plain");
    // This object was not made from a prefab, so cloning it fails. The constructor survives that
    // with an empty pool and a logged error; the exception comes only when Get needs an element.
    AutoComponentTemplatePool<PooledProbe> pool(Ref<PooledProbe>(plain->AddComponent<PooledProbe>()), 1);
    EXPECT_EQ(pool.CountAll(), 0);
    EXPECT_FALSE(errors.empty()) << "the failed clone is logged";
    try {
        pool.Get();
        FAIL() << "a missing clone was handed out";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Failed to grow pool");
    }
}

}  // namespace
