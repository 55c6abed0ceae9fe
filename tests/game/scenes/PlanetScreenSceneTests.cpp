// The planet scene's screen driven by its buttons' object names, as a player (or the `ui NAME`
// script command) presses them: every weapon chosen through the weapon menu and fired at the
// planet through the input, the planet list, the hide layout, the customisation windows, the speed
// buttons and the small buttons; and the layout on every screen shape, at rest and with each panel
// open.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/content/UiIcons.h"
#include "game/content/WeaponCatalogue.h"
#include "game/core/Graphics.h"
#include "game/core/MasterController.h"
#include "game/input/InputController.h"
#include "game/planet/PlanetController.h"
#include "game/ui/UI.h"
#include "game/ui/UIPlanet.h"
#include "game/ui/WindowTween.h"
#include "game/weapons/WeaponController.h"
#include "tests/support/GameHarness.h"

using namespace engine;
using namespace game;

namespace {

// The running planet controller's statistics.
game::PlanetState& Stats() { return PlanetController::Instance->State(); }

// The longest wait, in frames, for a panel to come to rest before a test gives up on it.
constexpr int kSettleFrames = 120;

// Holds one planet scene for each test and the helpers that work it through its buttons. Helpers
// find objects by name among the active ones, so a control on a closed tab cannot be pressed by
// mistake.
class PlanetScreenSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Sound and graphics level are static and outlive the scene. They are noted before the
        // scene starts, because the tests press the buttons that change them.
        _mute = MasterController::_mute;
        _graphics = Graphics::_graphicsLevel;
        _game = std::make_unique<GameHarness>("Planet");
        _game->Frames(3);
        // Later helpers dereference both instances without checking, so the test stops here if
        // either is absent.
        ASSERT_NE(WeaponController::Instance, nullptr);
        ASSERT_NE(UIPlanet::instance, nullptr);
    }
    void TearDown() override {
        // The scene goes before the shared values are put back, so none of its objects can change
        // them afterwards.
        _game.reset();
        Time::SetTimeScale(1.0f);
        MasterController::_mute = _mute;
        Graphics::_graphicsLevel = _graphics;
        SetScreen(1280, 720);
    }

    static void SetScreen(int width, int height) {
        Application::SetScreen(width, height, 96.0f);
        // There may be no render system, for instance once the harness has been torn down. The
        // cast is unchecked and relies on the tests running with the null renderer.
        if (RenderSystem* render = RenderSystem::Instance())
            static_cast<NullRenderer&>(render->GetRenderer()).SetOutputSize({width, height});
    }

    // Presses the active, interactable button of that name as the `ui` command does, then lets a
    // frame pass.
    void Press(const std::string& name) {
        // The assertions in this helper leave Press but not the test that called it; the test goes
        // on and fails at its next check.
        GameObject* object = GameObject::Find(name);
        ASSERT_NE(object, nullptr) << "no active object named " << name;
        Button* button = object->GetComponent<Button>();
        ASSERT_NE(button, nullptr) << name << " is no button";
        // The click is handed straight to the button, past the raycast a real touch goes through,
        // so whether it would accept the press is checked here first.
        ASSERT_TRUE(button->IsInteractable()) << name << " takes no presses now";
        PointerEventData press;
        press.pointerClick = object;
        button->OnPointerClick(press);
        _game->Frames(1);
    }

    // Gives null both when no active object has the name and when the object has no tween.
    static WindowTween* Tween(const std::string& name) {
        GameObject* object = GameObject::Find(name);
        return object ? object->GetComponent<WindowTween>() : nullptr;
    }
    // Waits until the named panel rests open (or closed).
    bool SettlesOpen(const std::string& name, bool open) {
        // Looked up once, before the wait, so the wait goes on with the same tween even if the
        // panel turns inactive as it closes. A panel that is not active at the call gives false,
        // also when asked whether it is closed.
        WindowTween* tween = Tween(name);
        if (!tween) return false;
        // Being idle is not enough, since a panel resting in the opposite state is idle too; the
        // direction must match as well.
        return _game->RunUntil([&] { return tween->CheckIdle() && tween->_scaleIn == open; }, kSettleFrames);
    }

    static WeaponController& Weapons() { return *WeaponController::Instance; }

    // The tab panels by the weapons they show: each tab opened in turn.
    std::map<std::string, std::string> TabsOfWeapons() {
        // The names are gathered first and the tabs pressed afterwards, so the menu's child list
        // is not being walked while presses change the scene.
        std::map<std::string, std::string> tabOf;
        std::vector<std::string> tabs;
        for (Transform* child : GameObject::Find("WeaponMenu")->GetTransform().Children())
            if (child->GetGameObject().Name().starts_with("Tab_"))
                tabs.push_back(child->GetGameObject().Name());
        for (const std::string& tab : tabs) {
            // Dropping the four characters of "Tab_" links a tab to its panel: "Tab_Beams" opens
            // "TabPanel_Beams".
            const std::string panel = "TabPanel_" + tab.substr(4);
            Press(tab);
            EXPECT_TRUE(SettlesOpen(panel, true)) << tab;
            for (const WeaponController::WeaponList& entry : Weapons()._weapons)
                if (GameObject::Find("Weapon_" + entry._name)) {
                    // Relies on the buttons of closed panels not being found. Each tab is
                    // therefore closed again before the next opens, or its weapons would seem to
                    // be under both.
                    EXPECT_FALSE(tabOf.contains(entry._name)) << entry._name << " is under two tabs";
                    tabOf[entry._name] = tab;
                }
            Press(tab);
            EXPECT_TRUE(SettlesOpen(panel, false)) << tab;
        }
        // A weapon that no tab shows is simply absent from the map; callers either test for it or
        // let at() throw.
        return tabOf;
    }

    // Chooses a weapon the way a player does: its tab, then its button; the tab folds away.
    void Choose(const std::string& weapon, const std::string& tab) {
        // Must not be used for the weapon already in hand, because pressing its button a second
        // time puts it away.
        const std::string panel = "TabPanel_" + tab.substr(4);
        Press(tab);
        // The weapon's button can be pressed once the panel is open, so the wait has to come
        // before the press.
        ASSERT_TRUE(SettlesOpen(panel, true)) << tab;
        Press("Weapon_" + weapon);
        ASSERT_TRUE(SettlesOpen(panel, false)) << "choosing a weapon folds " << tab << " away";
    }

    std::unique_ptr<GameHarness> _game;
    bool _mute = false;
    int _graphics = 0;
};

TEST_F(PlanetScreenSceneTest, EveryWeaponIsChosenThroughItsTabAndFiresAtThePlanet) {
    const std::map<std::string, std::string> tabOf = TabsOfWeapons();
    WeaponController& weapons = Weapons();
    // With an empty list the loop below would pass without having tested anything.
    ASSERT_FALSE(weapons._weapons.empty());
    for (const WeaponController::WeaponList& entry : weapons._weapons) {
        SCOPED_TRACE(entry._name);
        ASSERT_TRUE(tabOf.contains(entry._name)) << "no tab shows it";
        const game::WeaponRow* row = game::WeaponCatalogue::Find(entry._name);
        ASSERT_NE(row, nullptr);
        // The scene's tabs and the weapon catalogue are separate sources; this checks that they
        // agree on where the weapon belongs.
        EXPECT_EQ(tabOf.at(entry._name), "Tab_" + std::string(game::WeaponCatalogue::Tab(row->tab).name))
            << "its row's tab shows it";
        Choose(entry._name, tabOf.at(entry._name));
        ASSERT_NE(weapons.CurrentEntry(), nullptr);
        EXPECT_EQ(weapons.CurrentEntry()->_name, entry._name);
        EXPECT_TRUE(GameObject::Find("WeaponInHandIcon")) << "the weapon in hand is shown";
        // A count left above zero by a menu would make the planet ignore the press that follows.
        EXPECT_EQ(InputController::_openUIs, 0) << "nothing keeps the touch off the planet";

        // A press held on the planet and let go, through the input as a finger does.
        const int before = WeaponController::_weaponsFired;
        ASSERT_TRUE(_game->LoadScript("press 0.5 0.55\nwait 30\nrelease\n"));
        // Three frames more than the script's wait of 30, which leaves room for the press before
        // it and the release after it.
        _game->Frames(33);
        EXPECT_GT(WeaponController::_weaponsFired, before);
        // Whatever was launched leaves the spawn point before the next weapon.
        _game->Frames(40);
    }

    // The weapon in hand pressed again puts it away.
    const std::string& last = weapons._weapons.back()._name;
    // The loop ended with this weapon in hand, so pressing its button now deselects it instead of
    // choosing it.
    Press(tabOf.at(last));
    ASSERT_TRUE(SettlesOpen("TabPanel_" + tabOf.at(last).substr(4), true));
    Press("Weapon_" + last);
    EXPECT_EQ(weapons.CurrentEntry(), nullptr);
    EXPECT_FALSE(GameObject::Find("WeaponInHandIcon"));
    // The button is hidden by shrinking it to nothing and not by switching it off, which is why it
    // can still be found by name.
    EXPECT_EQ(GameObject::Find("CustomiseButton")->GetTransform().LocalScale().x, 0.0f);

    // A selection made elsewhere (a script) shows in hand too.
    ASSERT_TRUE(weapons.SetSelectedWeaponByName("Drill"));
    // The screen picks up a selection made outside its own buttons during a frame, not at the
    // call.
    _game->Frames(1);
    GameObject* inHand = GameObject::Find("WeaponInHandIcon");
    ASSERT_NE(inHand, nullptr);
    EXPECT_EQ(inHand->GetComponent<UIImage>()->GetMaterial(),
              UiIcons::Get(game::WeaponCatalogue::Find("Drill")->icon));
}

TEST_F(PlanetScreenSceneTest, ThePlanetListSetsThePlanetHighlightsItAndBlocksFiringWhileOpen) {
    // A weapon has to be in hand; otherwise nothing would fire with the list closed either, and
    // the check for blocking would prove nothing.
    ASSERT_TRUE(Weapons().SetSelectedWeaponByName("Missiles"));
    Press("PlanetButton");
    ASSERT_TRUE(SettlesOpen("PlanetList", true));
    // 1 while the planet list is open and 0 once no panel is.
    EXPECT_EQ(UI::_panelIndex, 1);
    // Kept for the whole test: the count has to equal it while the list is open and exceed it
    // after the list has closed.
    const int fired = WeaponController::_weaponsFired;
    ASSERT_TRUE(_game->LoadScript("fire 0.5 0.55\n"));
    _game->Frames(2);
    EXPECT_EQ(WeaponController::_weaponsFired, fired) << "nothing fires while the list is open";

    // Both images are fetched while the list is open, since their buttons are found just while
    // active; the pointers are then used after it has closed.
    UIImage* earth = GameObject::Find("Planet_Earth")->GetComponent<UIImage>();
    UIImage* rock = GameObject::Find("Planet_Rock")->GetComponent<UIImage>();
    const MasterController& master = *MasterController::Control;
    EXPECT_EQ(earth->GetColor(), master._selectedColour) << "the planet shown at start";
    Press("Planet_Rock");
    ASSERT_TRUE(SettlesOpen("PlanetList", false));
    ASSERT_NE(Stats()._currentPlanetStatic, nullptr);
    EXPECT_EQ(Stats()._currentPlanetStatic->planetName, "Rock");
    EXPECT_EQ(UI::_panelIndex, 0);
    EXPECT_EQ(rock->GetColor(), master._selectedColour);
    EXPECT_EQ(earth->GetColor(), master._defaultColour);
    const UI& panels = *UI::Instance;
    // Asserted before the marks are indexed. The Earth's mark is at 0 and the rock's at 1.
    ASSERT_EQ(panels._planetSelection.size(), 9u);
    EXPECT_EQ(panels._planetSelection[1]->GetColor(), panels._selected) << "the rock's mark";
    EXPECT_EQ(panels._planetSelection[0]->GetColor(), panels._unselected);

    // The dimmed screen around the list closes it too, and then the weapons fire again.
    Press("PlanetButton");
    ASSERT_TRUE(SettlesOpen("PlanetList", true));
    Press("PlanetListBackdrop");
    ASSERT_TRUE(SettlesOpen("PlanetList", false));
    EXPECT_EQ(UI::_panelIndex, 0);
    _game->Frames(30);
    ASSERT_TRUE(_game->LoadScript("fire 0.5 0.55\n"));
    _game->Frames(2);
    EXPECT_GT(WeaponController::_weaponsFired, fired);
}

TEST_F(PlanetScreenSceneTest, HideFadesEveryOtherControlOutOfUseAndBackAgain) {
    UIPlanet& screen = *UIPlanet::instance;
    // An empty list would let both loops over the groups pass without a check.
    ASSERT_FALSE(screen._objectsToFade.empty());
    // An open tab closes as the controls hide, so the planet takes touches again.
    Press("Tab_Beams");
    ASSERT_TRUE(SettlesOpen("TabPanel_Beams", true));
    // Held from before the hiding, as the panel may no longer be found by name once it has closed.
    WindowTween* tab = Tween("TabPanel_Beams");
    Press("HideButton");
    // Gives the fade time to finish, so the alpha can be compared with exactly 0.
    _game->Frames(40);
    EXPECT_FALSE(tab->_scaleIn);
    EXPECT_EQ(InputController::_openUIs, 0);
    for (const Ref<CanvasGroup>& group : screen._objectsToFade) {
        SCOPED_TRACE(group->GetGameObject().Name());
        // All three are needed: a group that is just invisible would still take presses, and one
        // that blocks raycasts would keep touches from the planet.
        EXPECT_EQ(group->Alpha(), 0.0f);
        EXPECT_FALSE(group->Interactable());
        EXPECT_FALSE(group->BlocksRaycasts());
    }
    // The buttons stay active and can be found; it is the group above them that makes them refuse
    // presses.
    for (const char* name : {"HomeButton", "SoundButton", "GraphicsButton", "ResetButton", "PlanetButton",
                             "Tab_Beams", "Speed_Fast"})
        EXPECT_FALSE(GameObject::Find(name)->GetComponent<Button>()->IsInteractable()) << name;
    // This button is the way back, so its own group must not fade with the others.
    EXPECT_EQ(screen._uiHideButton->Alpha(), 1.0f) << "the hide button stays";

    // The same button works as a switch, so the second press undoes the first.
    Press("HideButton");
    _game->Frames(40);
    for (const Ref<CanvasGroup>& group : screen._objectsToFade) {
        EXPECT_EQ(group->Alpha(), 1.0f) << group->GetGameObject().Name();
        EXPECT_TRUE(group->Interactable()) << group->GetGameObject().Name();
    }
    EXPECT_TRUE(GameObject::Find("HomeButton")->GetComponent<Button>()->IsInteractable());
}

TEST_F(PlanetScreenSceneTest, CustomisationButtonsChangeTheWeaponInHandAndShowTheValue) {
    const std::map<std::string, std::string> tabOf = TabsOfWeapons();
    WeaponController& weapons = Weapons();
    enum class Setting { Intensity, Speed, Count };
    // Reads one of three settings as a float, so that the count, which is an integer, can go
    // through the same comparison as the others.
    auto read = [](const WeaponController::WeaponList& e, Setting s) {
        return s == Setting::Intensity ? e.WeaponIntensity
               : s == Setting::Speed   ? e.WeaponSpeed
                                       : static_cast<float>(e.WeaponCluster);
    };
    struct Case {
        std::string weapon, window, button, value;
        Setting setting;
        // The signed step expected from one press. Comparing with the value before means the table
        // need not know any weapon's starting settings.
        float change;
    };
    const Case cases[] = {
        {"Laser", "Beam", "Beam_Intensity_Plus", "Beam_Intensity_Value", Setting::Intensity, 0.5f},
        {"Laser", "Beam", "Beam_Intensity_Minus", "Beam_Intensity_Value", Setting::Intensity, -0.5f},
        {"LaserBlast", "Projectile", "Projectile_Speed_Plus", "Projectile_Speed_Value", Setting::Speed, 1.0f},
        {"LaserBlast", "Projectile", "Projectile_Intensity_Plus", "Projectile_Intensity_Value",
         Setting::Intensity, 0.5f},
        {"Missiles", "Cluster", "Cluster_Count_Plus10", "Cluster_Count_Value", Setting::Count, 10.0f},
        {"Missiles", "Cluster", "Cluster_Count_Minus", "Cluster_Count_Value", Setting::Count, -1.0f},
        {"MeteorShower", "Cluster", "Cluster_Count_Plus", "Cluster_Count_Value", Setting::Count, 1.0f},
        {"MeteorShower", "Cluster", "Cluster_Intensity_Minus", "Cluster_Intensity_Value", Setting::Intensity,
         -0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Rows for the same weapon follow one another. Choosing it again would put it away, so it
        // is chosen just when another weapon, or none, is in hand.
        if (!weapons.CurrentEntry() || weapons.CurrentEntry()->_name != c.weapon)
            Choose(c.weapon, tabOf.at(c.weapon));
        ASSERT_NE(weapons.CurrentEntry(), nullptr);
        Press("CustomiseButton");
        ASSERT_TRUE(SettlesOpen(c.window + "Frame", true));
        // Read from the entry itself and not from the label, so the stored value and the shown
        // text are checked separately.
        const float before = read(*weapons.CurrentEntry(), c.setting);
        Press(c.button);
        const float after = read(*weapons.CurrentEntry(), c.setting);
        // Expects the full step. A setting that started at a limit and was held there would fail
        // here, so the rows need weapons with room to move.
        EXPECT_FLOAT_EQ(after, before + c.change);
        const std::string shown = GameObject::Find(c.value)->GetComponent<UIText>()->Text();
        // Counts are shown as plain integers, while the other settings go through the weapon
        // controller's own formatting.
        EXPECT_EQ(shown, c.setting == Setting::Count ? std::to_string(static_cast<int>(after))
                                                     : WeaponController::FormatSetting(after));
        // The window is closed before the next row, because the customise button would close an
        // open window instead of opening it.
        Press(c.window + "_Close");
        ASSERT_TRUE(SettlesOpen(c.window + "Frame", false));
    }

    // A swatch chooses the beam's colour and takes the highlight from the others.
    Choose("Laser", tabOf.at("Laser"));
    // Opens the beam window and leaves it open, as the change of weapon at the end has to close
    // it.
    Press("CustomiseButton");
    ASSERT_TRUE(SettlesOpen("BeamFrame", true));
    Press("Beam_Colour_3");
    EXPECT_EQ(weapons.CurrentEntry()->WeaponColourIndex, 3);
    // The index and the colour are stored separately and must stay in step: index 3 goes with
    // entry 3 of the colour table.
    EXPECT_EQ(weapons.CurrentEntry()->WeaponColour, weapons._weaponColours[3]);
    const MasterController& master = *MasterController::Control;
    EXPECT_EQ(GameObject::Find("Beam_Colour_3")->GetComponent<UIImage>()->GetColor(), master._selectedColour);
    EXPECT_EQ(GameObject::Find("Beam_Colour_0")->GetComponent<UIImage>()->GetColor(), master._defaultColour);

    // Choosing another weapon closes the window, and a weapon with nothing to customise hides the
    // button.
    Choose("GaussGun", tabOf.at("GaussGun"));
    // The wait is for the closing alone; nothing here presses the window's own close button.
    EXPECT_TRUE(SettlesOpen("BeamFrame", false));
    EXPECT_EQ(GameObject::Find("CustomiseButton")->GetTransform().LocalScale().x, 0.0f);
}

TEST_F(PlanetScreenSceneTest, SpeedSoundGraphicsAndResetButtonsDoWhatTheySay) {
    struct Speed {
        const char* button;
        float scale;
        bool selected;
    };
    const MasterController& master = *MasterController::Control;
    // The order matters. The second press on the slow button finds it already chosen and returns
    // to normal speed, which leaves that button without its highlight.
    for (const Speed s : {Speed{"Speed_Slow", 0.25f, true}, Speed{"Speed_Slow", 1.0f, false},
                          Speed{"Speed_Fast", 2.0f, true}, Speed{"Speed_Normal", 1.0f, true}}) {
        SCOPED_TRACE(s.button);
        Press(s.button);
        EXPECT_EQ(Time::TimeScale(), s.scale);
        EXPECT_EQ(GameObject::Find(s.button)->GetComponent<UIImage>()->GetColor(),
                  s.selected ? master._selectedColour : master._defaultColour);
        // The indicator lights for any scale other than 1, so for the fast 2.0 as well as for the
        // slow 0.25.
        EXPECT_EQ(UI::Instance->_slowMo->GetColor(),
                  s.scale != 1.0f ? UI::kSlowMoColour : UI::kNormalSpeedColour);
    }
    // The `fastspeed` command works the speed-up switch that sits with these buttons.
    for (const auto& [setting, scale] : {std::pair{"3", 25.0f}, {"2", 10.0f}, {"0", 1.0f}}) {
        ASSERT_TRUE(_game->LoadScript(std::string("fastspeed ") + setting + "\n"));
        // The command is carried out as frames run. The last setting, 0, brings the scale back to
        // 1 for the rest of the test.
        _game->Frames(2);
        EXPECT_EQ(Time::TimeScale(), scale) << "fastspeed " << setting;
    }

    // The starting state is whatever the static flag held, so the test checks changes from it and
    // not fixed values.
    const bool muted = MasterController::_mute;
    Press("SoundButton");
    EXPECT_EQ(MasterController::_mute, !muted);
    UIImage* soundIcon = UI::Instance->_soundImage.Get();
    // The icon shows the state after the press: if the sound was muted before, it is on now.
    EXPECT_EQ(soundIcon->GetMaterial(), UiIcons::Get(muted ? UiIcon::SoundOn : UiIcon::SoundOff));
    Press("SoundButton");
    EXPECT_EQ(MasterController::_mute, muted);

    const int level = Graphics::_graphicsLevel;
    Press("GraphicsButton");
    // The levels run from 0 to 3 and wrap round, so a press at 3 gives 0.
    EXPECT_EQ(Graphics::_graphicsLevel, (level + 1) % 4);
    const UIPlanet& screen = *UIPlanet::instance;
    ASSERT_EQ(screen._graphicsPips.size(), 4u);
    // The pips light up cumulatively: at level 2 the pips 0, 1 and 2 are on and pip 3 is off.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(screen._graphicsPips[static_cast<size_t>(i)]->GetColor(),
                  i <= Graphics::_graphicsLevel ? screen._graphicsOnColour : screen._graphicsOffColour)
            << "pip " << i;

    int resets = 0;
    // The fixture's address is the key. The callback refers to a local, so it is unsubscribed
    // right after the press, and a press that fails its assertion still returns here for that to
    // happen.
    PlanetController::onPlanetReset.Subscribe(this, [&resets] { ++resets; });
    Press("ResetButton");
    PlanetController::onPlanetReset.Unsubscribe(this);
    EXPECT_EQ(resets, 1);

    // The population counters show the planet controller's counts.
    EXPECT_EQ(screen._populationText->Text(), UIPlanet::FormatPopulation(Stats()._popCount));
    EXPECT_EQ(screen._killedPopText->Text(), UIPlanet::FormatPopulation(Stats()._killedPopCount));
}

TEST_F(PlanetScreenSceneTest, HomeGoesBackToTheMainMenu) {
    Press("HomeButton");
    // The change of scene takes an unknown number of frames, so the test polls for the new scene's
    // name and gives up after 600.
    EXPECT_TRUE(_game->RunUntil([] { return SceneManager::ActiveScene().Name() == "MainMenu"; }, 600));
}

// ---- Layout ---------------------------------------------------------------------------------

struct Control {
    std::string name;
    // Kept for asking which control contains which. It points into the live scene, so a list of
    // controls should be used before further frames run.
    const Transform* transform;
    // The place on screen at the moment the list was made; it does not follow later movement.
    ScreenRect rect;
};

// Starts at the parent, so an object is not below itself, and ends with false when the root has
// been passed.
bool IsBelow(const Transform* item, const Transform* ancestor) {
    for (const Transform* t = item->Parent(); t; t = t->Parent())
        if (t == ancestor) return true;
    return false;
}

// Every shown control of the screen: buttons, the open panels and the displays that are no
// buttons. The dimmed screen behind the planet list covers everything on purpose.
std::vector<Control> ShownControls() {
    std::vector<Control> controls;
    GameObject* canvas = GameObject::Find("PlanetScreen");
    // A lambda cannot name itself, so it receives itself as its first argument in order to walk
    // the tree recursively.
    auto visit = [&](auto& self, const Transform& t) -> void {
        const GameObject& object = t.GetGameObject();
        // An inactive object ends the walk here, which leaves out everything beneath it as well.
        if (!object.ActiveInHierarchy()) return;
        const std::string& name = object.Name();
        const auto* rect = object.GetComponent<RectTransform>();
        const auto* tween = object.GetComponent<WindowTween>();
        // A panel counts as soon as it is set to be open, even in mid-motion, so callers wait for
        // it to settle first. The three names are displays that have no button to mark them.
        const bool shown = (object.GetComponent<Button>() && name != "PlanetListBackdrop") ||
                           (tween && tween->_scaleIn) || name == "PopulationPanel" ||
                           name == "SlowMotionIndicator" || name == "WeaponInHand";
        // Anything half a pixel or less in width or height has nothing to show and cannot overlap
        // in a way that matters.
        if (shown && rect && rect->GetScreenRect().width > 0.5f && rect->GetScreenRect().height > 0.5f)
            controls.push_back({name, &t, rect->GetScreenRect()});
        // Children are visited even when their parent is not itself listed, as plain containers
        // hold many of the controls.
        for (const Transform* child : t.Children()) self(self, *child);
    };
    visit(visit, canvas->GetTransform());
    return controls;
}

void ExpectTidy(const std::vector<Control>& controls, Vector2 screen, bool checkOverlaps) {
    // Allows for rounding in the layout, so a control that lies exactly on the screen's edge does
    // not fail.
    constexpr float kSlack = 0.5f;
    for (const Control& c : controls) {
        EXPECT_GE(c.rect.x, -kSlack) << c.name;
        EXPECT_GE(c.rect.y, -kSlack) << c.name;
        EXPECT_LE(c.rect.x + c.rect.width, screen.x + kSlack) << c.name;
        EXPECT_LE(c.rect.y + c.rect.height, screen.y + kSlack) << c.name;
    }
    // An open list that is meant to lie over other controls can still be checked for staying on
    // the screen.
    if (!checkOverlaps) return;
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const Control& a = controls[i];
            const Control& b = controls[j];
            // A panel naturally covers its own buttons, so pairs where one contains the other are
            // left out; two buttons in the same panel are still compared.
            if (IsBelow(a.transform, b.transform) || IsBelow(b.transform, a.transform)) continue;
            // The right edge further left minus the left edge further right. With one control from
            // 10 to 60 and another from 55 to 95 this is 60 - 55 = 5; apart from each other they
            // give a negative number.
            const float w =
                std::min(a.rect.x + a.rect.width, b.rect.x + b.rect.width) - std::max(a.rect.x, b.rect.x);
            const float h =
                std::min(a.rect.y + a.rect.height, b.rect.y + b.rect.height) - std::max(a.rect.y, b.rect.y);
            // Both measures must exceed one pixel, since controls that share a row or column
            // overlap in one direction without touching. Shared edges pass too.
            EXPECT_FALSE(w > 1.0f && h > 1.0f) << a.name << " overlaps " << b.name;
        }
}

TEST_F(PlanetScreenSceneTest, NothingOverlapsOrLeavesTheScreenFromFourThirdsToTwentyOneNinths) {
    // Worked out once, before the screen changes shape, because which tab holds a weapon does not
    // depend on the size.
    const std::map<std::string, std::string> tabOf = TabsOfWeapons();
    struct Size {
        int width, height;
    };
    for (const Size size :
         {Size{1280, 720}, Size{1024, 768}, Size{2520, 1080}, Size{1080, 2340}, Size{1536, 2048}}) {
        const std::string shape = std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(shape);
        SetScreen(size.width, size.height);
        // The layout follows the new size as frames run, so the rectangles must not be read before
        // that.
        _game->Frames(3);
        const Vector2 screen(static_cast<float>(size.width), static_cast<float>(size.height));
        {
            SCOPED_TRACE("at rest");
            ExpectTidy(ShownControls(), screen, true);
        }
        for (const game::WeaponTabRow& row : game::WeaponCatalogue::Tabs()) {
            const std::string tab = "Tab_" + std::string(row.name);
            SCOPED_TRACE(tab);
            const std::string panel = "TabPanel_" + std::string(row.name);
            Press(tab);
            ASSERT_TRUE(SettlesOpen(panel, true));
            ExpectTidy(ShownControls(), screen, true);
            // Closed again so that the next tab is measured with just its own panel open.
            Press(tab);
            ASSERT_TRUE(SettlesOpen(panel, false));
        }
        // The tallest windows: the projectile's and the cluster's, with the weapon chosen.
        for (const char* weapon : {"LaserBlast", "Missiles"}) {
            SCOPED_TRACE(weapon);
            // The two weapons take turns, also from one screen size to the next, so the one chosen
            // here is never already in hand and is not put away by the press.
            Choose(weapon, tabOf.at(weapon));
            Press("CustomiseButton");
            // Comparing with a std::string compares the text; two plain character pointers would
            // be compared by address.
            const std::string frame = weapon == std::string("Missiles") ? "ClusterFrame" : "ProjectileFrame";
            ASSERT_TRUE(SettlesOpen(frame, true));
            ExpectTidy(ShownControls(), screen, true);
            // The button that opened the window also closes it, and the wait keeps the window out
            // of the next measurement.
            Press("CustomiseButton");
            ASSERT_TRUE(SettlesOpen(frame, false));
        }
        {
            SCOPED_TRACE("planet list");
            Press("PlanetButton");
            ASSERT_TRUE(SettlesOpen("PlanetList", true));
            // The list lies over the other controls by design, so just the screen's edges are
            // checked here.
            ExpectTidy(ShownControls(), screen, false);
            Press("PlanetListClose");
            ASSERT_TRUE(SettlesOpen("PlanetList", false));
        }
    }
}

}  // namespace
