// The weapon base on the planet scene's Earth: the area blast (a shield inside the radius absorbs
// it, a direct shield hit only reaches the balls, an ordinary blast of range 10 carves radius 5
// and damages the shell out to 10.2, a shockwave carves 10 and starts a wave), the play-area
// border removing a tagged hierarchy and returning pooled projectiles, removal running once, and
// one blast per detonation at time scale 25.

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/GameController.h"
#include "game/core/utilities/PoolManager.h"
#include "game/core/utilities/Poolable.h"
#include "game/planet/Earth.h"
#include "game/planet/PlanetController.h"
#include "game/voxel/VoxelChunk.h"
#include "game/voxel/WorldGenerator.h"
#include "game/weapons/Borders.h"
#include "game/weapons/WeaponBase.h"
#include "tests/support/GameHarness.h"

using namespace engine;
using namespace game;
using Core::Utilities::Poolable;
using Core::Utilities::PoolManager;

namespace {

// The running planet controller's statistics.
game::PlanetState& Stats() { return PlanetController::Instance->State(); }

// The Earth's rock needs more than the base's amplitude of 1 to give way.
constexpr float kAmplitude = 3.0f;

class Blaster : public WeaponBase {
public:
    Blaster() { _amplitude = kAmplitude; }
};

// A ball that records the blast damage it takes.
class RecordingBall : public WeaponBase {
public:
    float taken = 0.0f;
    void Damage(GameObject&, float damage) override { taken += damage; }
};

// A projectile that blasts where it first touches the terrain and removes itself.
class TestMissile : public WeaponBase {
public:
    static inline int blasts = 0;
    void OnCollisionEnter(const Collision& collision) override {
        if (collision.layer != _bodyLayer || !BeginDetonation()) return;
        ++blasts;
        DamageArea(GetTransform().Position(), _damageIntensity, 3.0f, false, false, false);
        RemoveObject();
    }
};

void BuildBody(GameObject& root) {
    auto* body = root.AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetContinuousCollision(true);
    root.AddComponent<SphereCollider>()->SetRadius(0.3f);
}

const Prefab& PooledMissile() {
    static const Prefab prefab("PooledMissile", [](GameObject& root) {
        root.AddComponent<Poolable>();
        BuildBody(root);
        root.AddComponent<TestMissile>();
    });
    return prefab;
}

class WeaponBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Frames(2);
        Time::SetTimeScale(1.0f);
        weapon = GameObject::Create("Blaster")->AddComponent<Blaster>();
        const std::optional<Hit> hit =
            Physics::Raycast({0.0f, 0.0f, 40.0f}, {0.0f, 0.0f, -1.0f}, 100.0f,
                             GameController::Bit(GameController::kPlanetBodyLayer), false);
        ASSERT_TRUE(hit.has_value());
        surface = hit->point;
    }
    void TearDown() override { Time::SetTimeScale(1.0f); }

    RecordingBall* PlaceBall(const Vector3& at) {
        GameObject* object = GameObject::Create("Ball");
        object->SetLayer(GameController::kExplodeBallLayer);
        object->GetTransform().SetPosition(at);
        object->AddComponent<SphereCollider>()->SetRadius(0.5f);
        auto* ball = object->AddComponent<RecordingBall>();
        game.Frames(1);
        return ball;
    }
    void PlaceShield(const Vector3& at) {
        GameObject* object = GameObject::Create("Shield");
        object->SetLayer(GameController::kShieldLayer);
        object->GetTransform().SetPosition(at);
        object->AddComponent<SphereCollider>()->SetRadius(0.5f);
        game.Frames(1);
    }

    GameHarness game{"PlanetStage"};
    Blaster* weapon = nullptr;
    Vector3 surface{0.0f};
};

TEST_F(WeaponBaseTest, AShieldInsideTheRadiusAbsorbsTheWholeBlast) {
    PlaceShield(surface + Vector3(0.0f, 6.0f, 2.0f));
    RecordingBall* ball = PlaceBall(surface + Vector3(0.0f, 0.0f, 1.0f));
    const float mass = Stats()._planetMass;
    const int killed = Stats()._killedPopCount;

    EXPECT_FALSE(weapon->DamageArea(surface, 5.0f, 10.0f, false, false, true));
    EXPECT_EQ(Stats()._planetMass, mass);
    EXPECT_EQ(Stats()._killedPopCount, killed);
    EXPECT_EQ(ball->taken, 0.0f);

    // Without the shield check the same blast carves through.
    EXPECT_TRUE(weapon->DamageArea(surface, 5.0f, 10.0f, false, false, false));
    EXPECT_LT(Stats()._planetMass, mass);
}

TEST_F(WeaponBaseTest, AStruckShieldPassesTheBlastOnlyToTheBalls) {
    RecordingBall* ball = PlaceBall(surface + Vector3(0.0f, 0.0f, 1.0f));
    const float mass = Stats()._planetMass;
    const int killed = Stats()._killedPopCount;

    EXPECT_FALSE(weapon->DamageArea(surface, 5.0f, 10.0f, false,
                                    weapon->HitShield(GameController::kShieldLayer), false));
    EXPECT_EQ(Stats()._planetMass, mass);
    EXPECT_EQ(Stats()._killedPopCount, killed);
    EXPECT_FLOAT_EQ(ball->taken, 0.5f);
    EXPECT_FALSE(weapon->HitShield(GameController::kPlanetBodyLayer));
}

// Mass and people left after f on a fresh Earth.
template <class F>
std::pair<float, int> OnFreshEarth(F f) {
    GameHarness game{"PlanetStage"};
    game.Frames(2);
    const std::optional<Hit> hit =
        Physics::Raycast({0.0f, 0.0f, 40.0f}, {0.0f, 0.0f, -1.0f}, 100.0f,
                         GameController::Bit(GameController::kPlanetBodyLayer), false);
    EXPECT_TRUE(hit.has_value());
    f(hit ? hit->point : Vectors::Zero);
    return {Stats()._planetMass, Stats()._killedPopCount};
}

// What the terrain brush and the shell damage do by themselves.
void CarveAndDamage(const Vector3& at, float brush, float shellRange) {
    for (const Ref<VoxelChunk>& ref : WorldGenerator::_voxelChunks) {
        VoxelChunk* chunk = ref.Get();
        if (!chunk || !chunk->GetGameObject().ActiveInHierarchy()) continue;
        chunk->RemoveTerrain(at, brush, kAmplitude, true, true);
    }
    if (shellRange > 0.0f)
        PlanetController::Instance->PlanetShell()->ApplyDamage(5.0f, shellRange, at, false);
}

TEST(WeaponBlastTest, AnOrdinaryBlastCarvesHalfItsRangeAndDamagesTheShellAtRangePlusAFifth) {
    const auto blast = OnFreshEarth([](const Vector3& at) {
        Blaster* weapon = GameObject::Create("Blaster")->AddComponent<Blaster>();
        weapon->DamageArea(at, 5.0f, 10.0f, false, false, false);
    });
    const auto expected = OnFreshEarth([](const Vector3& at) { CarveAndDamage(at, 5.0f, 10.2f); });
    EXPECT_EQ(blast.first, expected.first);
    EXPECT_EQ(blast.second, expected.second);
    EXPECT_GT(blast.second, 0) << "the shell lost people";

    const auto wider = OnFreshEarth([](const Vector3& at) { CarveAndDamage(at, 5.5f, 10.2f); });
    EXPECT_NE(blast.first, wider.first) << "the comparison tells brush sizes apart";
}

TEST(WeaponBlastTest, AShockwaveCarvesItsFullRangeAndStartsAWaveOnTheShell) {
    float waveSpeed = 0.0f;
    const auto blast = OnFreshEarth([&](const Vector3& at) {
        Blaster* weapon = GameObject::Create("Blaster")->AddComponent<Blaster>();
        weapon->DamageArea(at, 4.0f, 10.0f, true, false, false);
        ASSERT_EQ(PlanetController::Instance->PlanetShell()->Shockwaves().size(), 1u);
        waveSpeed = PlanetController::Instance->PlanetShell()->Shockwaves()[0]._damageSpeed;
    });
    const auto expected = OnFreshEarth([](const Vector3& at) { CarveAndDamage(at, 10.0f, 0.0f); });
    EXPECT_EQ(blast.first, expected.first);
    const auto half = OnFreshEarth([](const Vector3& at) { CarveAndDamage(at, 5.0f, 0.0f); });
    EXPECT_LT(blast.first, half.first) << "the full radius carves more than half of it";
    EXPECT_FLOAT_EQ(waveSpeed, 7.5f);
}

TEST_F(WeaponBaseTest, TheBorderRemovesAWholeDragonAndPlainObjects) {
    GameObject* dragon = GameObject::Create("Dragon");
    GameObject* head = GameObject::Create("Head", &dragon->GetTransform());
    head->SetTag("Dragon");
    BuildBody(*head);
    GameObject* tail = GameObject::Create("Tail", &dragon->GetTransform());
    dragon->GetTransform().SetPosition({0.0f, Borders::kHalfExtent + 10.0f, 0.0f});

    GameObject* rock = GameObject::Create("Rock");
    BuildBody(*rock);
    rock->GetTransform().SetPosition({-Borders::kHalfExtent - 10.0f, 0.0f, 0.0f});
    const Ref<GameObject> dragonRef(dragon), tailRef(tail), rockRef(rock);

    Borders::AddToScene(*dragon->GetScene());
    game.Frames(3);
    EXPECT_FALSE(dragonRef.Get());
    EXPECT_FALSE(tailRef.Get()) << "the whole hierarchy goes";
    EXPECT_FALSE(rockRef.Get());
}

TEST_F(WeaponBaseTest, PooledProjectilesReturnToTheirPoolOnceWhateverRemovesThem) {
    GameObject::Create("Pools")->AddComponent<PoolManager>();
    game.Frames(1);
    const Ref<Poolable> templatePoolable = PooledMissile().CreateTemplate()->GetComponent<Poolable>();
    PoolManager* pools = PoolManager::instance();
    Borders::AddToScene(*weapon->GetGameObject().GetScene());
    game.Frames(1);
    const int errors = Log::ErrorCount();

    // The border, then a reset and a second removal of the same copy.
    Poolable* shot = pools->GetPoolable(templatePoolable);
    ASSERT_NE(shot, nullptr);
    shot->GetTransform().SetPosition({0.0f, 0.0f, Borders::kHalfExtent + 10.0f});
    const Ref<GameObject> shotObject(&shot->GetGameObject());
    auto* missile = shot->GetComponent<TestMissile>();
    missile->SubscribePlanetReset();
    game.Frames(3);
    ASSERT_TRUE(shotObject.IsAlive()) << "returned, not destroyed";
    EXPECT_FALSE(shotObject->ActiveSelf());
    PlanetController::onPlanetReset.Invoke();
    missile->RemoveObject();

    // A reset takes the next copy back too.
    Poolable* second = pools->GetPoolable(templatePoolable);
    second->GetTransform().SetPosition({0.0f, 60.0f, 0.0f});
    second->GetComponent<TestMissile>()->SubscribePlanetReset();
    PlanetController::onPlanetReset.Invoke();
    game.Frames(1);

    const auto* pool = pools->PoolOf(templatePoolable);
    EXPECT_EQ(pool->CountAvailable(), pool->CountAll());
    EXPECT_EQ(Log::ErrorCount(), errors) << "no copy was returned twice";
}

TEST_F(WeaponBaseTest, OneBlastPerDetonationAtTimeScaleTwentyFive) {
    GameObject::Create("Pools")->AddComponent<PoolManager>();
    game.Frames(1);
    const Ref<Poolable> templatePoolable = PooledMissile().CreateTemplate()->GetComponent<Poolable>();
    TestMissile::blasts = 0;
    Time::SetTimeScale(25.0f);
    for (int i = 0; i < 5; ++i) {
        Poolable* shot = PoolManager::instance()->GetPoolable(templatePoolable);
        ASSERT_NE(shot, nullptr);
        shot->GetTransform().SetPosition(surface + Vector3(static_cast<float>(i) - 2.0f, 0.0f, 3.0f));
        shot->GetComponent<Rigidbody>()->SetVelocity({0.0f, 0.0f, -20.0f});
        game.Frames(2);
    }
    EXPECT_EQ(TestMissile::blasts, 5);
    const auto* pool = PoolManager::instance()->PoolOf(templatePoolable);
    EXPECT_EQ(pool->CountAvailable(), pool->CountAll());
}

}  // namespace
