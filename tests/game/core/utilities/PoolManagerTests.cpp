/*
 * Tests a manager that keeps one pool per template and the Poolable component through which
 * instances find their way back. Templates listed before the first frame get their pools in Start,
 * and others get one on their first GetPoolable. Instances come back through ReturnPoolable,
 * Repool or TryPool. Failures are expected to end as logged errors, not exceptions, so the fixture
 * collects error lines and many tests end by checking that there are none.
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
#include "game/core/utilities/PoolManager.h"
#include "game/core/utilities/Poolable.h"

using namespace engine;
using Core::Utilities::Poolable;
using Core::Utilities::PoolManager;

namespace {

// Missile and Meteor have different capacities, so a clone count of 2 or 3 also tells which
// template's setting was used.
const Prefab kMissile("Missile",
                      [](GameObject& root) { root.AddComponent<Poolable>()->initialPoolCapacity = 2; });
const Prefab kMeteor("Meteor",
                     [](GameObject& root) { root.AddComponent<Poolable>()->initialPoolCapacity = 3; });
// Leaves initialPoolCapacity at its default, for the test that needs just one instance.
const Prefab kShard("Shard", [](GameObject& root) { root.AddComponent<Poolable>(); });

class PoolManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Register("PoolManagerScene", [](Scene&) {});
        ASSERT_TRUE(runtime.Start("PoolManagerScene"));
        sink = Log::AddSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
    }
    // The sink writes into this fixture's errors, so it must not outlive the fixture.
    void TearDown() override { Log::RemoveSink(sink); }

    // A manager at (100, 0, 0) listing templates; its Start runs in the next frame.
    PoolManager& CreateManager(std::vector<Ref<Poolable>> poolables) {
        GameObject* object = GameObject::Create("PoolManager");
        object->GetTransform().SetPosition({100.0f, 0.0f, 0.0f});
        PoolManager* manager = object->AddComponent<PoolManager>();
        // The list can be filled in after AddComponent because Start reads it only in the next
        // frame. A test that skips that frame sees a manager with no pools yet.
        manager->poolables = std::move(poolables);
        return *manager;
    }
    // The returned component is the key by which the manager finds a pool, so tests pass this same
    // pointer to GetPoolable and PoolOf.
    static Poolable* TemplateOf(const Prefab& prefab, const Vector3& position = Vector3(0.0f)) {
        GameObject* templateObject = prefab.CreateTemplate();
        templateObject->GetTransform().SetPosition(position);
        return templateObject->GetComponent<Poolable>();
    }
    void Frame() { runtime.Frame(1.0f / 60.0f); }

    Runtime runtime;
    int sink = 0;
    std::vector<std::string> errors;
};

TEST_F(PoolManagerTest, StartPrePoolsListedTemplatesUnderTheManager) {
    Poolable* missile = TemplateOf(kMissile, {5.0f, 0.0f, 0.0f});
    // The null entry stands for an empty slot in the list. It must be passed over without an error
    // and without stopping Start.
    PoolManager& manager = CreateManager({missile, nullptr});
    EXPECT_EQ(manager.PoolOf(missile), nullptr) << "nothing is registered before Start";
    Frame();
    auto* pool = manager.PoolOf(missile);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->CountAll(), 2);
    EXPECT_EQ(pool->CountAvailable(), 2);
    ASSERT_EQ(manager.GetTransform().ChildCount(), 2);
    for (Transform* clone : manager.GetTransform().Children()) {
        EXPECT_FALSE(clone->GetGameObject().ActiveSelf());
        // The manager stands at x = 100 and the template at x = 5. Keeping local values leaves the
        // clone at local x = 5, while keeping its world position would have given 5 - 100 = -95.
        EXPECT_EQ(clone->LocalPosition(), Vector3(5.0f, 0.0f, 0.0f)) << "local values kept when parented";
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(PoolManagerTest, HandsOutAndTakesBackInstances) {
    Poolable* missile = TemplateOf(kMissile);
    PoolManager& manager = CreateManager({missile});
    Frame();
    Poolable* instance = manager.GetPoolable(missile);
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, missile);
    EXPECT_TRUE(instance->GetGameObject().ActiveInHierarchy());
    // An instance refers to its pool through a weak pointer, so it does not keep the pool alive
    // and has to lock the pointer before use.
    EXPECT_EQ(instance->pool.lock().get(), manager.PoolOf(missile));
    EXPECT_EQ(manager.PoolOf(missile)->CountAvailable(), 1);

    manager.ReturnPoolable(instance);
    EXPECT_FALSE(instance->GetGameObject().ActiveSelf());
    EXPECT_EQ(manager.PoolOf(missile)->CountAvailable(), 2);
    // Two instances are available at this point, so getting the same one back shows the order and
    // is not just the only choice.
    EXPECT_EQ(manager.GetPoolable(missile), instance) << "the instance returned last comes out first";
    EXPECT_TRUE(errors.empty());
}

TEST_F(PoolManagerTest, UnlistedTemplateGetsItsPoolOnFirstUse) {
    Poolable* meteor = TemplateOf(kMeteor);
    PoolManager& manager = CreateManager({});
    Frame();
    Poolable* instance = manager.GetPoolable(meteor);
    ASSERT_NE(instance, nullptr);
    auto* pool = manager.PoolOf(meteor);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->CountAll(), 3) << "initialPoolCapacity clones";
    // The first use makes all three clones and hands out one of them, which leaves two.
    EXPECT_EQ(pool->CountAvailable(), 2);
    EXPECT_TRUE(pool->Contains(instance));
}

TEST_F(PoolManagerTest, TemplateListedTwiceIsRegisteredOnceAndTheRestStillAre) {
    Poolable* missile = TemplateOf(kMissile);
    Poolable* meteor = TemplateOf(kMeteor);
    // The duplicate comes before the meteor on purpose: if Start gave up at the repeated entry,
    // the meteor would have no pool and the checks below would fail.
    PoolManager& manager = CreateManager({missile, missile, meteor});
    Frame();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "PoolManager: template listed twice in poolables: Missile");
    ASSERT_NE(manager.PoolOf(missile), nullptr);
    EXPECT_EQ(manager.PoolOf(missile)->CountAll(), 2) << "no second pool made clones";
    ASSERT_NE(manager.PoolOf(meteor), nullptr);
    EXPECT_EQ(manager.PoolOf(meteor)->CountAll(), 3);
}

TEST_F(PoolManagerTest, PoolMadeOnDemandBeforeStartIsKept) {
    Poolable* missile = TemplateOf(kMissile);
    PoolManager& manager = CreateManager({missile});
    // This call makes the pool before Start has run. Start then has to keep that pool and not
    // report it as a duplicate, or the instance already handed out would belong to a pool the
    // manager no longer knows.
    Poolable* early = manager.GetPoolable(missile);
    Frame();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(manager.PoolOf(missile)->CountAll(), 2);
    EXPECT_TRUE(manager.PoolOf(missile)->Contains(early));
}

TEST_F(PoolManagerTest, ReturnsThatCannotSucceedAreLoggedAndRecovered) {
    Poolable* missile = TemplateOf(kMissile);
    PoolManager& manager = CreateManager({missile});
    Frame();

    // No pool: a plain clone, never handed out by the manager.
    Ref<GameObject> stray(Instantiate(kMissile));
    manager.ReturnPoolable(stray->GetComponent<Poolable>());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "PoolManager: 'Missile' has no pool to return to; destroyed");
    // No frame has run since the return, so the reference already counts as dead once the object
    // is marked for destruction.
    EXPECT_FALSE(stray.IsAlive());

    Ref<GameObject> strayRepooled(Instantiate(kMissile));
    // Repool on an instance without a pool ends the same way as ReturnPoolable: one more error,
    // and the object is destroyed.
    strayRepooled->GetComponent<Poolable>()->Repool();
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_FALSE(strayRepooled.IsAlive());

    // Returned twice: the pool's own error, and the instance stays pooled.
    Poolable* instance = manager.GetPoolable(missile);
    manager.ReturnPoolable(instance);
    // The pool throws on this second return, and the manager turns the exception into an error
    // line with its own prefix.
    manager.ReturnPoolable(instance);
    ASSERT_EQ(errors.size(), 3u);
    // Searching backwards from position 0 can only match at the very start, so a result of 0 means
    // the line begins with this text. The rest of the line is left unchecked.
    EXPECT_EQ(errors[2].rfind(
                  "PoolManager: Trying to return an item to a pool that does not contain it: Missile (", 0),
              0u)
        << errors[2];
    // Unlike the strays above, this instance belongs to a pool. Destroying it would leave a dead
    // element among the available ones.
    EXPECT_FALSE(instance->IsDestroying());
    EXPECT_EQ(manager.PoolOf(missile)->CountAvailable(), 2);

    // A template that cannot be cloned.
    GameObject* plain = GameObject::Create("plain");
    // The object is inactive like a template but was not made from a prefab, so growing its pool
    // fails. Callers get null and a logged error, and must check for null.
    plain->SetActive(false);
    EXPECT_EQ(manager.GetPoolable(plain->AddComponent<Poolable>()), nullptr);
    EXPECT_EQ(errors.back(), "PoolManager: Failed to grow pool");
    Frame();
}

TEST_F(PoolManagerTest, RepoolMovesTheInstanceBackUnderTheManagerKeepingLocalValues) {
    Poolable* shard = TemplateOf(kShard);
    PoolManager& manager = CreateManager({shard});
    Frame();
    Poolable* instance = manager.GetPoolable(shard);
    ASSERT_NE(instance, nullptr);
    Transform& transform = instance->GetTransform();
    GameObject* holder = GameObject::Create("holder");
    // The new parent, position and scale all differ from what the template had, so the checks can
    // tell values that were kept from values that were reset.
    transform.SetParent(&holder->GetTransform(), false);
    transform.SetLocalPosition({1.0f, 2.0f, 3.0f});
    transform.SetLocalScale({2.0f, 2.0f, 2.0f});

    instance->Repool();
    EXPECT_EQ(transform.Parent(), &manager.GetTransform());
    EXPECT_EQ(transform.LocalPosition(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(transform.LocalScale(), Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_FALSE(instance->GetGameObject().ActiveSelf());
    EXPECT_EQ(manager.PoolOf(shard)->CountAvailable(), 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PoolManagerTest, TryPoolAndTryGetPoolableUseThePoolOnlyWhenTheyCan) {
    Poolable* missile = TemplateOf(kMissile);
    GameObject* unpooledTemplate = kMissile.CreateTemplate();
    // Without its Poolable this template can only be cloned the plain way. Removal takes effect by
    // the end of a frame, so the Frame below must run before the template is used.
    Destroy(unpooledTemplate->GetComponent<Poolable>());
    PoolManager& manager = CreateManager({missile});
    Frame();

    GameObject* pooled = Poolable::TryGetPoolable(&missile->GetGameObject());
    ASSERT_NE(pooled, nullptr);
    EXPECT_TRUE(manager.PoolOf(missile)->Contains(pooled->GetComponent<Poolable>()));
    // The instance knows its pool, so TryPool hides it and keeps it. The same call further down
    // destroys objects that have no pool.
    Poolable::TryPool(pooled);
    EXPECT_FALSE(pooled->ActiveSelf());
    EXPECT_FALSE(pooled->IsDestroying());
    EXPECT_EQ(manager.PoolOf(missile)->CountAvailable(), 2);

    Frame();
    GameObject* plain = Poolable::TryGetPoolable(unpooledTemplate);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->ActiveSelf());
    Ref<GameObject> plainRef(plain);
    Poolable::TryPool(plain);
    EXPECT_FALSE(plainRef.IsAlive()) << "an object that has no pool is destroyed";

    // With the manager gone, a template that does have a Poolable must still give a usable object,
    // only without a pool behind it.
    Destroy(&manager.GetGameObject());
    Frame();
    ASSERT_FALSE(PoolManager::instanceExists());
    GameObject* withoutManager = Poolable::TryGetPoolable(&missile->GetGameObject());
    ASSERT_NE(withoutManager, nullptr);
    // An expired weak pointer is what marks an instance as unpooled, and it makes the TryPool
    // below destroy the object.
    EXPECT_TRUE(withoutManager->GetComponent<Poolable>()->pool.expired()) << "a plain clone";
    Ref<GameObject> withoutManagerRef(withoutManager);
    Poolable::TryPool(withoutManager);
    EXPECT_FALSE(withoutManagerRef.IsAlive());
    EXPECT_TRUE(errors.empty());
}

}  // namespace
