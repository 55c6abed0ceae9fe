// The weapon controller's fire road on the planet scene: selection and its toggle, a stale or
// out-of-range selection read as none, the fire delay, the spawn-point check, the pause limit of
// 10, the fired-weapon count for clusters 0 and 12, held weapons counting only their hits, and a
// held weapon taking the whole request and stopping after a tap's.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "game/weapons/WeaponBase.h"
#include "game/weapons/WeaponController.h"
#include "tests/support/GameHarness.h"

using namespace engine;
using namespace game;

namespace {

// A held weapon whose Fire result the test chooses.
class HeldWeapon : public WeaponBase {
public:
    // The controller adds a held shot to the fired count only when Fire returns true, so a test
    // sets this to false to play a miss.
    bool hit = true;
    int fires = 0;
    game::FireRequest last;
    // Counts and stores the request before returning, so misses show up in fires as well. It
    // raises _firing as a burst would, and only StopFiring lowers it, which lets the tests see
    // whether the controller ended the burst.
    bool Fire(const game::FireRequest& request, WeaponList&) override {
        ++fires;
        last = request;
        _firing = true;
        return hit;
    }
    void StopFiring() override { _firing = false; }
};

// A spawned weapon that counts its copies.
class SpawnedWeapon : public WeaponBase {
public:
    // Static because the tests hold no pointer to the copies a shot makes. It outlives each test,
    // so SetUp puts it back to zero.
    static inline int spawned = 0;
    void OnSpawn(const Vector3& hitPos, WeaponList& settings) override {
        WeaponBase::OnSpawn(hitPos, settings);
        ++spawned;
    }
};

// One prefab serves the whole test program, built at the first call.
const Prefab& SpawnedPrefab() {
    static const Prefab prefab("SpawnedWeapon", [](GameObject& root) { root.AddComponent<SpawnedWeapon>(); });
    return prefab;
}

constexpr Vector3 kSpawn{0.0f, 0.0f, 80.0f};
constexpr Vector3 kAim{0.0f, 0.0f, 15.0f};
// A tap's release, and a frame of a press that goes on.
const game::FireRequest kTap{kAim, {}, false};
const game::FireRequest kHold{kAim, {}, true};

// Builds a controller by hand in a running planet stage, with three entries whose weapons and
// clusters are chosen so that wrong lookups and wrong counts show. The pointers own nothing, and
// SetUp fills them again for each test.
class WeaponControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Frames(2);
        Time::SetTimeScale(1.0f);
        SpawnedWeapon::spawned = 0;
        // The fired count and the index are static members of the controller, so values left by an
        // earlier test would otherwise carry over into this one.
        WeaponController::_weaponsFired = 0;
        WeaponController::_weaponIndex = -1;

        GameObject* spawn = GameObject::Create("Spawn");
        spawn->GetTransform().SetPosition(kSpawn);
        GameObject* host = GameObject::Create("Weapons");
        controller = host->AddComponent<WeaponController>();
        controller->_weaponSpawn = spawn;
        controller->_weaponColours = {Color::Red(), Color::Green()};

        held = GameObject::Create("Held")->AddComponent<HeldWeapon>();
        held->_holdToFire = true;
        // Making the template does not count as a spawn: the tests still read zero until the first
        // shot goes out.
        GameObject* templateObject = SpawnedPrefab().CreateTemplate();
        spawned = templateObject->GetComponent<SpawnedWeapon>();

        // Entry 0 is the held weapon. Its cluster of 3 shows that a hit counts one and not the
        // cluster. Entries 1 and 2 share one template, so they differ only by index and cluster.
        controller->_weapons.resize(3);
        controller->_weapons[0]._weaponObject = held;
        controller->_weapons[0].WeaponCluster = 3;
        controller->_weapons[1]._weaponObject = spawned;
        controller->_weapons[1].WeaponCluster = 0;
        controller->_weapons[2]._weaponObject = spawned;
        controller->_weapons[2].WeaponCluster = 12;
        game.Frames(1);
    }
    // Some tests leave the global time scale at 0, which would slow or stop the next test's
    // frames.
    void TearDown() override { Time::SetTimeScale(1.0f); }

    WeaponController::WeaponList& Entry(int i) { return controller->_weapons[static_cast<size_t>(i)]; }

    GameHarness game{"PlanetStage"};
    WeaponController* controller = nullptr;
    HeldWeapon* held = nullptr;
    SpawnedWeapon* spawned = nullptr;
};

// The template sits in entries 1 and 2, and the lookup ends on 2. Choosing the same weapon again
// clears both the weapon and the index, after which a shot request spawns and counts nothing.
TEST_F(WeaponControllerTest, SelectingTwiceDeselectsAndTheLastEntryHoldingTheWeaponWins) {
    controller->SetSelectedWeapon(spawned);
    EXPECT_EQ(WeaponController::_selectedWeapon.Get(), spawned);
    EXPECT_EQ(WeaponController::_weaponIndex, 2);

    controller->SetSelectedWeapon(spawned);
    EXPECT_EQ(WeaponController::_selectedWeapon.Get(), nullptr);
    EXPECT_EQ(WeaponController::_weaponIndex, -1);
    controller->SpawnWeapon(kTap);
    EXPECT_EQ(SpawnedWeapon::spawned, 0);
    EXPECT_EQ(WeaponController::_weaponsFired, 0);
}

// Each stored value is pulled to its nearest limit when the entry is chosen: 9 becomes 5, 0
// becomes 1, 400 becomes 100. Colour index 5 becomes 1, as SetUp gives only two colours, and the
// entry's colour is then read from that index.
TEST_F(WeaponControllerTest, SelectionClampsTheStoredSettings) {
    Entry(2).WeaponIntensity = 9.0f;
    Entry(2).WeaponSpeed = 0.0f;
    Entry(2).WeaponCluster = 400;
    Entry(2).WeaponColourIndex = 5;
    controller->SetSelectedWeapon(spawned);
    EXPECT_EQ(Entry(2).WeaponIntensity, 5.0f);
    EXPECT_EQ(Entry(2).WeaponSpeed, 1.0f);
    EXPECT_EQ(Entry(2).WeaponCluster, 100);
    EXPECT_EQ(Entry(2).WeaponColourIndex, 1);
    EXPECT_EQ(Entry(2).WeaponColour, Color::Green());

    Entry(2).WeaponCluster = -1;
    controller->ChangeWeaponCluster(5);
    EXPECT_EQ(Entry(2).WeaponCluster, -1) << "an entry without a count keeps it";
}

TEST_F(WeaponControllerTest, ASelectionMadeBehindTheControllersBackIsNoSelection) {
    // The screen writing the weapon without the index, or an index from another scene's list.
    for (const int index : {-1, 0, 7}) {
        // Writes the statics directly, past SetSelectedWeapon. Index -1 names no entry, 0 names
        // the entry of the held weapon, which does not match the selected one, and 7 lies past the
        // three entries. A shot needs weapon and index to agree.
        WeaponController::_selectedWeapon = spawned;
        WeaponController::_weaponIndex = index;
        controller->SpawnWeapon(kTap);
        EXPECT_EQ(SpawnedWeapon::spawned, 0) << index;
        EXPECT_EQ(held->fires, 0) << index;
    }
    EXPECT_EQ(WeaponController::_weaponsFired, 0);
}

TEST_F(WeaponControllerTest, SingleShotsWaitAQuarterSecondOfRealTime) {
    controller->SetSelectedWeapon(spawned);
    controller->SpawnWeapon(kTap);
    game.Frames(6);  // 0.1 s
    controller->SpawnWeapon(kTap);
    EXPECT_EQ(SpawnedWeapon::spawned, 1);
    EXPECT_EQ(WeaponController::_weaponsFired, 12) << "the refused request counts nothing";

    // Together with the first six, 16 frames make about 0.267 s, just over the 0.25 s delay.
    game.Frames(10);
    controller->SpawnWeapon(kTap);
    EXPECT_EQ(SpawnedWeapon::spawned, 2);
}

TEST_F(WeaponControllerTest, AnOccupiedSpawnPointRefusesTheShot) {
    GameObject* blocker = GameObject::Create("Blocker");
    // The sphere's surface ends 0.3 from the spawn point, so the check has to cover a space around
    // the point, not just the point itself.
    blocker->GetTransform().SetPosition(kSpawn + Vector3(0.5f, 0.0f, 0.0f));
    blocker->AddComponent<SphereCollider>()->SetRadius(0.2f);
    game.Frames(1);
    controller->SetSelectedWeapon(spawned);
    controller->SpawnWeapon(kTap);
    EXPECT_EQ(SpawnedWeapon::spawned, 0);
    EXPECT_EQ(WeaponController::_weaponsFired, 0);
}

TEST_F(WeaponControllerTest, ClusterZeroCountsOneAndClusterTwelveCountsTwelve) {
    controller->SetSelectedWeapon(controller->_weapons[1]._weaponObject.Get());
    // Selecting by weapon lands on index 2. Moving the index to 1 keeps the selection valid
    // because that entry holds the same weapon.
    controller->_weaponIndex = 1;  // both entries hold the template; take the first one
    controller->SpawnWeapon(kTap);
    EXPECT_EQ(WeaponController::_weaponsFired, 1);
    // 20 frames are about 0.33 s, enough to clear the fire delay.
    game.Frames(20);
    controller->_weaponIndex = 2;
    controller->SpawnWeapon(kTap);
    EXPECT_EQ(WeaponController::_weaponsFired, 13);
    // Two spawns against a count of 1 + 12 = 13: a cluster adds to the count but comes out as a
    // single spawned copy.
    EXPECT_EQ(SpawnedWeapon::spawned, 2);
}

TEST_F(WeaponControllerTest, PausedGameReleasesTenShotsAndNormalSpeedResetsTheCount) {
    controller->SetSelectedWeapon(spawned);
    // Not quite zero, yet the controller already treats this speed as paused.
    Time::SetTimeScale(0.05f);
    for (int i = 0; i < 11; ++i) {
        controller->SpawnWeapon(kTap);
        // 16 frames give 16/60 x 0.05 = 0.0133 s of game time against a delay of 0.0125 s, so the
        // pause limit, not the delay, refuses the eleventh shot.
        game.Frames(16);  // past the fire delay of 0.25 x 0.05 s of game time
    }
    EXPECT_EQ(SpawnedWeapon::spawned, 10);
    EXPECT_EQ(Entry(2).PausedWeapons, 10);

    Time::SetTimeScale(1.0f);
    controller->SpawnWeapon(kTap);
    EXPECT_EQ(SpawnedWeapon::spawned, 11);
    EXPECT_EQ(Entry(2).PausedWeapons, 0);
}

TEST_F(WeaponControllerTest, HeldWeaponsFireEveryRequestAndCountOnlyTheirHits) {
    controller->SetSelectedWeapon(held);
    EXPECT_TRUE(controller->SelectedHoldsToFire());
    held->hit = false;
    // No frame runs between these requests, so both come at the same moment.
    controller->SpawnWeapon(kHold);
    controller->SpawnWeapon(kHold);
    EXPECT_EQ(held->fires, 2) << "no fire delay for held weapons";
    EXPECT_EQ(WeaponController::_weaponsFired, 0);
    held->hit = true;
    controller->SpawnWeapon(kHold);
    EXPECT_EQ(WeaponController::_weaponsFired, 1);

    // Paused: ten releases, then refused.
    Time::SetTimeScale(0.0f);
    // Three requests fired before the pause. Of these twelve, ten go through and two are refused,
    // which makes 13.
    for (int i = 0; i < 12; ++i) controller->SpawnWeapon(kHold);
    EXPECT_EQ(held->fires, 13);
}

TEST_F(WeaponControllerTest, PuttingAHeldWeaponAwayWhileItFiresStopsIt) {
    // Another weapon chosen, or the same one put away, while a finger still holds the beam on.
    for (WeaponBase* next : {static_cast<WeaponBase*>(spawned), static_cast<WeaponBase*>(held)}) {
        controller->SetSelectedWeapon(held);
        controller->SpawnWeapon(kHold);
        ASSERT_TRUE(held->_firing);
        controller->SetSelectedWeapon(next);
        EXPECT_FALSE(held->_firing);
        // Starts the next pass from no selection; a held weapon still selected would be put away,
        // not chosen, by the pass's first call.
        WeaponController::_selectedWeapon.Reset();
    }
}

TEST_F(WeaponControllerTest, AHeldWeaponGetsTheWholeRequestAndStopsAfterATap) {
    GameObject* aimed = GameObject::Create("Aimed");
    controller->SetSelectedWeapon(held);
    // The three coordinates differ, so a swapped or dropped one would show. The last field says
    // that the press goes on.
    controller->SpawnWeapon({{1.0f, 2.0f, 3.0f}, aimed, true});
    EXPECT_EQ(held->last.point, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(held->last.target.Get(), aimed);
    EXPECT_TRUE(held->_firing) << "the press goes on";

    controller->SpawnWeapon(kTap);
    EXPECT_EQ(held->fires, 2) << "the tap fires first";
    EXPECT_EQ(WeaponController::_weaponsFired, 2);
    EXPECT_FALSE(held->_firing) << "then the burst ends, as when the finger lifts";
}

}  // namespace
