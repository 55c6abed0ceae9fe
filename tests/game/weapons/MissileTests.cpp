// The missiles and bombs in a headless planet scene: salvo aim and scatter, the in-flight count
// through resets and the slow-device cap, one blast per detonation under many physics steps a
// frame, the self-destruct, the fighter squadron branch, the antimatter charge's landing and
// detonation, the bolt's damage values, the drill's slow-down, the interceptor and the push timer.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/effects/ParticleForceField.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/content/WeaponCatalogue.h"
#include "game/content/WeaponListBuilder.h"
#include "game/core/ParticlePooler.h"
#include "game/core/utilities/PoolManager.h"
#include "game/core/utilities/Poolable.h"
#include "game/planet/PlanetController.h"
#include "game/weapons/Antimatter.h"
#include "game/weapons/Drill.h"
#include "game/weapons/ForcefieldBlast.h"
#include "game/weapons/LaserBlast.h"
#include "game/weapons/LaserTemplates.h"
#include "game/weapons/Nuke.h"
#include "game/weapons/NukeSecret.h"
#include "game/weapons/NukeSpawner.h"
#include "game/weapons/NukeTemplates.h"
#include "game/weapons/WeaponController.h"
#include "tests/support/GameHarness.h"

using namespace engine;
using namespace game;
using Core::Utilities::Poolable;
using Core::Utilities::PoolManager;

namespace {

// The running planet controller's statistics.
game::PlanetState& Stats() { return PlanetController::Instance->State(); }

// The Earth with a pool manager holding the missile pool and a particle pooler for their blasts.
class MissileTest : public ::testing::Test {
protected:
    MissileTest() : game("PlanetStage") {
        // As the weapon list sets the scene up: the projectiles pass through one another.
        Physics::IgnoreLayerCollision(LaserTemplates::kProjectileLayer, LaserTemplates::kProjectileLayer);
        GameObject* poolObject = GameObject::Create("Pools");
        pools = poolObject->AddComponent<PoolManager>();
        missileTemplate = NukeTemplates::Missile().CreateTemplate()->GetComponent<Poolable>();
        pooler = GameObject::Create("Pooler")->AddComponent<ParticlePooler>();
        pooler->missileBlast = NukeTemplates::MissileBlast().CreateTemplate();
        game.Frames(2);
    }
    ~MissileTest() override { Time::SetTimeScale(1.0f); }

    static WeaponController::WeaponList Entry(int cluster, float intensity = 1.0f) {
        WeaponController::WeaponList entry;
        entry.WeaponCluster = cluster;
        entry.WeaponIntensity = intensity;
        return entry;
    }
    NukeSpawner* Launcher(const Vector3& at) {
        auto* spawner = Instantiate(NukeTemplates::MissileLauncher(), at)->GetComponent<NukeSpawner>();
        spawner->_nukeObject = missileTemplate;
        return spawner;
    }
    std::vector<Nuke*> Flying() const { return pools->GetGameObject().GetComponentsInChildren<Nuke>(); }
    template <class T>
    T* Spawn(const Prefab& prefab, const Vector3& at, const Vector3& aim,
             WeaponController::WeaponList entry = {}) {
        auto* weapon = Instantiate(prefab, at)->GetComponent<T>();
        weapon->OnSpawn(aim, entry);
        return weapon;
    }

    GameHarness game;
    PoolManager* pools = nullptr;
    ParticlePooler* pooler = nullptr;
    Ref<Poolable> missileTemplate;
};

TEST_F(MissileTest, SalvosAimAtOnePointBelowFiveAndScatterByClusterOverFive) {
    struct Case {
        int cluster;
        float scatter;
    };
    const Vector3 origin(0.0f, 0.0f, -50.0f), hitPos(0.0f, 0.0f, -15.0f);
    for (const Case c : {Case{4, 0.0f}, Case{12, 2.0f}}) {
        NukeSpawner* spawner = Launcher(origin);
        WeaponController::WeaponList entry = Entry(c.cluster, 2.0f);
        spawner->OnSpawn(hitPos, entry);
        EXPECT_TRUE(spawner->GetGameObject().IsDestroying()) << "the spawner leaves the spawn point";
        const std::vector<Nuke*> salvo = Flying();
        ASSERT_EQ(int(salvo.size()), c.cluster);
        EXPECT_EQ(Nuke::AliveMissiles, c.cluster);
        bool scattered = false;
        for (const Nuke* missile : salvo) {
            const Vector3 start = missile->GetTransform().Position();
            EXPECT_LE(glm::length(missile->_hitPoint - hitPos), c.scatter + 1e-4f) << c.cluster;
            scattered |= missile->_hitPoint != hitPos;
            EXPECT_LE(glm::length(start - origin), 1.0f + 1e-4f);
            EXPECT_GT(glm::dot(missile->GetTransform().Forward(), start - origin), 0.0f) << "faces away";
            EXPECT_FLOAT_EQ(missile->_damageIntensity, 2.0f * 1.0f);
            EXPECT_FLOAT_EQ(missile->_damageRange, 2.0f * 1.2f);
            EXPECT_NEAR(missile->_rotateSpeed, 80.0f / glm::length(start), 1e-4f);
        }
        EXPECT_EQ(scattered, c.scatter > 0.0f);
        PlanetController::onPlanetReset.Invoke();
        game.Frames(1);
    }
}

TEST_F(MissileTest, ResetsTakeMissilesBackSoTheSlowDeviceCapStillLetsSalvosThrough) {
    for (int reset = 0; reset < 3; ++reset) {
        WeaponController::WeaponList entry = Entry(NukeSpawner::kMissileCap);
        Launcher({0.0f, 0.0f, -60.0f})->OnSpawn({0.0f, 0.0f, -15.0f}, entry);
        game.Frames(1);
        EXPECT_EQ(Nuke::AliveMissiles, NukeSpawner::kMissileCap);
        // A frame of a tenth of a second: the device runs at 10 frames a second.
        game.GetRuntime().Frame(0.1f);
        WeaponController::WeaponList more = Entry(4);
        NukeSpawner* refused = Launcher({0.0f, 0.0f, -60.0f});
        refused->OnSpawn({0.0f, 0.0f, -15.0f}, more);
        EXPECT_EQ(Nuke::AliveMissiles, NukeSpawner::kMissileCap) << "the cap cancels the salvo";
        EXPECT_TRUE(refused->GetGameObject().IsDestroying());

        PlanetController::onPlanetReset.Invoke();
        EXPECT_EQ(Nuke::AliveMissiles, 0) << "after reset " << reset;
        EXPECT_TRUE(Flying().empty());
        game.Frames(1);
    }
    EXPECT_EQ(pools->PoolOf(missileTemplate)->CountAll(), NukeSpawner::kMissileCap)
        << "the missiles went back to their pool and were reused";
}

TEST_F(MissileTest, OneBlastPerDetonationWhenManyPhysicsStepsRunInAFrame) {
    const float massBefore = Stats()._planetMass;
    WeaponController::WeaponList entry = Entry(1, 3.0f);
    Launcher({0.0f, 0.0f, -40.0f})->OnSpawn({0.0f, 0.0f, 0.0f}, entry);
    Nuke* missile = Flying().at(0);
    Time::SetTimeScale(25.0f);
    EXPECT_TRUE(game.RunUntil([&] { return !missile->InFlight(); }, 300));
    game.Frames(1);
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(Nuke::AliveMissiles, 0);
    EXPECT_EQ(pooler->missileBlastsCount, 1) << "one pooled blast, shown once";
    EXPECT_FALSE(missile->GetGameObject().ActiveSelf()) << "back in its pool";
    EXPECT_LT(Stats()._planetMass, massBefore);
}

TEST_F(MissileTest, AMissileThatFindsNothingHeadsForTheCentreAndSelfDestructsAfterSixteenSeconds) {
    WeaponController::WeaponList entry = Entry(1);
    Launcher({300.0f, 0.0f, 0.0f})->OnSpawn({330.0f, 0.0f, 0.0f}, entry);
    Nuke* missile = Flying().at(0);
    // Straight at its aim point: launched that far out it turns too slowly to come back to it.
    missile->GetTransform().LookAt({330.0f, 0.0f, 0.0f});
    EXPECT_TRUE(game.RunUntil([&] { return missile->_hitPoint == Vector3(0.0f); }, 400))
        << "past its aim point it dives at the planet's centre";
    EXPECT_TRUE(missile->InFlight());
    EXPECT_TRUE(game.RunUntil([&] { return !missile->InFlight(); }, 60 * 17));
    EXPECT_NEAR(Time::GameTime(), 16.0, 1.5);
    EXPECT_NE(GameObject::Find("MissileSelfDestruct"), nullptr);
    EXPECT_EQ(pooler->missileBlastsCount, 0) << "the self-destruct effect instead of the pooled blast";
    EXPECT_EQ(Nuke::AliveMissiles, 0);
}

TEST_F(MissileTest, ClusterSixtySixSendsNoMissilesAndClearsTheSpawnPoint) {
    NukeSpawner* spawner = Launcher({0.0f, 0.0f, -50.0f});
    WeaponController::WeaponList entry = Entry(NukeSpawner::kFighterSquadron);
    spawner->OnSpawn({0.0f, 0.0f, -15.0f}, entry);
    EXPECT_TRUE(Flying().empty());
    EXPECT_EQ(Nuke::AliveMissiles, 0);
    EXPECT_TRUE(spawner->GetGameObject().IsDestroying());
}

TEST_F(MissileTest, AntimatterLandsWithAThirdRangeBlastThenDetonatesAfterEightSeconds) {
    const float massBefore = Stats()._planetMass;
    Ref<Antimatter> charge = Spawn<Antimatter>(NukeTemplates::AntimatterCharge(), {0, 0, -30}, {0, 0, 0});
    ASSERT_TRUE(game.RunUntil([&] { return charge->Landed(); }, 600));
    game.Frames(1);
    const float massLanded = Stats()._planetMass;
    EXPECT_LT(massLanded, massBefore);
    const double landedAt = Time::GameTime();
    EXPECT_TRUE(game.RunUntil([&] { return !charge.IsAlive(); }, 60 * 9));
    EXPECT_NEAR(Time::GameTime() - landedAt, 8.25, 0.1);
    game.Frames(1);
    EXPECT_LT(Stats()._planetMass, massLanded) << "the detonation's shockwave carves again";
    EXPECT_NE(GameObject::Find("AntimatterBlast"), nullptr);

    Ref<Antimatter> flying = Spawn<Antimatter>(NukeTemplates::AntimatterCharge(), {0, 0, -60}, {0, 0, 0});
    PlanetController::onPlanetReset.Invoke();
    EXPECT_FALSE(flying.IsAlive()) << "the planet reset removes it";
}

TEST_F(MissileTest, BoltDamageFollowsTheIntensityAndAFighterShotIsWeak) {
    WeaponController::WeaponList entry = Entry(-1, 5.0f);
    Ref<LaserBlast> bolt = Spawn<LaserBlast>(NukeTemplates::LaserBolt(), {0, 0, -40}, {0, 0, 0}, entry);
    EXPECT_FLOAT_EQ(0.5f * bolt->_damageIntensity, 3.5f);
    EXPECT_FLOAT_EQ(bolt->_damageRange, 6.0f);
    const float massBefore = Stats()._planetMass;
    EXPECT_TRUE(game.RunUntil([&] { return !bolt.IsAlive(); }, 120));
    game.Frames(1);
    EXPECT_LT(Stats()._planetMass, massBefore);
    EXPECT_NE(GameObject::Find("LaserBoltImpact"), nullptr);

    auto* fighterShot = Instantiate(NukeTemplates::LaserBolt(), {0, 0, -40})->GetComponent<LaserBlast>();
    const float hp = fighterShot->_hpDamage;
    fighterShot->FighterSpawn({1, 0, 0}, Color(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(0.5f * fighterShot->_damageIntensity, 0.5f);
    EXPECT_FLOAT_EQ(fighterShot->_damageRange, 1.0f);
    EXPECT_FLOAT_EQ(fighterShot->_hpDamage, hp / 10.0f);
    EXPECT_FLOAT_EQ(fighterShot->GetTransform().LocalScale().x, 0.5f);
}

TEST_F(MissileTest, ADrillThatHitsSlowsToACrawlAndSpeedsBackUpOverTwoSeconds) {
    // A solid block on the planet-body layer, far from the planet, that the drill grinds against.
    GameObject* block = GameObject::Create("Block");
    block->SetLayer(GameController::kPlanetBodyLayer);
    block->GetTransform().SetPosition({0.0f, 60.0f, 0.0f});
    block->AddComponent<BoxCollider>()->SetSize(Vector3(10.0f));
    Drill* drill = Spawn<Drill>(NukeTemplates::DrillBit(), {0, 45, 0}, {0, 70, 0});
    ASSERT_TRUE(game.RunUntil([&] { return drill->_velocityMultiplier < 2.0f; }, 600));
    EXPECT_LE(drill->_velocityMultiplier, 1.0f + 2.0f / 60.0f);
    EXPECT_GT(drill->_drillFactor, 0.0f) << "the probe sees the block";
    EXPECT_GT(drill->_drillCooldown, 0.0f) << "the hit makes it glow";
    game.Frames(60);
    EXPECT_NEAR(drill->_velocityMultiplier, 2.0f, 0.1f);
    game.Frames(62);
    EXPECT_GE(drill->_velocityMultiplier, 3.0f);
    EXPECT_LT(drill->_velocityMultiplier, 3.0f + 1.0f / 30.0f);
}

TEST_F(MissileTest, AnInterceptorWhoseTargetVanishesExplodesWhereItIs) {
    GameObject* ship = GameObject::Create("Ship");
    ship->GetTransform().SetPosition({120.0f, 0.0f, 0.0f});
    Ref<NukeSecret> interceptor =
        Instantiate(NukeTemplates::Interceptor(), {60.0f, 0.0f, 0.0f})->GetComponent<NukeSecret>();
    interceptor->OnSpawn({60.0f, 0.0f, 0.0f}, ship);
    EXPECT_EQ(NukeSecret::AliveMissiles, 1);
    game.Frames(10);
    EXPECT_GT(interceptor->GetTransform().Position().x, 60.5f) << "homing on the ship";
    engine::Destroy(ship);
    game.Frames(2);
    EXPECT_FALSE(interceptor.IsAlive());
    EXPECT_EQ(NukeSecret::AliveMissiles, 0);
}

TEST_F(MissileTest, TheForceFieldPushesForATenthOfASecondEachTimeItIsEnabled) {
    GameObject* effect = GameObject::Create("Effect");
    auto* field = effect->AddComponent<ParticleForceField>();
    field->SetRadius(4.0f);
    auto* blast = effect->AddComponent<ForcefieldBlast>();
    blast->forceField = field;
    effect->SetActive(false);
    effect->SetActive(true);
    game.Frames(3);
    EXPECT_FLOAT_EQ(field->Radius(), 4.0f);
    game.Frames(6);
    EXPECT_FLOAT_EQ(field->Radius(), 0.0f);
    effect->SetActive(false);
    EXPECT_FLOAT_EQ(field->Radius(), 4.0f);
    effect->SetActive(true);
    game.Frames(2);
    EXPECT_FLOAT_EQ(field->Radius(), 4.0f) << "pushes again";
}

// The explosives tab's rows built into a live planet scene: each entry, fired through the weapon
// controller at the Earth, carves the planet.
TEST(MissileWeaponListTest, EveryEntryFiredThroughTheControllerLowersThePlanetsMass) {
    GameHarness game("PlanetStage");
    auto* controller = GameObject::Create("Weapons")->AddComponent<WeaponController>();
    GameObject* spawn = GameObject::Create("WeaponSpawn");
    spawn->GetTransform().SetPosition({0.0f, 0.0f, -28.0f});
    controller->_weaponSpawn = spawn;
    GameObject* templates = GameObject::Create("Templates");
    templates->SetActive(false);
    auto* pools = GameObject::Create("Pools")->AddComponent<PoolManager>();
    WeaponListBuilder builder(*controller, spawn->GetTransform(), templates->GetTransform(), pools);
    std::vector<std::string> names;
    for (const game::WeaponRow& row : game::WeaponCatalogue::Rows()) {
        if (row.tab != game::WeaponTab::Explosives) continue;
        ASSERT_TRUE(builder.Add(row)) << row.entryName;
        names.emplace_back(row.entryName);
    }
    ASSERT_FALSE(names.empty());
    game.Frames(2);

    for (const std::string& name : names) {
        const float massBefore = Stats()._planetMass;
        ASSERT_TRUE(controller->SetSelectedWeaponByName(name));
        controller->SpawnWeapon({{0.0f, 0.0f, -15.0f}, {}, false});
        if (name == "Missiles") {
            EXPECT_EQ(Nuke::AliveMissiles, 4);
        }
        EXPECT_TRUE(game.RunUntil([&] { return Stats()._planetMass < massBefore; }, 60 * 8)) << name;
        if (name == "Missiles") {
            EXPECT_GE(ParticlePooler::Control->missileBlastsCount, 1)
                << "the salvo's blasts come from the pooler";
        }
        controller->SetSelectedWeapon(controller->_selectedWeapon.Get());
        PlanetController::onPlanetReset.Invoke();
        game.Frames(30);
    }
    EXPECT_EQ(Nuke::AliveMissiles, 0);
}

}  // namespace
