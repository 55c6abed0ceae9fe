// The planet screen's components on a small screen built in code: the layout changes on real time,
// the population counters, the panels with the slow-motion indicator, the selections, the
// customisation window per weapon type, the creator button and the sound and graphics buttons.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIText.h"
#include "game/core/GameController.h"
#include "game/core/Graphics.h"
#include "game/core/MasterController.h"
#include "game/input/InputController.h"
#include "game/planet/PlanetController.h"
#include "game/ui/HighlightTint.h"
#include "game/ui/UI.h"
#include "game/ui/UIPanelAnimator.h"
#include "game/ui/UIPlanet.h"
#include "game/weapons/WeaponBase.h"
#include "game/weapons/WeaponController.h"
#include "tests/engine/ui/UITestFixture.h"
#include "tests/game/ui/DemoPanel.h"

using namespace engine;
using namespace game;

namespace {

using Layout = UIPlanet::UILayout;

// Drives the planet screen by calling its button handlers directly and reading back colours,
// alphas, texts and active flags after simulated frames. The fixture puts the layout component,
// the panel component and the panel animator on one screen object, next to a master and a game
// controller whose colours and game type they use. A press usually starts a change that later
// frames finish, so the checks come partway and after the end. The game speed, the open-panel
// count and the selected weapon are static and outlive a test, which is why SetUp resets them
// before building anything. The population formatting is tested without the fixture.
class PlanetScreenTest : public UITestFixture {
protected:
    void SetUp() override {
        UITestFixture::SetUp();
        Time::SetTimeScale(1.0f);
        // Static counters and references keep their value from one test to the next, so they are
        // cleared before the components exist.
        InputController::_openUIs = 0;
        WeaponController::_selectedWeapon.Reset();
        master = GameObject::Create("Master")->AddComponent<MasterController>();
        game = GameObject::Create("Game")->AddComponent<GameController>();
        game->_gameType = GameController::GameType::Planet;

        GameObject* screenObject = GameObject::Create("Screen");
        screen = screenObject->AddComponent<UIPlanet>();
        panels = screenObject->AddComponent<UI>();
        animator = screenObject->AddComponent<UIPanelAnimator>();
        // The panel component reaches the animator through this reference, so a later SetPanel
        // call shows up as the animator's "Panel" integer and as windows opening.
        panels->_animator = animator;

        // Two groups rather than one, so the tests can see that the whole list fades and not just
        // its first entry.
        for (int i = 0; i < 2; ++i) {
            faded.push_back(Group("Faded" + std::to_string(i)));
            screen->_objectsToFade.emplace_back(faded.back());
        }
        hideButton = Group("HideButton");
        shootButton = Group("ShootButton");
        fighter = Group("FighterControls");
        screen->_uiHideButton = hideButton;
        screen->_uiShootButton = shootButton;
        screen->_shootUI = fighter;
        // The references are in place before this first frame. By the time SetUp returns, the
        // fighter controls must already be hidden, which the first test checks before pressing
        // anything.
        Frame();
    }
    void TearDown() override { Time::SetTimeScale(1.0f); }

    // A control group on a button-like element: a background with an icon child.
    CanvasGroup* Group(const std::string& name) {
        UIImage* background = Sprite(name, {0.0f, 0.0f}, {120.0f, 120.0f});
        // Parenting the icon to the background is what lets HighlightTint::IconOf find it later,
        // when a lit button also tints its icon.
        Sprite(name + "Icon", {0.0f, 0.0f}, {60.0f, 60.0f}, background->GetComponent<RectTransform>());
        // The group goes on the same object as the background image, so Background() can get from
        // the group back to the image.
        return background->GetGameObject().AddComponent<CanvasGroup>();
    }
    // A control counts as live only when both flags are set; a change that cleared just one of
    // them would also read as off here.
    static bool AcceptsInput(const CanvasGroup* group) {
        return group->Interactable() && group->BlocksRaycasts();
    }
    static UIImage* Background(const CanvasGroup* group) { return group->GetComponent<UIImage>(); }
    // Runs real seconds in frames of 1/60 s, whatever the time scale.
    void RealSeconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    MasterController* master = nullptr;
    GameController* game = nullptr;
    UIPlanet* screen = nullptr;
    UI* panels = nullptr;
    UIPanelAnimator* animator = nullptr;
    std::vector<CanvasGroup*> faded;
    CanvasGroup* hideButton = nullptr;
    CanvasGroup* shootButton = nullptr;
    CanvasGroup* fighter = nullptr;
};

// Runs hide and back twice, with the game paused and at normal speed. The second pass relies on
// the first one ending in the default layout, so the return trip is both a check and the reset for
// the next round.
TEST_F(PlanetScreenTest, HideAndBackTakeHalfASecondOfRealTimeAtAnyGameSpeed) {
    EXPECT_EQ(fighter->Alpha(), 0.0f) << "the fighter controls start out of sight";
    EXPECT_FALSE(AcceptsInput(fighter));
    for (const float scale : {0.0f, 1.0f}) {
        SCOPED_TRACE(scale);
        // At scale 0 game time stands still, so a change counted in game time would never leave
        // its first frame. The same frame counts must give the same alphas at both scales.
        Time::SetTimeScale(scale);
        screen->SetLayout(0);
        EXPECT_EQ(Background(hideButton)->GetColor(), master->_selectedColour) << "pressed button lit";
        // 0.25 s is 15 frames, half of the 30 that the change takes, so the alphas should be near
        // 0.5. The tolerance of 0.02 is less than one frame's share of about 0.033.
        RealSeconds(0.25f);
        EXPECT_EQ(screen->_currentLayout, Layout::Default);
        EXPECT_NEAR(faded[0]->Alpha(), 0.5f, 0.02f);
        EXPECT_NEAR(shootButton->Alpha(), 0.5f, 0.02f);
        EXPECT_FALSE(AcceptsInput(shootButton)) << "the other button is off at once";
        EXPECT_TRUE(AcceptsInput(faded[0])) << "the faded controls stay live until the end";
        // 12 more frames make 27, or 0.45 s, which is still short of the end: the current layout
        // must keep its old value until the fade is complete.
        RealSeconds(0.2f);
        EXPECT_EQ(screen->_currentLayout, Layout::Default);
        // 6 more frames make 33, or 0.55 s, just past the half second. The ASSERT stops the test
        // here if the change has not ended, since the checks below would then say nothing useful.
        RealSeconds(0.1f);
        ASSERT_EQ(screen->_currentLayout, Layout::Hide);
        EXPECT_EQ(screen->_transition, 0.0f);
        for (const CanvasGroup* group : faded) {
            EXPECT_EQ(group->Alpha(), 0.0f);
            EXPECT_FALSE(AcceptsInput(group));
        }
        EXPECT_EQ(shootButton->Alpha(), 0.0f);
        EXPECT_EQ(hideButton->Alpha(), 1.0f) << "the hide button stays to bring the controls back";
        EXPECT_TRUE(AcceptsInput(hideButton));
        EXPECT_EQ(game->_gameType, GameController::GameType::Planet) << "hiding keeps the game type";

        // The same index brings the controls back, because the button of the current layout acts
        // as a toggle. Its colour returns to the default at the press, not at the end of the fade.
        screen->SetLayout(0);
        EXPECT_EQ(Background(hideButton)->GetColor(), master->_defaultColour);
        RealSeconds(0.25f);
        EXPECT_NEAR(faded[1]->Alpha(), 0.5f, 0.02f);
        // The hide button was visible in both layouts, so it must hold exactly 1 halfway through
        // instead of fading in again with the others.
        EXPECT_EQ(hideButton->Alpha(), 1.0f) << "no blink of the button that stayed";
        RealSeconds(0.3f);
        ASSERT_EQ(screen->_currentLayout, Layout::Default);
        for (const CanvasGroup* group : {faded[0], faded[1], hideButton, shootButton}) {
            EXPECT_EQ(group->Alpha(), 1.0f);
            EXPECT_TRUE(AcceptsInput(group));
        }
        // Coming back restores the default layout's controls only; the fighter controls belong to
        // the crosshair layout and must stay out of it.
        EXPECT_EQ(fighter->Alpha(), 0.0f);
        EXPECT_FALSE(AcceptsInput(fighter));
    }
}

// Presses made during a change are dropped, not queued. If the second hide press counted, it would
// turn the running change around; if the shoot press counted, it would switch the game type.
TEST_F(PlanetScreenTest, ButtonsPressedDuringAChangeAreIgnored) {
    screen->SetLayout(0);
    RealSeconds(0.2f);
    screen->SetLayout(1);
    screen->SetLayout(0);
    EXPECT_EQ(screen->_targetLayout, Layout::Hide);
    // 12 frames have passed and 24 more make 36, beyond the 30 needed, so the first change has
    // ended and a queued press would have begun to show.
    RealSeconds(0.4f);
    EXPECT_EQ(screen->_currentLayout, Layout::Hide);
    EXPECT_EQ(game->_gameType, GameController::GameType::Planet) << "the shoot press never ran";
    EXPECT_EQ(Background(shootButton)->GetColor(), Color::White()) << "nor lit its button";
}

// The crosshair layout fades the fighter controls in while the others fade out, and unlike hiding
// it also changes the game type. The second press must undo both.
TEST_F(PlanetScreenTest, CrosshairSwapsTheControlsAndTheGameType) {
    screen->SetLayout(1);
    RealSeconds(0.25f);
    // Halfway, the incoming and the outgoing controls have the same alpha, so the two fades run
    // over the same time and not one after the other.
    EXPECT_NEAR(fighter->Alpha(), 0.5f, 0.02f);
    EXPECT_NEAR(hideButton->Alpha(), 0.5f, 0.02f);
    EXPECT_FALSE(AcceptsInput(hideButton));
    RealSeconds(0.3f);
    ASSERT_EQ(screen->_currentLayout, Layout::Crosshair);
    EXPECT_EQ(game->_gameType, GameController::GameType::Shoot);
    EXPECT_EQ(fighter->Alpha(), 1.0f);
    EXPECT_TRUE(AcceptsInput(fighter));
    EXPECT_FALSE(AcceptsInput(faded[0]));
    // The pressed button stays visible as the way back, just as the hide button does in the hidden
    // layout.
    EXPECT_EQ(shootButton->Alpha(), 1.0f);

    screen->SetLayout(1);
    // 33 frames in one go, enough for the 30-frame way back.
    RealSeconds(0.55f);
    ASSERT_EQ(screen->_currentLayout, Layout::Default);
    EXPECT_EQ(game->_gameType, GameController::GameType::Planet);
    EXPECT_EQ(fighter->Alpha(), 0.0f);
    EXPECT_FALSE(AcceptsInput(fighter));
    EXPECT_EQ(hideButton->Alpha(), 1.0f);
    EXPECT_TRUE(AcceptsInput(hideButton));
}

// Counts are in millions. The screen format splits off billions and trillions and pads the lower
// groups to three digits: 1234567 gives 1 t 234 b 567 m, and 1000 gives 1 b 000 m. It covers 0 to
// 999999999; a negative count or one of 1000000000 and above reads "0 m". The panel format only
// adds commas and takes the whole int range, negatives included.
TEST(PopulationFormatTest, MillionsGroupIntoBillionsAndTrillions) {
    const struct {
        int millions;
        const char* screen;
        const char* panel;
    } cases[] = {
        {0, "0 m", "0m"},
        {999, "999 m", "999m"},
        {1000, "1 b 000 m", "1,000m"},
        {7700, "7 b 700 m", "7,700m"},
        {999999, "999 b 999 m", "999,999m"},
        {1000000, "1 t 000 b 000 m", "1,000,000m"},
        {1234567, "1 t 234 b 567 m", "1,234,567m"},
        {999999999, "999 t 999 b 999 m", "999,999,999m"},
        {1000000000, "0 m", "1,000,000,000m"},
        {INT_MAX, "0 m", "2,147,483,647m"},
        {-1234, "0 m", "-1,234m"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UIPlanet::FormatPopulation(c.millions), c.screen) << c.millions;
        EXPECT_EQ(UI::FormatCount(c.millions), c.panel) << c.millions;
    }
}

// The two components read the same controller but write different texts, so one count appears in
// two formats: 7700 as "7 b 700 m" on the screen and as "7,700m" on the panel.
TEST_F(PlanetScreenTest, CountersFollowThePlanetController) {
    UIText* alive = Element("Alive", {0, 300}, {400, 80})->GetGameObject().AddComponent<UIText>();
    UIText* killed = Element("Killed", {0, 200}, {400, 80})->GetGameObject().AddComponent<UIText>();
    UIText* panelAlive = Element("PanelAlive", {0, 100}, {400, 80})->GetGameObject().AddComponent<UIText>();
    screen->_populationText = alive;
    screen->_killedPopText = killed;
    panels->_populationText = panelAlive;
    // A controller that never wakes (no planet is built), holding the counts.
    GameObject* planetsObject = GameObject::Create("Planets");
    // The object is switched off before the component is added; on an active object the controller
    // would wake and start its own work.
    planetsObject->SetActive(false);
    auto* planets = planetsObject->AddComponent<PlanetController>();
    screen->_planetController = planets;
    panels->_planetController = planets;
    planets->State()._popCount = 7700;
    planets->State()._killedPopCount = 1234567;
    // The texts are refreshed by the frame, not by writing the count, so a frame has to run before
    // reading them.
    Frame();
    EXPECT_EQ(alive->Text(), "7 b 700 m");
    EXPECT_EQ(killed->Text(), "1 t 234 b 567 m");
    EXPECT_EQ(panelAlive->Text(), "7,700m");
    // Only one count changes, and downwards, to show that the killed text drops its larger groups
    // while the alive text keeps its value.
    planets->State()._killedPopCount = 999;
    Frame();
    EXPECT_EQ(killed->Text(), "999 m");
    EXPECT_EQ(alive->Text(), "7 b 700 m");
}

// Panel numbers count from 1 and 0 means none, so panel 2 is demos[1]. Opening a panel has to
// clear what slow motion left in three places: the time scale, the indicator colour and the lit
// speed button.
TEST_F(PlanetScreenTest, OpeningAPanelEndsSlowMotionAndShowsOnlyThatPanel) {
    UIImage* indicator = Sprite("SlowMo", {0, -400}, {100, 100});
    panels->_slowMo = indicator;
    UIImage* speedButton = Sprite("Speed_Slow", {200, -400}, {100, 100});
    std::vector<std::unique_ptr<DemoPanel>> demos;
    for (int i = 0; i < 3; ++i) {
        demos.push_back(std::make_unique<DemoPanel>(root));
        animator->_panels.emplace_back(demos.back()->window);
    }
    // Slow motion is set up in three calls because the state is spread out: the game controller
    // holds the speed, the screen holds the lit button and the panels hold the indicator.
    game->SetSpeed(0.25f);
    screen->UISelectSpeed(speedButton);
    panels->SlowMo();
    EXPECT_EQ(indicator->GetColor(), UI::kSlowMoColour);

    panels->SetPanel(2);
    EXPECT_EQ(UI::_panelIndex, 2);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(indicator->GetColor(), UI::kNormalSpeedColour);
    EXPECT_EQ(screen->_currentSpeedImage.Get(), nullptr);
    EXPECT_EQ(speedButton->GetColor(), master->_defaultColour) << "the slow button no longer lit";
    EXPECT_EQ(animator->GetInteger("Panel"), 2);

    // Panel 3 is asked for while 2 still opens: 2 closes once it rests, so only 3 ends open.
    Frames(3);
    // Asking for panel 3 must not leave panel 2 open behind it, even though its opening was cut
    // into after three frames.
    panels->SetPanel(3);
    // 240 frames are 4 s, ample for one window to finish opening, close again and the next one to
    // open.
    Frames(240);
    EXPECT_FALSE(demos[0]->window->_scaleIn);
    EXPECT_FALSE(demos[1]->window->_scaleIn);
    EXPECT_TRUE(demos[2]->window->CheckOpen());
    // The count of open panels must come out at exactly 1. An opening or closing counted twice
    // during the overlap would leave it wrong for the input.
    EXPECT_EQ(InputController::_openUIs, 1);

    panels->SetPanel(0);
    Frames(240);
    // At rest and not scaled in together mean closed; a window at rest could just as well be fully
    // open.
    for (const auto& demo : demos) EXPECT_TRUE(demo->window->CheckIdle() && !demo->window->_scaleIn);
    EXPECT_EQ(UI::_panelIndex, 0);
    EXPECT_EQ(InputController::_openUIs, 0);
}

// The selection index counts from 0 here, unlike the panel numbers. The flash is a single image
// that is moved under the chosen weapon button, so it covers whichever weapon fires next.
TEST_F(PlanetScreenTest, SelectionImagesAndTheFlashOverTheFiringWeapon) {
    std::vector<UIImage*> weapons;
    for (int i = 0; i < 6; ++i) {
        weapons.push_back(Sprite("Weapon" + std::to_string(i), {-500.0f + 150.0f * i, 0}, {120, 120}));
        panels->_weaponSelection.emplace_back(weapons.back());
        panels->_planetSelection.emplace_back(Sprite("Planet" + std::to_string(i), {0, 0}, {10, 10}));
    }
    UIImage* flash = Sprite("Flash", {0, 0}, {10, 10});
    panels->_usedFlash = flash;
    flash->SetColor(Color::Clear());
    GameObject* missiles = &Element("MissileControl", {0, 0}, {10, 10})->GetGameObject();
    panels->_missilesToSpawn = missiles;

    // Two selections in a row show that the second clears the first: after index 2, button 5 must
    // be back to the unselected colour. The missile control must be active only while the missile
    // button is the chosen one.
    for (const int index : {5, 2}) {
        panels->WeaponSelectedImages(index);
        EXPECT_EQ(missiles->ActiveSelf(), index == UI::kMissilesButton) << index;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(weapons[i]->GetColor(), i == index ? panels->_selected : panels->_unselected) << index;
        EXPECT_EQ(flash->GetTransform().Parent(), &weapons[index]->GetTransform());
    }
    Frame();
    // The flash was built 10 x 10, so a size of 120 x 120 shows that it took over the size of its
    // new parent.
    EXPECT_EQ(flash->GetComponent<RectTransform>()->Size(), Vector2(120.0f, 120.0f)) << "stretched over it";

    // With game time stopped the flash can fade only on real time; 30 frames are half a second, by
    // which its alpha must be below half.
    Time::SetTimeScale(0.0f);
    panels->WeaponTriggered();
    EXPECT_EQ(flash->GetColor(), panels->_usedFlashColour);
    Frames(30);
    EXPECT_LT(flash->GetColor().a, panels->_usedFlashColour.a * 0.5f) << "fades on real time";

    // Written directly to stand for an open panel, so the test needs no real window to see it
    // closed.
    UI::_panelIndex = 1;
    panels->PlanetSelect(3);
    EXPECT_EQ(UI::_panelIndex, 0) << "choosing a planet closes the panel";
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(panels->_planetSelection[i]->GetColor(), i == 3 ? panels->_selected : panels->_unselected);
}

// The speed buttons toggle: pressing the lit one again leaves none selected. The planet buttons do
// not, so a second press on the same planet keeps it lit.
TEST_F(PlanetScreenTest, SpeedAndPlanetButtonsKeepOneSelected) {
    // Built with Group to have an icon child, since the selection colours the icon as well as the
    // background.
    UIImage* slow = Group("Speed_Slow")->GetComponent<UIImage>();
    UIImage* fast = Group("Speed_Fast")->GetComponent<UIImage>();
    screen->UISelectSpeed(slow);
    screen->UISelectSpeed(fast);
    EXPECT_EQ(slow->GetColor(), master->_defaultColour);
    EXPECT_EQ(fast->GetColor(), master->_selectedColour);
    EXPECT_EQ(HighlightTint::IconOf(fast)->GetColor(), master->_selectedIconColour);
    screen->UISelectSpeed(fast);
    EXPECT_EQ(fast->GetColor(), master->_defaultColour);
    EXPECT_EQ(screen->_currentSpeedImage.Get(), nullptr) << "the same button twice leaves none";

    UIImage* earth = Sprite("Planet_Earth", {0, 0}, {120, 120});
    UIImage* cube = Sprite("Planet_Cube", {0, 0}, {120, 120});
    screen->SetSelectedPlanet(earth);
    screen->SetSelectedPlanet(cube);
    // A repeated choice must not clear the highlight, as it does for the speed buttons above.
    screen->SetSelectedPlanet(cube);
    EXPECT_EQ(earth->GetColor(), master->_defaultColour);
    EXPECT_EQ(cube->GetColor(), master->_selectedColour);
    // The menu variant is told the state to show instead of working it out, so it can light or
    // clear a button whichever planet was chosen before.
    screen->SetSelectedPlanetMenu(earth, true);
    EXPECT_EQ(earth->GetColor(), master->_selectedColour);
    screen->SetSelectedPlanetMenu(earth, false);
    EXPECT_EQ(earth->GetColor(), master->_defaultColour);
}

// The weapon's type picks the window, and a second press closes the same one. No selected weapon
// and the disabled type both leave the windows shut.
TEST_F(PlanetScreenTest, TheCustomiseButtonOpensTheWindowOfTheWeaponsType) {
    using Type = WeaponBase::WeaponCustomisationType;
    std::vector<std::unique_ptr<DemoPanel>> windows;
    for (int i = 0; i < UIPlanet::kCustomisationWindows; ++i) {
        windows.push_back(std::make_unique<DemoPanel>(root));
        screen->_weaponCustomisationWindow[static_cast<size_t>(i)] = windows.back()->window;
    }
    WeaponBase* weapon = GameObject::Create("Weapon")->AddComponent<WeaponBase>();
    screen->SelectWeaponCustomisationWindow();
    for (const auto& window : windows) EXPECT_FALSE(window->window->_scaleIn) << "no weapon, no window";

    const struct {
        Type type;
        int window;  // -1: none
    } cases[] = {
        {Type::Beam, 0}, {Type::Projectile, 1}, {Type::Cluster, 2}, {Type::NPC, 3}, {Type::Disabled, -1}};
    WeaponController::_selectedWeapon = weapon;
    // The cases share one weapon and one set of windows, so each has to end with the windows
    // closed for the next to start clean.
    for (const auto& c : cases) {
        weapon->_weaponCustomisationType = c.type;
        screen->SelectWeaponCustomisationWindow();
        for (int i = 0; i < UIPlanet::kCustomisationWindows; ++i)
            EXPECT_EQ(windows[i]->window->_scaleIn, i == c.window)
                << static_cast<int>(c.type) << " window " << i;
        // The same press again closes it (the button both opens and closes).
        Frames(240);
        screen->SelectWeaponCustomisationWindow();
        // Lets the closing finish, so the next case's press opens a window at rest rather than
        // meeting one still moving.
        Frames(240);
        for (const auto& window : windows) EXPECT_FALSE(window->window->_scaleIn);
    }
    // The reference is static, so it is cleared before the test ends and its weapon goes away.
    WeaponController::_selectedWeapon.Reset();
}

// The argument of ForceSetCreateUIState says whether to hide the button: false shows it and opens
// the creator, true hides it and closes the creator. SetCreateUI toggles the creator. The
// population display is visible exactly when the creator is not.
TEST_F(PlanetScreenTest, TheCreatorButtonShowsOnlyOnTheCustomPlanet) {
    CanvasGroup* create = Group("CreateButton");
    screen->_createUI = create;
    GameObject* creator = &Element("Creator", {0, 0}, {300, 300})->GetGameObject();
    GameObject* population = &Element("Population", {0, 0}, {300, 80})->GetGameObject();
    screen->_createPlanetUI = creator;
    screen->_populationObject = population;

    screen->ForceSetCreateUIState(false);
    EXPECT_EQ(create->GetTransform().LocalScale(), Vector3(1.0f));
    EXPECT_TRUE(screen->_createPlanetUIEnabled);
    EXPECT_TRUE(creator->ActiveSelf());
    EXPECT_FALSE(population->ActiveSelf());
    EXPECT_EQ(Background(create)->GetColor(), master->_selectedColour);

    screen->SetCreateUI();
    EXPECT_FALSE(creator->ActiveSelf());
    EXPECT_TRUE(population->ActiveSelf());
    EXPECT_EQ(Background(create)->GetColor(), master->_defaultColour);

    for (int i = 0; i < 2; ++i) {  // from closed and from open alike
        screen->ForceSetCreateUIState(true);
        EXPECT_EQ(create->GetTransform().LocalScale(), Vector3(0.0f));
        EXPECT_FALSE(screen->_createPlanetUIEnabled);
        EXPECT_FALSE(creator->ActiveSelf());
        EXPECT_TRUE(population->ActiveSelf());
        // Opens the creator again, so the second round starts from open while the first started
        // from closed. Both must end closed, which a plain toggle would not give.
        screen->SetCreateUI();
    }
}

// Two buttons that cycle through states. The sound button flips the mute flag with its caption and
// icon; the graphics button steps the level and wraps from 2 to 0.
TEST_F(PlanetScreenTest, SoundButtonCaptionAndGraphicsPips) {
    UIText* caption = Element("SoundText", {0, 0}, {300, 80})->GetGameObject().AddComponent<UIText>();
    UIImage* icon = Sprite("SoundIcon", {0, 0}, {80, 80});
    panels->_soundText = caption;
    panels->_soundImage = icon;
    // The materials carry no content because only their identity matters: the checks compare
    // pointers.
    panels->_soundOn = std::make_shared<Material>(nullptr);
    panels->_soundOff = std::make_shared<Material>(nullptr);
    panels->_mute = false;
    panels->OnButtonPressAudio();
    EXPECT_TRUE(panels->_mute);
    EXPECT_EQ(caption->Text(), "Sound Off");
    EXPECT_EQ(icon->GetMaterial(), panels->_soundOff);
    panels->OnButtonPressAudio();
    EXPECT_FALSE(panels->_mute);
    EXPECT_EQ(caption->Text(), "Sound On");
    EXPECT_EQ(icon->GetMaterial(), panels->_soundOn);

    screen->_graphicsOn = std::make_shared<Material>(nullptr);
    screen->_graphicsOff = std::make_shared<Material>(nullptr);
    std::vector<UIImage*> pips;
    for (int i = 0; i < 3; ++i) {
        pips.push_back(Sprite("Pip" + std::to_string(i), {0, 0}, {20, 20}));
        screen->_graphicsPips.emplace_back(pips.back());
    }
    const int saved = Graphics::_graphicsLevel;
    Graphics::_graphicsLevel = 1;
    // Starting at 1, three presses give 2, 0 and 1 again. The pips up to and including the level
    // are lit, so level 2 lights three and level 0 still lights one.
    for (const int expected : {2, 0, 1}) {
        screen->GraphicsClicked();
        EXPECT_EQ(Graphics::_graphicsLevel, expected);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(pips[i]->GetMaterial(), i <= expected ? screen->_graphicsOn : screen->_graphicsOff)
                << "level " << expected << " pip " << i;
    }
    // The level is static and shared with other tests. The checks above are EXPECTs, which do not
    // leave the test early, so this line is reached even when one fails.
    Graphics::_graphicsLevel = saved;
}

}  // namespace
