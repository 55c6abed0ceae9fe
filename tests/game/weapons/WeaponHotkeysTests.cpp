/*
 * Runs the planet scene, feeds it key presses from a script and reads the outcome in both the
 * controller's current entry and the label, so that the two stay in step.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/UIText.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponHotkeys.h"
#include "tests/support/GameHarness.h"

using namespace engine;

namespace {

TEST(WeaponHotkeysTest, NumberKeysChooseEntriesInOrderAndTheLabelNamesThem) {
    GameHarness game("Planet");
    game.Frames(3);
    WeaponController& weapons = *WeaponController::Control;
    // Key 2 chooses index 1, as keys count from one and entries from zero.
    ASSERT_GE(weapons._weapons.size(), 2u);
    UIText* label = GameObject::Find("WeaponKeysLabel")->GetComponent<UIText>();
    EXPECT_EQ(label->Text(), "1-9: choose a weapon");
    ASSERT_TRUE(game.LoadScript("key 2\nwait 1\n"));
    game.Frames(2);
    ASSERT_NE(weapons.CurrentEntry(), nullptr);
    EXPECT_EQ(weapons.CurrentEntry()->_name, weapons._weapons[1]._name);
    EXPECT_EQ(label->Text(), weapons._weapons[1]._name);
    ASSERT_TRUE(game.LoadScript("key 2\nwait 1\n"));
    game.Frames(2);
    EXPECT_EQ(weapons.CurrentEntry(), nullptr) << "the same key puts the weapon away";
}

}  // namespace
