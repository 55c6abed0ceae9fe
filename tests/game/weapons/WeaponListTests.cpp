// The planet scene's weapon list installed into a running planet scene and driven through the
// weapon script commands: every weapon of the list, fired at the Earth in the middle of the
// screen, damages it: the freeze ray cools the terrain, every other weapon lowers the planet's
// mass, and the blasts of the spawned weapons also kill people; the report counts what was fired.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputState.h"
#include "engine/render/Camera.h"
#include "game/content/WeaponList.h"
#include "game/planet/PlanetController.h"
#include "game/weapons/WeaponBase.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponReport.h"
#include "game/weapons/WeaponScriptCommands.h"
#include "tests/support/GameHarness.h"

using namespace engine;

namespace {

// The running planet controller's statistics.
game::PlanetState& Stats() { return PlanetController::Current()->State(); }

class WeaponListTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        game.Frames(2);
        Time::SetTimeScale(1.0f);
        GameObject* host = GameObject::Find("PlanetController");
        ASSERT_NE(host, nullptr);
        ASSERT_NE(Camera::Main(), nullptr);
        controller = WeaponList::AddToScene(*host->GetScene(), *host, Camera::Main()->GetTransform());
        RegisterWeaponScriptCommands(script);
        game.Frames(2);
    }

    // Runs text, one script frame per game frame, then frames more frames.
    void Run(const std::string& text, int frames) {
        std::string error;
        ASSERT_TRUE(script.Load(text, error)) << error;
        for (int i = 0; i < frames; ++i) {
            script.Feed(state, {1280.0f, 720.0f});
            game.Frames(1);
        }
        EXPECT_EQ(script.Failures(), 0);
    }

    GameHarness game{"PlanetStage"};
    InputScript script;
    InputState state;
    WeaponController* controller = nullptr;
};

TEST_P(WeaponListTest, TheWeaponDamagesTheEarth) {
    const std::string name = GetParam();
    const int index = controller->IndexOf(name);
    ASSERT_GE(index, 0) << name << " is in the list";
    const WeaponBase* weapon = controller->_weapons[static_cast<size_t>(index)]._weaponObject.Get();
    ASSERT_NE(weapon, nullptr);
    const float mass = Stats()._planetMass;
    const float temperature = Stats()._planetTemp;
    const int people = Stats()._popCount;
    const int fired = WeaponReport::Current().weaponsFired;

    const std::string shot = weapon->_holdToFire ? "hold 0.5 0.5 90\nwait 90\n" : "fire 0.5 0.5\nwait 1\n";
    Run("weapon " + name + "\n" + shot, 900);
    if (name == "FreezeRay") {
        EXPECT_LT(Stats()._planetTemp, temperature);
    } else {
        EXPECT_LT(Stats()._planetMass, mass) << name;
    }
    if (!weapon->_holdToFire && !weapon->_gauss) {
        EXPECT_LT(Stats()._popCount, people) << name;
    }
    EXPECT_GT(WeaponReport::Current().weaponsFired, fired) << name;
}

INSTANTIATE_TEST_SUITE_P(EveryWeapon, WeaponListTest,
                         ::testing::Values("Laser", "FreezeRay", "GaussGun", "Railgun", "MeteorShower",
                                           "Missiles", "Antimatter", "LaserBlast", "Drill"));

TEST(WeaponListPaletteTest, EveryEntryStartsWithAPaletteColour) {
    GameHarness game{"PlanetStage"};
    game.Frames(2);
    GameObject* host = GameObject::Find("PlanetController");
    ASSERT_NE(host, nullptr);
    WeaponController* controller =
        WeaponList::AddToScene(*host->GetScene(), *host, Camera::Main()->GetTransform());
    ASSERT_FALSE(controller->_weapons.empty());
    for (const WeaponController::WeaponList& entry : controller->_weapons) {
        ASSERT_TRUE(entry._weaponObject) << entry._name;
        EXPECT_EQ(entry.WeaponColour, WeaponList::Palette()[static_cast<size_t>(entry.WeaponColourIndex)])
            << entry._name;
    }
}

}  // namespace
