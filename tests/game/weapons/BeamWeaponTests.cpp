// The beams and held emitters on the Earth of a headless planet scene: the laser's tick timing,
// its damage landing at the previous tick's aim, its real-time width ramp, its settings per
// intensity and the freeze ray's; the beams, the gauss gun, the railgun and the meteor shower
// carving the planet; slugs and meteors taken from and returned to their pools, each blasting once.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "game/core/GameController.h"
#include "game/core/utilities/PoolManager.h"
#include "game/core/utilities/Poolable.h"
#include "game/input/FireRequest.h"
#include "game/planet/PlanetController.h"
#include "game/weapons/FreezeRay.h"
#include "game/weapons/GaussGun.h"
#include "game/weapons/Laser.h"
#include "game/weapons/LaserTemplates.h"
#include "game/weapons/MeteorShower.h"
#include "game/weapons/MeteorShowerSpawner.h"
#include "game/weapons/Railgun.h"
#include "game/weapons/RailgunProjectile.h"
#include "game/weapons/WeaponController.h"
#include "tests/support/GameHarness.h"

using namespace engine;
using namespace game;
using Core::Utilities::Poolable;
using Core::Utilities::PoolManager;
using game::FireRequest;

namespace {

// The running planet controller's statistics.
game::PlanetState& Stats() { return PlanetController::Instance->State(); }

// Pooled copies handed out and not yet returned.
int InUse(const Core::Utilities::AutoComponentTemplatePool<Poolable>* pool) {
    // The pool counts copies created and copies waiting; the difference is what is still in
    // flight.
    return pool->CountAll() - pool->CountAvailable();
}

// A laser that records where each area tick lands instead of carving.
class RecordingLaser : public Laser {
public:
    // One entry per area tick in the order they landed, so its size is also the number of ticks.
    std::vector<Vector3> ticks;

protected:
    // Replaces the damage step without calling the base, so the terrain stays whole and aim points
    // taken at the start remain on the surface. The timing and the choice of _impactPos are still
    // the laser's own.
    void TickAreaDamage() override { ticks.push_back(_impactPos); }
};

// The planet scene with the Earth, a pool manager, and the weapons placed 40 units out on +x,
// over land, aiming at the Earth's surface.
class BeamTest : public ::testing::Test {
protected:
    // The order matters: the first frames bring up the planet and its colliders, which the raycast
    // in Surface needs, and the pool manager gets a frame to start before a weapon asks it for
    // copies. Tests may change the entry's intensity of 2 and cluster of 3 before firing.
    void SetUp() override {
        game.Frames(2);
        GameObject::Create("Pools")->AddComponent<PoolManager>();
        game.Frames(1);
        Time::SetTimeScale(1.0f);
        surface = Surface({40.0f, 0.0f, 0.0f});
        entry.WeaponIntensity = 2.0f;
        entry.WeaponCluster = 3;
    }
    // The time scale is global, so a test that slows or speeds it up must not pass that on to the
    // next one.
    void TearDown() override { Time::SetTimeScale(1.0f); }

    // A held press on the terrain point seen from `from` towards the centre, aimed at the chunk
    // there.
    FireRequest Surface(const Vector3& from) {
        const std::optional<Hit> hit = Physics::Raycast(
            from, Normalized(-from), 100.0f, GameController::Bit(GameController::kPlanetBodyLayer), false);
        // A non-fatal check, because the fatal form returns without a value and cannot be used in
        // a function that returns a request. The next line then returns an empty one.
        EXPECT_TRUE(hit.has_value()) << "the Earth's terrain is under the camera";
        if (!hit) return {};
        return {hit->point, &hit->collider->GetGameObject(), true};
    }
    // A held press at point with nothing aimed.
    static FireRequest AtPoint(const Vector3& point) { return {point, {}, true}; }
    template <class T>
    T* Place(const Prefab& prefab) {
        // Placed slightly above the ray that found the surface point, so a beam runs at a small
        // angle to it.
        return Instantiate(prefab, kMuzzle)->GetComponent<T>();
    }
    // The returned component is also the key under which the pool manager finds the pool, so tests
    // keep it in the weapon and pass it to PoolOf.
    Ref<Poolable> PoolTemplate(const Prefab& prefab) {
        GameObject* object = prefab.CreateTemplate();
        return object->GetComponent<Poolable>();
    }
    // Fires every frame for n frames; returns how many calls dealt damage.
    int Hold(WeaponBase& weapon, int n, const FireRequest& at) {
        // One call and then one frame, so the first call happens in the current frame and n calls
        // cover n frames. A frame is a sixtieth of a second of real time.
        int fired = 0;
        for (int i = 0; i < n; ++i) {
            fired += weapon.Fire(at, entry) ? 1 : 0;
            game.Frames(1);
        }
        return fired;
    }

    static constexpr Vector3 kMuzzle{40.0f, 2.0f, 0.0f};
    GameHarness game{"PlanetStage"};
    FireRequest surface;
    WeaponController::WeaponList entry;
};

TEST_F(BeamTest, LaserTicksAfterAFirstTenthAndThenEveryTwentiethOfASecond) {
    GameObject* object = GameObject::Create("Laser");
    // The component is enough for timing, so the laser is built bare instead of from its prefab.
    auto* laser = object->AddComponent<RecordingLaser>();
    game.Frames(1);

    std::vector<int> tickFrames;
    for (int frame = 1; frame <= 60; ++frame) {
        if (laser->Fire(surface, entry)) tickFrames.push_back(frame);
        game.Frames(1);
    }
    ASSERT_FALSE(tickFrames.empty());
    // 0.1 s is 6 frames; the seventh is allowed because the sum of frame times may fall just
    // short.
    EXPECT_GE(tickFrames.front(), 6) << "no damage in the first 0.1 s of real time";
    EXPECT_LE(tickFrames.front(), 7);
    // 0.05 s is exactly 3 frames, and the gap is checked between each pair of ticks so that a
    // drift would show.
    for (size_t i = 1; i < tickFrames.size(); ++i) EXPECT_EQ(tickFrames[i] - tickFrames[i - 1], 3) << i;

    // A new burst continues the countdown: it ticks within 0.05 s, not 0.1 s.
    laser->StopFiring();
    // Half a second without firing, much longer than either interval, so a timer that started
    // again with the burst would be noticed.
    game.Frames(30);
    int firstTick = 0;
    // Stops at the first tick. If none comes within 6 frames, the count stays 0 and the check
    // below fails.
    for (int frame = 1; frame <= 6 && firstTick == 0; ++frame) {
        if (laser->Fire(surface, entry)) firstTick = frame;
        game.Frames(1);
    }
    EXPECT_GE(firstTick, 1);
    EXPECT_LE(firstTick, 3);
}

TEST_F(BeamTest, EachTickLandsWhereThePreviousTickAimed) {
    GameObject* object = GameObject::Create("Laser");
    auto* laser = object->AddComponent<RecordingLaser>();
    game.Frames(1);
    const FireRequest a = surface;
    // Two more points to either side of the first, so that each recorded position can be traced to
    // one aim.
    const FireRequest b = Surface({40.0f, 0.0f, 5.0f});
    const FireRequest c = Surface({40.0f, 0.0f, -5.0f});

    Hold(*laser, 7, a);  // the first tick: the burst's first aim point
    ASSERT_EQ(laser->ticks.size(), 1u);
    // Three frames hold exactly one tick, so each of these calls adds one entry. The last aim, c,
    // is recorded by the third tick but not struck within this test.
    Hold(*laser, 3, b);
    Hold(*laser, 3, c);
    ASSERT_EQ(laser->ticks.size(), 3u);
    EXPECT_EQ(laser->ticks[0], a.point);
    EXPECT_EQ(laser->ticks[1], a.point) << "the move to b lands at a and records b";
    EXPECT_EQ(laser->ticks[2], b.point);
}

TEST_F(BeamTest, NothingAimedDealsNoDamageAndPointsTheBeamAlongTheCamera) {
    auto* laser = Place<Laser>(LaserTemplates::Laser());
    game.Frames(1);
    const float mass = Stats()._planetMass;
    // The point is a real one on the surface, so the refusal comes from the missing object and not
    // from the aim. The laser still counts as firing and shows its beam.
    EXPECT_EQ(Hold(*laser, 30, AtPoint(surface.point)), 0);
    EXPECT_EQ(Stats()._planetMass, mass);
    EXPECT_TRUE(laser->_firing);
    const Vector3 end = laser->_beam->GetPosition(1);
    EXPECT_NEAR(Magnitude(end), Laser::kMissLength, 1e-2f);
}

TEST_F(BeamTest, SettingsFollowTheIntensity) {
    auto* laser = Place<Laser>(LaserTemplates::Laser());
    auto* ray = Place<FreezeRay>(LaserTemplates::FreezeRay());
    game.Frames(1);
    entry.WeaponIntensity = 5.0f;
    // One call is enough: the settings are taken from the entry when Fire is called, before any
    // tick has dealt damage.
    laser->Fire(surface, entry);
    ray->Fire(surface, entry);
    // Half the intensity per tick: 4 * 2.5 = 10.
    EXPECT_FLOAT_EQ(laser->_hpDamage, 2.5f) << "a 10-point power source dies on the fourth tick";
    EXPECT_FLOAT_EQ(laser->_damageIntensity, 5.0f);
    EXPECT_FLOAT_EQ(laser->_damageRange, 5.0f);
    // Intensity 5 widens the beam to 1.25; at the default 2, the ramp test below ends at 1.
    EXPECT_FLOAT_EQ(laser->_targetWidth, 1.25f);
    EXPECT_FLOAT_EQ(ray->_hpDamage, 2.5f);
    EXPECT_FLOAT_EQ(ray->_damageIntensity, 2.5f) << "the freeze ray is half as strong";
    EXPECT_FLOAT_EQ(ray->_damageRange, 5.0f);
}

TEST_F(BeamTest, BeamWidthRampsOnRealTimeWhateverTheSpeed) {
    auto* laser = Place<Laser>(LaserTemplates::Laser());
    game.Frames(1);
    // At a quarter of the speed, 6 frames are 0.1 s of real time but 0.025 s of game time. The
    // ramp would reach 0.125 instead of 0.5 if it followed the game clock.
    Time::SetTimeScale(0.25f);
    Hold(*laser, 6, surface);
    EXPECT_NEAR(laser->_beamWidth, 0.5f, 0.02f) << "5 per real second";
    Hold(*laser, 10, surface);
    // 16 frames would give 1.33 at that rate, so this also shows that the width stops at its
    // target.
    EXPECT_FLOAT_EQ(laser->_beamWidth, 1.0f);
    laser->StopFiring();
    EXPECT_FALSE(laser->_firing);
    game.Frames(10);
    EXPECT_NEAR(laser->_beamWidth, 0.5f, 0.02f) << "3 per real second";
    game.Frames(11);
    // 21 frames at 3 per second take off 1.05, just more than the full width, and the result is
    // held at exactly 0.
    EXPECT_EQ(laser->_beamWidth, 0.0f);
    EXPECT_EQ(laser->_beam->GetPosition(1), laser->GetTransform().Position()) << "the beam collapses";
}

TEST_F(BeamTest, LaserCarvesTheEarthAndKillsPeople) {
    auto* laser = Place<Laser>(LaserTemplates::Laser());
    game.Frames(1);
    const float mass = Stats()._planetMass;
    const int population = Stats()._popCount;
    // With the first tick after 6 or 7 frames and one every 3 from then on, 60 frames hold about
    // 18, so 15 leaves a margin.
    EXPECT_GT(Hold(*laser, 60, surface), 15);
    laser->StopFiring();
    game.Frames(2);
    EXPECT_LT(Stats()._planetMass, mass);
    EXPECT_LT(Stats()._popCount, population);
}

TEST_F(BeamTest, FreezeRayCoolsTheTerrainWithoutCarvingIt) {
    auto* ray = Place<FreezeRay>(LaserTemplates::FreezeRay());
    game.Frames(1);
    const float mass = Stats()._planetMass;
    const float temperature = Stats()._planetTemp;
    EXPECT_GT(Hold(*ray, 60, surface), 15);
    // Compared exactly, since a single carved cell would change it; the temperature is what has to
    // move.
    EXPECT_EQ(Stats()._planetMass, mass);
    EXPECT_LT(Stats()._planetTemp, temperature);
    EXPECT_TRUE(ray->_impactSource->IsPlaying());
    ray->StopFiring();
    // A full second, because the sound outlasts StopFiring and fades instead of being cut off.
    game.Frames(60);
    EXPECT_FALSE(ray->_impactSource->IsPlaying()) << "the hiss fades out once the beam is gone";
}

TEST_F(BeamTest, GaussShotTunnelsThroughThePlanetOrMissesIt) {
    auto* gun = Place<GaussGun>(LaserTemplates::GaussGun());
    game.Frames(1);
    const float mass = Stats()._planetMass;
    // The point lies 10 units further out than the gun, so the shot runs away from the planet, and
    // a shot that hits nothing returns false.
    EXPECT_FALSE(gun->Fire(AtPoint(kMuzzle + Vector3(10.0f, 0.0f, 0.0f)), entry))
        << "aimed away from the planet";
    EXPECT_EQ(Stats()._planetMass, mass);
    EXPECT_TRUE(gun->Fire(surface, entry));
    // Read without running a frame in between: the tunnel is carved inside the call itself.
    EXPECT_LT(Stats()._planetMass, mass);
    EXPECT_EQ(gun->forceFieldTick, GaussGun::kForceFieldFrames);
    game.Frames(2);
    // The count set by the shot runs down with the frames and is at 0 after two of them.
    EXPECT_EQ(gun->forceFieldTick, 0);
}

TEST_F(BeamTest, RailgunSlugsComeEveryThreeHundredthsAndBlastOnceThenReturn) {
    auto* railgun = Place<Railgun>(LaserTemplates::Railgun());
    // The slug template has to be in place before the first shot, since Fire takes its copies from
    // the pool that belongs to it.
    railgun->_railgunProjectile = PoolTemplate(LaserTemplates::RailgunSlug());
    game.Frames(1);
    const float mass = Stats()._planetMass;

    EXPECT_TRUE(railgun->Fire(surface, entry));
    EXPECT_FALSE(railgun->Fire(surface, entry)) << "inside the 0.03 s interval";
    auto* pool = PoolManager::instance()->PoolOf(railgun->_railgunProjectile);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(InUse(pool), 1);
    // 0.03 s is 1.8 frames, so a slug can leave on every second one. The first two of the 12 calls
    // are refused, and calls 3, 5, 7, 9 and 11 fire.
    EXPECT_EQ(Hold(*railgun, 12, surface), 5) << "one slug every other frame, the first at once refused";
    ASSERT_TRUE(game.RunUntil([&] { return InUse(pool) == 0; }, 60)) << "every slug hit and went back";
    EXPECT_LT(Stats()._planetMass, mass);

    // A second contact report in the same hand-out blasts (and sounds) nothing.
    Poolable* again = PoolManager::instance()->GetPoolable(railgun->_railgunProjectile);
    auto* slug = again->GetComponent<RailgunProjectile>();
    // Taken from the pool and spawned by hand, so the test can report contacts itself instead of
    // waiting for physics.
    slug->OnSpawn(surface.point, 1.0f, {});
    // Used as a counter of blasts. No frame runs until the end of the test, so nothing else resets
    // it.
    GameController::Control->soundsForFrame = 0;
    slug->ApplyDamage(GameController::kPlanetBodyLayer, surface.point);
    EXPECT_EQ(GameController::Control->soundsForFrame, 1);
    EXPECT_EQ(InUse(pool), 0);
    // The slug is already back in its pool here, so this stands for a late second contact; it must
    // neither blast again nor be returned twice.
    slug->ApplyDamage(GameController::kPlanetBodyLayer, surface.point);
    EXPECT_EQ(GameController::Control->soundsForFrame, 1) << "one blast per hand-out";
}

TEST_F(BeamTest, SlugsHitTheEarthAtTimeScaleTwentyFive) {
    auto* railgun = Place<Railgun>(LaserTemplates::Railgun());
    railgun->_railgunProjectile = PoolTemplate(LaserTemplates::RailgunSlug());
    game.Frames(1);
    Time::SetTimeScale(25.0f);
    const float mass = Stats()._planetMass;
    // 25 / 60 is about 0.42 s, far above the 0.03 s interval, so no call is refused. Slugs cover a
    // long way per step at this speed and still have to meet the terrain.
    EXPECT_EQ(Hold(*railgun, 10, surface), 10) << "a slug every frame: 0.42 s of game time a frame";
    Time::SetTimeScale(1.0f);
    game.Frames(60);
    EXPECT_LT(Stats()._planetMass, mass);
    EXPECT_EQ(InUse(PoolManager::instance()->PoolOf(railgun->_railgunProjectile)), 0);
}

TEST_F(BeamTest, MeteorVolleyOfOneAtIntensityFive) {
    auto* spawner = Place<MeteorShowerSpawner>(LaserTemplates::MeteorShowerSpawner());
    spawner->_meteorShower = PoolTemplate(LaserTemplates::Meteor());
    game.Frames(1);
    entry.WeaponCluster = 1;
    entry.WeaponIntensity = 5.0f;
    // Read from the template before firing, as the reference for the spread checked below.
    const float speed = spawner->_meteorShower->GetComponent<MeteorShower>()->_speed;
    ASSERT_TRUE(spawner->Fire(surface, entry));
    EXPECT_FALSE(spawner->Fire(surface, entry)) << "inside the 0.1 s interval";
    auto* pool = PoolManager::instance()->PoolOf(spawner->_meteorShower);
    ASSERT_EQ(InUse(pool), 1);
    std::vector<MeteorShower*> meteors;
    // The copies are children of the pool manager, waiting ones included, so the inactive ones
    // have to be filtered out to find the one in flight.
    for (MeteorShower* m : PoolManager::instance()->GetGameObject().GetComponentsInChildren<MeteorShower>())
        if (m->GetGameObject().ActiveInHierarchy()) meteors.push_back(m);
    ASSERT_EQ(meteors.size(), 1u);
    const MeteorShower& meteor = *meteors[0];
    const float scale = meteor.GetTransform().LocalScale().x;
    EXPECT_GE(scale, 0.5f);
    EXPECT_LE(scale, 1.5f);
    EXPECT_FLOAT_EQ(meteor._damageIntensity, 5.0f) << "its blast: intensity 2.5, range 15";
    // The spread is two thirds of the template's speed to each side, so from a third of it to five
    // thirds.
    EXPECT_GE(meteor._speed, speed - speed / 1.5f);
    EXPECT_LE(meteor._speed, speed + speed / 1.5f);
}

TEST_F(BeamTest, MeteorShowerCarvesAndEveryMeteorReturns) {
    auto* spawner = Place<MeteorShowerSpawner>(LaserTemplates::MeteorShowerSpawner());
    spawner->_meteorShower = PoolTemplate(LaserTemplates::Meteor());
    game.Frames(1);
    const float mass = Stats()._planetMass;
    // 12 frames are 0.2 s: one volley at once and one after 0.1 s. A third would come due just
    // after the hold.
    EXPECT_EQ(Hold(*spawner, 12, surface), 2) << "a volley every 0.1 s";
    auto* pool = PoolManager::instance()->PoolOf(spawner->_meteorShower);
    // Two volleys of 3 make 6 meteors, and none has landed or returned yet.
    EXPECT_EQ(InUse(pool), 2 * entry.WeaponCluster);
    ASSERT_TRUE(game.RunUntil([&] { return InUse(pool) == 0; }, 600));
    EXPECT_LT(Stats()._planetMass, mass);
}

TEST_F(BeamTest, AMeteorLeavingThePlayAreaReturnsToItsPool) {
    // Meteors draw their speed from the shared random source: fix it, so that what ran before
    // (another test in the same process) cannot leave this meteor caught in orbit.
    Random::Instance().SetSeed(11);
    auto* spawner = Place<MeteorShowerSpawner>(LaserTemplates::MeteorShowerSpawner());
    spawner->_meteorShower = PoolTemplate(LaserTemplates::Meteor());
    game.Frames(1);
    entry.WeaponCluster = 1;
    // Aimed 50 units beyond the gun and away from the planet, so the meteor has to come back
    // through the limit of the play area and not through a hit.
    ASSERT_TRUE(spawner->Fire(AtPoint(kMuzzle + Vector3(50.0f, 0.0f, 0.0f)), entry));
    auto* pool = PoolManager::instance()->PoolOf(spawner->_meteorShower);
    ASSERT_EQ(InUse(pool), 1);
    EXPECT_TRUE(game.RunUntil([&] { return InUse(pool) == 0; }, 600));
}

}  // namespace
