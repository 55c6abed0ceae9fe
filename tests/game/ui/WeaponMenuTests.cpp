// The tabbed weapon menu: tab requests carried out or queued while the open tab moves, the arrow
// beside the open tab, the weapon buttons selecting through the weapon controller with the
// customise button per customisation type, and the customise report.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Time.h"
#include "game/core/MasterController.h"
#include "game/input/InputController.h"
#include "game/ui/HighlightTint.h"
#include "game/ui/UICustomisedWeapon.h"
#include "game/ui/UIWeaponMenu.h"
#include "game/weapons/WeaponBase.h"
#include "game/weapons/WeaponController.h"
#include "tests/engine/ui/UITestFixture.h"
#include "tests/game/ui/DemoPanel.h"

using namespace engine;
using namespace game;

namespace {

// Drives the weapon menu by calling its press handlers and running frames until the tab tweens
// settle. Two demo panels serve as tabs: a request either starts a tween or waits in the menu's
// queue, while the arrow is moved under the tab being opened. Weapon presses pass through the
// controller's static selection, and the menu then updates button colours and the scale of the
// customise button. Because the selection, its index, the open-window count and the time scale are
// shared, set-up resets them before anything is created. A last test counts reports from the
// customise event without a scene.
class WeaponMenuTest : public UITestFixture {
protected:
    void SetUp() override {
        UITestFixture::SetUp();
        Time::SetTimeScale(1.0f);
        InputController::_openUIs = 0;
        WeaponController::_selectedWeapon.Reset();
        // An index of -1 goes with no selected weapon; deselecting must bring it back to this.
        WeaponController::_weaponIndex = -1;
        master = GameObject::Create("Master")->AddComponent<MasterController>();
        menu = GameObject::Create("WeaponMenu")->AddComponent<UIWeaponMenu>();
        beams = std::make_unique<DemoPanel>(root);
        rocks = std::make_unique<DemoPanel>(root);
        arrow = Element("Arrow", {-300.0f, 200.0f}, {40.0f, 40.0f});
        menu->_arrow = arrow;
        customise = Element("CustomiseButton", {0.0f, -400.0f}, {120.0f, 120.0f});
        // The customise button is hidden by a scale of zero, not by deactivation, so the tests
        // read its x scale: 0 is hidden and 1 is shown.
        customise->GetTransform().SetLocalScale(Vector3(0.0f));
        menu->_weaponCustomisation = customise;
        Frame();
    }
    // The selection is static and outlives the scene, so the reference to this test's weapon is
    // dropped here.
    void TearDown() override { WeaponController::_selectedWeapon.Reset(); }

    // Frames until pred holds; false after `limit`.
    bool FramesUntil(const std::function<bool()>& pred, int limit = 600) {
        // The condition is tested before each frame, so one that already holds costs no frames,
        // and once more after the loop, so one met on the last frame still counts.
        for (int i = 0; i < limit && !pred(); ++i) Frame();
        return pred();
    }
    // Being idle is true at both ends of the movement; the direction flag tells a closed tab from
    // an open one.
    static bool Closed(const DemoPanel& tab) { return tab.window->CheckIdle() && !tab.window->_scaleIn; }
    static bool Open(const DemoPanel& tab) { return tab.window->CheckIdle() && tab.window->_scaleIn; }

    MasterController* master = nullptr;
    UIWeaponMenu* menu = nullptr;
    std::unique_ptr<DemoPanel> beams;
    std::unique_ptr<DemoPanel> rocks;
    RectTransform* arrow = nullptr;
    RectTransform* customise = nullptr;
};

TEST_F(WeaponMenuTest, ASecondTabPressedWhileTheFirstOpensWaitsForIt) {
    menu->ShowWeaponMenu(beams->window);
    EXPECT_EQ(arrow->GetTransform().Parent(), &beams->panel->GetTransform());
    EXPECT_TRUE(arrow->GetGameObject().ActiveSelf());
    // The arrow was placed at (-300, 200). Under the tab its y becomes 0 and its x stays -300.
    EXPECT_EQ(arrow->AnchoredPosition(), Vector2(-300.0f, 0.0f)) << "keeps its x, takes the tab's height";
    // Two frames leave the first tab still growing, which is what makes the next request wait.
    Frames(2);
    menu->ShowWeaponMenu(rocks->window);
    EXPECT_EQ(menu->_nextTween.Get(), rocks->window);
    EXPECT_FALSE(rocks->window->_scaleIn) << "queued, not started";

    // Beams finishes opening, then closes while rocks opens.
    ASSERT_TRUE(FramesUntil([&] { return rocks->window->_scaleIn; }));
    // The queued request closes the old tab and opens the new one in the same go, so both move
    // from here on.
    EXPECT_FALSE(beams->window->_scaleIn);
    EXPECT_EQ(menu->_nextTween.Get(), nullptr) << "the queue is cleared when carried out";
    EXPECT_EQ(menu->_currentTween.Get(), rocks->window);
    EXPECT_EQ(arrow->GetTransform().Parent(), &rocks->panel->GetTransform());
    ASSERT_TRUE(FramesUntil([&] { return Open(*rocks) && Closed(*beams); }));
    EXPECT_EQ(beams->button->GetColor(), master->_defaultColour);
    EXPECT_EQ(rocks->button->GetColor(), master->_selectedColour);
    // Closing one tab took one off the count and opening the other added one, so a switch of tabs
    // leaves it at 1.
    EXPECT_EQ(InputController::_openUIs, 1);
}

TEST_F(WeaponMenuTest, PressingTheOpenTabClosesItAndHidesTheArrow) {
    menu->ShowWeaponMenu(beams->window);
    ASSERT_TRUE(FramesUntil([&] { return Open(*beams); }));
    menu->ShowWeaponMenu(beams->window);
    // The arrow goes at the request, while the tab is still closing.
    EXPECT_FALSE(arrow->GetGameObject().ActiveSelf());
    ASSERT_TRUE(FramesUntil([&] { return Closed(*beams); }));
    // Runs on past the close, so a request wrongly left in the queue would have time to open the
    // tab again.
    Frames(30);
    EXPECT_TRUE(Closed(*beams)) << "stays shut";
    EXPECT_EQ(InputController::_openUIs, 0);

    menu->ShowWeaponMenu(beams->window);
    EXPECT_TRUE(arrow->GetGameObject().ActiveSelf());
    ASSERT_TRUE(FramesUntil([&] { return Open(*beams); })) << "a third press opens it again";
}

TEST_F(WeaponMenuTest, WeaponButtonsSelectThroughTheControllerAndShowTheCustomiseButton) {
    using Type = WeaponBase::WeaponCustomisationType;
    WeaponController* controller = GameObject::Create("Weapons")->AddComponent<WeaponController>();
    // Disabled comes last, so the customise button is showing from the previous weapon and must be
    // hidden by this selection.
    const Type types[] = {Type::Beam, Type::Projectile, Type::Cluster, Type::NPC, Type::Disabled};
    std::vector<WeaponBase*> weapons;
    std::vector<UIImage*> buttons;
    for (const Type type : types) {
        weapons.push_back(GameObject::Create("Weapon")->AddComponent<WeaponBase>());
        weapons.back()->_weaponCustomisationType = type;
        // The entries are added in the same order as the local list, which is why the controller's
        // index must equal i below.
        controller->_weapons.push_back({});
        controller->_weapons.back()._weaponObject = weapons.back();
        buttons.push_back(Sprite("Weapon_Button", {0.0f, 0.0f}, {120.0f, 120.0f}));
        // The icon is a child of the button, where the highlight lookup finds it to give it its
        // own colour.
        Sprite("Icon", {0.0f, 0.0f}, {60.0f, 60.0f}, buttons.back()->GetComponent<RectTransform>());
    }
    Frame();

    for (size_t i = 0; i < weapons.size(); ++i) {
        // Each pass presses a new button while the previous weapon is still selected, so the menu
        // has to unlight the old button as it lights the new one.
        menu->WeaponButtonPressed(weapons[i], buttons[i]);
        EXPECT_EQ(WeaponController::_selectedWeapon.Get(), weapons[i]);
        EXPECT_EQ(WeaponController::_weaponIndex, static_cast<int>(i));
        EXPECT_EQ(customise->GetTransform().LocalScale().x, types[i] == Type::Disabled ? 0.0f : 1.0f)
            << static_cast<int>(types[i]);
        EXPECT_EQ(buttons[i]->GetColor(), master->_selectedColour);
        EXPECT_EQ(HighlightTint::IconOf(buttons[i])->GetColor(), master->_selectedIconColour);
        if (i > 0) {
            EXPECT_EQ(buttons[i - 1]->GetColor(), master->_defaultColour) << "one lit at a time";
        }
    }

    // The loop ended on the last weapon, so the first press selects this one and the second finds
    // it selected and clears it.
    menu->WeaponButtonPressed(weapons[1], buttons[1]);
    ASSERT_EQ(WeaponController::_selectedWeapon.Get(), weapons[1]);
    menu->WeaponButtonPressed(weapons[1], buttons[1]);
    EXPECT_EQ(WeaponController::_selectedWeapon.Get(), nullptr) << "the selected weapon again deselects it";
    EXPECT_EQ(WeaponController::_weaponIndex, -1);
    EXPECT_EQ(buttons[1]->GetColor(), master->_defaultColour);
    EXPECT_EQ(menu->_currentWeaponImage.Get(), nullptr);
    EXPECT_EQ(customise->GetTransform().LocalScale().x, 0.0f);

    // A weapon chosen outside the menu (a key, a script): its button's press deselects it and
    // lights nothing.
    controller->SetSelectedWeapon(weapons[2]);
    menu->WeaponButtonPressed(weapons[2], buttons[2]);
    EXPECT_EQ(WeaponController::_selectedWeapon.Get(), nullptr);
    EXPECT_EQ(buttons[2]->GetColor(), master->_defaultColour);
    EXPECT_EQ(customise->GetTransform().LocalScale().x, 0.0f);
    // And the lit button pressed after another weapon was chosen outside the menu takes it back.
    menu->WeaponButtonPressed(weapons[0], buttons[0]);
    // Button 0 stays the menu's lit button while the controller holds weapon 3. The press must
    // compare weapons, otherwise it would be taken as a second press and deselect.
    controller->SetSelectedWeapon(weapons[3]);
    menu->WeaponButtonPressed(weapons[0], buttons[0]);
    EXPECT_EQ(WeaponController::_selectedWeapon.Get(), weapons[0]);
    EXPECT_EQ(buttons[0]->GetColor(), master->_selectedColour);
    EXPECT_EQ(customise->GetTransform().LocalScale().x, 1.0f);
}

TEST(CustomisedWeaponTest, EachPressIsReported) {
    int reports = 0;
    // The event is static, and the address of the counter serves as the key for removing this
    // listener again.
    UICustomisedWeapon::onWeaponCustomised.Subscribe(&reports, [&] { ++reports; });
    UICustomisedWeapon button;
    button.OnButtonPress();
    button.OnButtonPress();
    // The listener writes to a local variable, so it must be gone before the test returns.
    UICustomisedWeapon::onWeaponCustomised.Unsubscribe(&reports);
    EXPECT_EQ(reports, 2);
}

}  // namespace
