// The weapon controller with the planet screen: the screen telling the input that a panel is open,
// the flash for each counted shot, and the customisation controls showing the current entry's
// settings.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/core/MasterController.h"
#include "game/input/ScreenPanelTarget.h"
#include "game/ui/UI.h"
#include "game/weapons/WeaponBase.h"
#include "game/weapons/WeaponController.h"
#include "tests/support/GameHarness.h"

using namespace engine;
using namespace game;

namespace {

// Fires one weapon entry through the real controller inside a game harness and reads the results
// from a spawn counter, the flash image and the text labels. The fixture gives the controller a
// single entry whose weapon counts its spawns, and hooks a screen with a flash to it. Selecting a
// weapon fills the customisation labels, the change calls update both entry and label, and a shot
// lights the flash. The shot counter, weapon index and panel index are static, so they are reset
// around each test.
class CountedWeapon : public WeaponBase {
public:
    // Static because the controller fires through a template: the count must not depend on which
    // instance received the spawn.
    static inline int spawned = 0;
    void OnSpawn(const Vector3& hitPos, WeaponList& settings) override {
        WeaponBase::OnSpawn(hitPos, settings);
        ++spawned;
    }
};

const Prefab& CountedPrefab() {
    // Built once, on first use, and kept for the rest of the run.
    static const Prefab prefab("CountedWeapon", [](GameObject& root) { root.AddComponent<CountedWeapon>(); });
    return prefab;
}

const game::FireRequest kTap{{0.0f, 0.0f, 15.0f}, {}, false};

class PlanetScreenWeaponTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These frames run before the statics are set, so nothing the stage does while starting
        // can overwrite the values below.
        game.Frames(2);
        Time::SetTimeScale(1.0f);
        CountedWeapon::spawned = 0;
        WeaponController::_weaponsFired = 0;
        // -1 lies outside the one-entry list, so no test starts with an entry already current.
        WeaponController::_weaponIndex = -1;

        GameObject* spawn = GameObject::Create("Spawn");
        spawn->GetTransform().SetPosition({0.0f, 0.0f, 80.0f});
        controller = GameObject::Create("Weapons")->AddComponent<WeaponController>();
        controller->_weaponSpawn = spawn;
        controller->_weaponColours = {Color::Red(), Color::Green(), Color::Blue()};
        // The same pointer is stored in the entry and later passed to SetSelectedWeapon, which is
        // how the controller can match the weapon to its entry.
        weapon = CountedPrefab().CreateTemplate()->GetComponent<CountedWeapon>();
        controller->_weapons.resize(1);
        controller->_weapons[0]._weaponObject = weapon;
        // A cluster of 4 makes one trigger differ from one counted shot, so the two numbers cannot
        // be mixed up in the test.
        controller->_weapons[0].WeaponCluster = 4;

        screen = GameObject::Create("Screen")->AddComponent<UI>();
        flash = GameObject::Create("Flash")->AddComponent<UIImage>();
        // Starts fully transparent, so a nonzero alpha can only come from a shot.
        flash->SetColor(Color::Clear());
        screen->_usedFlash = flash;
        game.Frames(1);
    }
    void TearDown() override {
        // A panel index left above 0 would block firing in whatever test runs next.
        UI::_panelIndex = 0;
        Time::SetTimeScale(1.0f);
    }

    UIText* Label(const char* name) { return GameObject::Create(name)->AddComponent<UIText>(); }

    GameHarness game{"PlanetStage"};
    WeaponController* controller = nullptr;
    CountedWeapon* weapon = nullptr;
    UI* screen = nullptr;
    UIImage* flash = nullptr;
};

// An open panel blocks fire through the static index alone. One shot spawns the weapon once but
// counts 4 towards the fired total, the entry's cluster size, and lights the flash.
TEST_F(PlanetScreenWeaponTest, TheScreenBlocksFireWhileAPanelIsOpenAndFlashesForEachCountedShot) {
    ASSERT_EQ(UI::Instance, screen);
    ASSERT_EQ(ScreenPanelTarget::Instance.Get(), screen);
    for (const int panel : {1, 3}) {
        // Set directly, without opening a window: the answer depends on the index being above 0.
        UI::_panelIndex = panel;
        EXPECT_TRUE(ScreenPanelTarget::BlocksFire()) << panel;
    }
    UI::_panelIndex = 0;
    EXPECT_FALSE(ScreenPanelTarget::BlocksFire());

    controller->SetSelectedWeapon(weapon);
    // Selecting a weapon is not a shot and must leave the flash dark.
    EXPECT_EQ(flash->GetColor().a, 0.0f);
    controller->SpawnWeapon(kTap);
    EXPECT_EQ(CountedWeapon::spawned, 1);
    EXPECT_EQ(WeaponController::_weaponsFired, 4);
    // No frame has run since the shot, so the flash still has its full colour and has not begun to
    // fade.
    EXPECT_EQ(flash->GetColor(), screen->_usedFlashColour);
}

TEST_F(PlanetScreenWeaponTest, TheControlsShowTheCurrentEntry) {
    // The colours compared below come from this object, so the test stops here rather than
    // dereference null.
    ASSERT_NE(MasterController::Control, nullptr);
    const MasterController& master = *MasterController::Control;
    for (int i = 0; i < 3; ++i)
        controller->_UIcolours.emplace_back(GameObject::Create("Swatch")->AddComponent<UIImage>());
    controller->_UIintensityText = {Label("IntensityA"), Label("IntensityB")};
    UIText* cluster = Label("Cluster");
    UIText* speed = Label("Speed");
    controller->_UIclusterText = cluster;
    controller->_UIspeedText = speed;
    // Set before the selection, because selecting is what copies the entry's values into the
    // labels and swatches.
    controller->_weapons[0].WeaponColourIndex = 2;
    controller->_weapons[0].WeaponIntensity = 1.5f;
    controller->_weapons[0].WeaponSpeed = 3.0f;

    controller->SetSelectedWeapon(weapon);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(controller->_UIcolours[i]->GetColor(),
                  i == 2 ? master._selectedColour : master._defaultColour);
    for (const auto& label : controller->_UIintensityText) EXPECT_EQ(label->Text(), "1.5");
    EXPECT_EQ(cluster->Text(), "4");
    EXPECT_EQ(speed->Text(), "3");

    controller->ChangeWeaponColour(0);
    EXPECT_EQ(controller->_UIcolours[0]->GetColor(), master._selectedColour);
    EXPECT_EQ(controller->_UIcolours[2]->GetColor(), master._defaultColour);
    // Seven steps of 0.1 take 1.5 to 2.2. Floats do not add up exactly, so the label also has to
    // round the error away.
    for (int i = 0; i < 7; ++i) controller->ChangeWeaponIntensity(0.1f);
    EXPECT_EQ(controller->_UIintensityText[1]->Text(), "2.2");
    // 2.2 + 10 is over the limit, so the intensity stops at 5. In the same way the cluster below
    // goes from 4 + 200 to 100.
    controller->ChangeWeaponIntensity(10.0f);
    EXPECT_EQ(controller->_UIintensityText[0]->Text(), "5");
    controller->ChangeWeaponCluster(200);
    EXPECT_EQ(cluster->Text(), "100");
    controller->ChangeWeaponSpeed(-0.5f);
    EXPECT_EQ(speed->Text(), "2.5");

    // An entry without a count leaves its label alone.
    controller->_weapons[0].WeaponCluster = -1;
    // A count of -1 marks an entry that has none. The label keeps the earlier "100" instead of
    // showing 0 or -1.
    controller->ChangeWeaponCluster(1);
    EXPECT_EQ(cluster->Text(), "100");
}

// Trailing zeros and a bare point are dropped, so 2.0 reads "2", while 0.75 keeps both decimals.
// Tiny errors vanish: 1.5000001 reads "1.5" and -0.001 reads "0", without a minus sign.
TEST(WeaponSettingFormatTest, PlainDecimalsWithoutNoise) {
    const struct {
        float value;
        const char* text;
    } cases[] = {{1.5f, "1.5"}, {2.0f, "2"},         {0.5f, "0.5"}, {0.75f, "0.75"},
                 {10.0f, "10"}, {1.5000001f, "1.5"}, {0.0f, "0"},   {-0.001f, "0"}};
    for (const auto& c : cases) EXPECT_EQ(WeaponController::FormatSetting(c.value), c.text) << c.value;
}

}  // namespace
