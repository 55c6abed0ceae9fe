// The main menu as the game runs it: its buttons pressed by name reach the modes and back, the
// language panel relabels the menu and stores the choice, every button clicks, and the layout
// keeps everything on screen and apart on every screen shape in both orientations.

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/core/MasterController.h"
#include "game/core/ScreenTransition.h"
#include "game/localisation/LocalisationController.h"
#include "game/scenes/MainMenuScreen.h"
#include "game/ui/UIMainMenu.h"
#include "tests/engine/platform/TempDirectory.h"
#include "tests/support/GameHarness.h"

using namespace engine;
using namespace game;

namespace {

// A run of the game from the main menu with preferences of its own.
class MainMenuSceneTest : public ::testing::Test {
protected:
    // The preferences are installed before the game is created, so its start-up finds these and
    // not ones left by another run. The directory is new, so no stored language is found.
    void SetUp() override {
        _prefs = std::make_unique<Preferences>(PrefsFile());
        Preferences::SetInstance(_prefs.get());
        game = std::make_unique<GameHarness>("MainMenu");
        game->Frames(2);
    }
    // The game goes first, while its preferences are still installed. The quit request and the
    // screen size are static and would reach the next test: one test here presses QuitButton and
    // another changes the size.
    void TearDown() override {
        game.reset();
        Preferences::SetInstance(nullptr);
        Application::ClearQuitRequest();
        Application::SetScreen(1280, 720, 96.0f);
    }

    std::filesystem::path PrefsFile() const { return _dir.Path() / "preferences.json"; }
    // Runs frames until the active scene is `name` and the wipe has uncovered it (scene changes
    // are refused while it runs); false when that takes over 10 s.
    bool ReachScene(const std::string& name) {
        // The name alone is not enough: the scene can be active while the wipe still covers it or
        // the controller is still loading. A missing wipe counts as finished. The limit of 600
        // frames is the 10 s above, at 60 frames a second.
        return game->RunUntil(
            [&] {
                const ScreenTransition* wipe = ScreenTransition::Instance;
                return SceneManager::ActiveScene().Name() == name && !(wipe && wipe->_transition) &&
                       !MasterController::Control->_sceneLoading;
            },
            600);
    }
    bool MenuShown() const {
        return UIMainMenu::_instance && UIMainMenu::_instance->GetGameObject().ActiveSelf();
    }
    UIText* Label(const std::string& button) const {
        GameObject* object = GameObject::Find(button);
        return object ? object->GetComponentInChildren<UIText>() : nullptr;
    }

    std::unique_ptr<GameHarness> game;

private:
    // Members are destroyed in reverse order, so the directory outlasts the preferences. The game
    // is declared before both and would go last, which is why TearDown resets it by hand.
    engine::testing::TempDirectory _dir;
    std::unique_ptr<Preferences> _prefs;
};

TEST_F(MainMenuSceneTest, ModeButtonsByNameReachTheirScenesAndHomeComesBack) {
    ASSERT_TRUE(MenuShown());
    ASSERT_TRUE(game->LoadScript("ui PlanetButton"));
    ASSERT_TRUE(ReachScene("Planet"));
    EXPECT_FALSE(MenuShown());
    EXPECT_NE(GameObject::Find("PlanetController"), nullptr);

    ASSERT_TRUE(game->LoadScript("scene MainMenu"));
    ASSERT_TRUE(ReachScene("MainMenu"));
    EXPECT_TRUE(MenuShown());
    ASSERT_TRUE(game->LoadScript("ui SolarButton"));
    ASSERT_TRUE(ReachScene("Solar"));
    EXPECT_FALSE(MenuShown());
    ASSERT_TRUE(game->LoadScript("ui HomeButton"));
    ASSERT_TRUE(ReachScene("MainMenu"));
    EXPECT_TRUE(MenuShown());
    // Still the one menu of the run, although each visit builds the persistent objects again.
    int menus = 0;
    // A menu built by a later visit finds the instance taken and marks itself for destruction, so
    // objects already marked are left out of the count.
    for (GameObject* root : SceneManager::PersistentScene().RootObjects())
        if (root->GetComponent<UIMainMenu>() && !root->IsDestroying()) ++menus;
    EXPECT_EQ(menus, 1);
}

TEST_F(MainMenuSceneTest, LanguagePanelRelabelsTheMenuAndStoresTheChoice) {
    ASSERT_EQ(Label("SolarButton")->Text(), "Solar System");
    // The panel's buttons appear once its frame has opened.
    ASSERT_TRUE(game->LoadScript("ui LanguageButton"));
    // The limit of 120 frames is 2 s. The button can be found before the opening has finished, so
    // 40 more frames pass before it is pressed.
    ASSERT_TRUE(game->RunUntil([] { return GameObject::Find("Language_Japanese") != nullptr; }, 120));
    game->Frames(40);
    ASSERT_TRUE(game->LoadScript("ui Language_Japanese"));
    game->Frames(2);
    EXPECT_EQ(Vextane::LocalisationController::controller->currentLanguage, Vextane::Language::Japanese);
    EXPECT_EQ(Label("SolarButton")->Text(), "太陽系");
    EXPECT_EQ(Label("PlanetButton")->Text(), "惑星");
    EXPECT_EQ(Label("PlanetButton")->Language(), "ja");
    // Stored at once, not only at a normal quit.
    Preferences reread(PrefsFile());
    // A second Preferences object reads the file itself, so a value held only in the running
    // game's memory would fail here.
    ASSERT_EQ(reread.Load(), PreferencesLoad::Loaded);
    EXPECT_EQ(reread.GetString("USER_LOCALE"), "Japanese");

    // The chosen language's button is the highlighted one; Close shuts the panel.
    const Color selected = Label("Language_Japanese")->GetColor();
    EXPECT_NE(selected, Label("Language_English")->GetColor());
    ASSERT_TRUE(game->LoadScript("ui LanguageCloseButton"));
    // Find passes over inactive objects. The closed panel is only hidden, and EveryButtonClicks
    // still collects its buttons.
    ASSERT_TRUE(game->RunUntil([] { return GameObject::Find("LanguagePanel") == nullptr; }, 120));
    EXPECT_EQ(GameObject::Find("LanguageBackdrop"), nullptr);
    EXPECT_NE(GameObject::Find("PlanetButton"), nullptr);
}

TEST_F(MainMenuSceneTest, RightToLeftLanguagesLeadWithTheIconFromTheRight) {
    GameObject* button = GameObject::Find("PlanetButton");
    ASSERT_NE(button, nullptr);
    const Transform* iconTransform = button->GetTransform().Find("Icon");
    const Transform* labelTransform = button->GetTransform().Find("Label");
    ASSERT_TRUE(iconTransform && labelTransform);
    const RectTransform* icon = iconTransform->GetGameObject().GetComponent<RectTransform>();
    const RectTransform* label = labelTransform->GetGameObject().GetComponent<RectTransform>();
    // The margins are taken from the first, left-to-right layout and serve as the reference for
    // each later language. With a minimum of 60 and a maximum of -10, for example, mirroring gives
    // 10 and -60: the wide margin moves to the right along with the icon.
    const Vector2 labelMin = label->OffsetMin(), labelMax = label->OffsetMax();

    struct Case {
        const char* language;
        bool mirrored;
    };
    // The directions alternate, so each switch has to flip the layout, and the offsets must come
    // back exactly and not drift.
    for (const Case c :
         {Case{"Hebrew", true}, Case{"Japanese", false}, Case{"Arabic", true}, Case{"English", false}}) {
        ASSERT_TRUE(game->LoadScript(std::string("language ") + c.language));
        game->Frames(2);
        EXPECT_EQ(icon->AnchorMin().x, c.mirrored ? 1.0f : 0.0f) << c.language;
        EXPECT_EQ(icon->Pivot().x, c.mirrored ? 1.0f : 0.0f) << c.language;
        // The label keeps its margins, swapped side for side.
        EXPECT_EQ(label->OffsetMin().x, c.mirrored ? -labelMax.x : labelMin.x) << c.language;
        EXPECT_EQ(label->OffsetMax().x, c.mirrored ? -labelMin.x : labelMax.x) << c.language;
    }
}

TEST_F(MainMenuSceneTest, EveryButtonClicks) {
    Mixer& mixer = AudioSystem::Instance()->GetMixer();
    std::vector<Button*> buttons =
        UIMainMenu::_instance->GetGameObject().GetComponentsInChildren<Button>(true);
    // The hidden panel's buttons are among them.
    std::set<std::string> names;
    for (Button* button : buttons) names.insert(button->Name());
    for (const char* name :
         {"PlanetButton", "SoundButton", "QuitButton", "Language_Greek", "LanguageCloseButton"})
        EXPECT_TRUE(names.count(name)) << name;
    for (Button* button : buttons) {
        const std::string name = button->Name();
        // Let earlier clicks end so that a new one shows.
        game->Frames(12);
        ASSERT_EQ(mixer.ActiveVoiceCount(), 0) << name;
        // Invoking the event directly reaches hidden buttons too, which a pointer press could not.
        // The real handlers run, mode buttons included; the pointers stay good because the menu
        // lives among the persistent objects.
        button->onClick.Invoke();
        EXPECT_EQ(mixer.ActiveVoiceCount(), 1) << name;
    }
}

// The screen rectangle of an object, in pixels.
struct Box {
    std::string name;
    ScreenRect rect;
};
// The comparisons are strict, so boxes that only touch do not overlap: with a from 0 to 10 and b
// starting at 10, 10 < 10 is false. An overlap needs both axes.
bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
// Half a pixel of slack absorbs rounding: an edge at -0.4 passes and one at -0.6 fails.
bool Inside(const ScreenRect& r, float width, float height) {
    constexpr float kSlack = 0.5f;
    return r.x >= -kSlack && r.y >= -kSlack && r.x + r.width <= width + kSlack &&
           r.y + r.height <= height + kSlack;
}

TEST_F(MainMenuSceneTest, NothingOverlapsOrLeavesTheScreenFromFourThirdsToTwentyOneNinths) {
    const char* const kMenu[] = {"Title",       "Tagline",        "PlanetButton",   "SolarButton",
                                 "SoundButton", "GraphicsButton", "LanguageButton", "PrivacyButton",
                                 "ShareButton", "ChatButton",     "VideoButton",    "QuitButton"};
    struct Size {
        int width, height;
    };
    const Size sizes[] = {{1280, 720}, {1024, 768}, {2520, 1080}, {1080, 2340}, {1536, 2048}, {2048, 1536}};
    // The cast is unchecked and holds only while the harness runs on a NullRenderer.
    auto& screen = static_cast<NullRenderer&>(RenderSystem::Instance()->GetRenderer());
    auto boxes = [](const std::vector<std::string>& names) {
        std::vector<Box> result;
        for (const std::string& name : names) {
            GameObject* object = GameObject::Find(name);
            EXPECT_NE(object, nullptr) << name;
            if (object) result.push_back({name, object->GetComponent<RectTransform>()->GetScreenRect()});
        }
        return result;
    };
    auto check = [](const std::vector<Box>& all, const Size& s) {
        const std::string at = std::to_string(s.width) + "x" + std::to_string(s.height);
        for (size_t i = 0; i < all.size(); ++i) {
            EXPECT_TRUE(Inside(all[i].rect, float(s.width), float(s.height))) << all[i].name << " at " << at;
            // Starting at i + 1 tests each pair once: the 12 menu boxes and the world make 78
            // pairs for each size.
            for (size_t j = i + 1; j < all.size(); ++j)
                EXPECT_FALSE(Overlap(all[i].rect, all[j].rect))
                    << all[i].name << " and " << all[j].name << " at " << at;
        }
    };
    const std::vector<std::string> menu(std::begin(kMenu), std::end(kMenu));
    for (const Size& s : sizes) {
        // The application and the renderer are each given the size and must agree; the two frames
        // let the layout follow before rectangles are read.
        Application::SetScreen(s.width, s.height, 96.0f);
        screen.SetOutputSize({s.width, s.height});
        game->Frames(2);
        std::vector<Box> all = boxes(menu);
        // The world's part of the screen is clear of the menu too.
        const MenuWorldArea area = MainMenuWorldArea({float(s.width), float(s.height)});
        // The area is in fractions of the screen, so it is scaled to pixels: from 0.5 to 1 across
        // 1280 gives x 640 and width 640.
        all.push_back({"world",
                       {area.min.x * s.width, area.min.y * s.height, (area.max.x - area.min.x) * s.width,
                        (area.max.y - area.min.y) * s.height}});
        check(all, s);
    }

    // The language panel: its buttons apart from each other and within the screen and the panel.
    ASSERT_TRUE(game->LoadScript("ui LanguageButton"));
    ASSERT_TRUE(game->RunUntil([] { return GameObject::Find("Language_Greek") != nullptr; }, 120));
    game->Frames(40);
    std::vector<std::string> panelNames = {"LanguageTitle", "LanguageCloseButton"};
    // The names come from the language list, so a language added there is checked here too.
    for (Vextane::Language language : Vextane::AllLanguages())
        panelNames.push_back("Language_" + std::string(Vextane::LanguageName(language)));
    // The panel stays open through these changes, so an open panel has to follow the new size.
    for (const Size& s : sizes) {
        Application::SetScreen(s.width, s.height, 96.0f);
        screen.SetOutputSize({s.width, s.height});
        game->Frames(2);
        const std::vector<Box> panel = boxes(panelNames);
        check(panel, s);
        const ScreenRect frame =
            GameObject::Find("LanguagePanel")->GetComponent<RectTransform>()->GetScreenRect();
        EXPECT_TRUE(Inside(frame, float(s.width), float(s.height))) << s.width << "x" << s.height;
        for (const Box& b : panel) {
            // Subtracting the frame's corner makes the panel the screen for Inside: a button at
            // 500 in a frame starting at 400 is tested at 100.
            EXPECT_TRUE(Inside({b.rect.x - frame.x, b.rect.y - frame.y, b.rect.width, b.rect.height},
                               frame.width, frame.height))
                << b.name << " at " << s.width << "x" << s.height;
        }
    }
}

}  // namespace
