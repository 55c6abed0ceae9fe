// The main menu's components on small fixtures: the single persistent instance, showing itself
// only in "MainMenu", the graphics pips and button, the sound caption in left-to-right and
// right-to-left languages, and the external links.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/core/Graphics.h"
#include "game/core/MasterController.h"
#include "game/localisation/LocalisationController.h"
#include "game/localisation/UILocalisedBidiText.h"
#include "game/scenes/ScreenWidgets.h"
#include "game/ui/UIAudio.h"
#include "game/ui/UIExternalLinks.h"
#include "game/ui/UIMainMenu.h"
// The fixture names ::testing from inside namespace engine: it comes before engine::testing.
#include "tests/engine/ui/UITestFixture.h"

#include "tests/engine/platform/LogCapture.h"
#include "tests/engine/platform/TempDirectory.h"

using namespace engine;
using namespace game;
using namespace Vextane;

namespace {

// Adds audio and two empty scenes to the UI fixture. The volume, the mute flag and the graphics
// level are static, so they would carry over into the next test if TearDown did not put them back.
class MainMenuComponentTest : public UITestFixture {
protected:
    void SetUp() override {
        UITestFixture::SetUp();
        runtime.AddSystem(std::make_unique<AudioSystem>(true));
        SceneManager::Register("MainMenu", [](Scene&) {});
        SceneManager::Register("MenuTestPlanet", [](Scene&) {});
        _savedLevel = Graphics::_graphicsLevel;
    }
    void TearDown() override {
        AudioListener::SetVolume(1.0f);
        MasterController::_mute = false;
        Graphics::_graphicsLevel = _savedLevel;
        UITestFixture::TearDown();
    }

    // A menu with `pips` level pips on a root object of its own.
    UIMainMenu* AddMenu(int pips) {
        // A root of its own: the menu moves its whole tree to the persistent objects.
        auto* menu = GameObject::Create("Menu")->AddComponent<UIMainMenu>();
        for (int i = 0; i < pips; ++i)
            menu->_graphicsPips.emplace_back(
                Sprite("Pip" + std::to_string(i), {40.0f * i, 0.0f}, {20.0f, 20.0f}));
        return menu;
    }
    // Loads a scene and runs the frame in which it replaces the current one.
    void Load(const std::string& scene) {
        ASSERT_TRUE(SceneManager::LoadScene(scene));
        Frame();
    }

private:
    int _savedLevel = 1;
};

// The first menu claims the static instance inside AddComponent, before a frame has run, and the
// second finds it taken and marks itself for destruction. The mark is visible at once, while the
// object itself goes during the next frame, so the duplicate pointer may be read only before that
// Frame call.
TEST_F(MainMenuComponentTest, OneMenuLivesAcrossScenesAndALaterOneRemovesItself) {
    GameObject& first = *GameObject::Create("FirstMenu");
    first.AddComponent<UIMainMenu>();
    GameObject& second = *GameObject::Create("SecondMenu");
    auto* duplicate = second.AddComponent<UIMainMenu>();
    Ref<GameObject> secondRef = &second;
    EXPECT_EQ(UIMainMenu::_instance, first.GetComponent<UIMainMenu>());
    EXPECT_TRUE(duplicate->IsDestroying());
    Frame();
    EXPECT_FALSE(secondRef);

    Ref<GameObject> firstRef = &first;
    Load("MenuTestPlanet");
    Load("MainMenu");
    ASSERT_TRUE(firstRef);
    EXPECT_EQ(UIMainMenu::_instance, firstRef->GetComponent<UIMainMenu>());

    // Destroying the owner must clear the static pointer too, or a menu created afterwards could
    // take itself for the duplicate.
    Destroy(firstRef.Get());
    Frame();
    EXPECT_EQ(UIMainMenu::_instance, nullptr);
}

TEST_F(MainMenuComponentTest, ShownExactlyWhileTheMainMenuSceneIsLoaded) {
    Ref<GameObject> menu = &AddMenu(0)->GetGameObject();
    struct Step {
        const char* scene;
        bool shown;
    };
    // Both scenes are loaded twice in a row to show that a repeat changes nothing. The third step
    // is the demanding one: the menu is inactive by then and must still notice the load and show
    // itself.
    for (const Step s : {Step{"MenuTestPlanet", false}, Step{"MenuTestPlanet", false}, Step{"MainMenu", true},
                         Step{"MainMenu", true}, Step{"MenuTestPlanet", false}}) {
        Load(s.scene);
        ASSERT_TRUE(menu) << s.scene;
        EXPECT_EQ(menu->ActiveSelf(), s.shown) << s.scene;
    }
    Destroy(menu.Get());
    Frame();
}

// The level is written straight to the static field and the menu is not told, so it has to notice
// the change within one frame. Level n lights pips 0 to n: level 1 gives two lit pips, and level 0
// still gives one.
TEST_F(MainMenuComponentTest, PipsFollowTheLevelWhoeverChangesIt) {
    Graphics::_graphicsLevel = 1;
    UIMainMenu* menu = AddMenu(4);
    auto lit = [&] {
        std::array<bool, 4> on{};
        for (size_t i = 0; i < 4; ++i) on[i] = menu->_graphicsPips[i]->GetColor() == menu->_graphicsOn;
        return on;
    };
    Frame();
    EXPECT_EQ(lit(), (std::array<bool, 4>{true, true, false, false}));
    // Another screen's graphics button, or the stored level at start-up.
    Graphics::_graphicsLevel = 3;
    Frame();
    EXPECT_EQ(lit(), (std::array<bool, 4>{true, true, true, true}));
    Graphics::_graphicsLevel = 0;
    Frame();
    EXPECT_EQ(lit(), (std::array<bool, 4>{true, false, false, false}));
    EXPECT_EQ(menu->_graphicsLevel, 0);
    Destroy(&menu->GetGameObject());
}

TEST_F(MainMenuComponentTest, GraphicsButtonCyclesThroughThePipsAndStoresTheChoice) {
    // The directory is declared before the preferences so that it is removed after them. The
    // instance is installed before the components exist, so that the choice they store goes to
    // this file.
    engine::testing::TempDirectory dir;
    Preferences prefs(dir.Path() / "preferences.json");
    Preferences::SetInstance(&prefs);
    GameObject* master = GameObject::Create("MasterController");
    master->AddComponent<MasterController>();
    master->AddComponent<Graphics>();
    UIMainMenu* menu = AddMenu(4);
    // A caption that names the level drawn.
    RectTransform* caption = RectTransform::Create("GraphicsLabel", root);
    screens::AddLabel(caption, UIMainMenu::kLevelKeys[0], 40.0f, FontWeight::Bold, HorizontalAlign::Left);
    auto* label = caption->GetGameObject().GetComponent<UILocalisedBidiText>();
    menu->_graphicsLabel = label;
    GameObject::Create("Localisation")->AddComponent<LocalisationController>();
    Frame();

    struct Click {
        int before, after;
        const char* caption;
    };
    for (const Click c : {Click{0, 1, "Medium"}, Click{2, 3, "Ultra"}, Click{3, 0, "Low"}}) {
        // The level changes without a frame in between, so the click must count from the static
        // level and not from what the menu last drew. The first click leaves 1 drawn; the level is
        // then set to 2, and only counting from 2 gives the expected 3.
        Graphics::_graphicsLevel = c.before;
        menu->GraphicsClicked();
        EXPECT_EQ(Graphics::_graphicsLevel, c.after) << c.before;
        // The default of -1 is no level, so a key that was not written fails the comparison. Both
        // keys must hold the new level.
        EXPECT_EQ(prefs.GetInt("Resolution", -1), c.after) << c.before;
        EXPECT_EQ(prefs.GetInt("GraphicsOverride", -1), c.after) << c.before;
        EXPECT_FALSE(prefs.IsDirty()) << "flushed";
        // Drawn at once, not a frame later.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(menu->_graphicsPips[size_t(i)]->GetColor() == menu->_graphicsOn, i <= c.after)
                << c.before;
        EXPECT_EQ(label->textComponent->Text(), c.caption);
    }

    // Three pips: the level after 2 is 0.
    UIMainMenu* small = AddMenu(3);
    // The first menu still holds the instance, so this second one is already marked for
    // destruction. Its click works because the object lasts until the next Frame, which must
    // therefore not run before it. With three pips, 2 + 1 reaches the count and wraps.
    Graphics::_graphicsLevel = 2;
    small->GraphicsClicked();
    EXPECT_EQ(Graphics::_graphicsLevel, 0);
    // The components go while the preferences are still installed, and the static pointer is
    // cleared before prefs goes out of scope.
    Destroy(master);
    Frame();
    Preferences::SetInstance(nullptr);
}

TEST_F(MainMenuComponentTest, SoundButtonMutesThenCaptionFollowsInBothDirections) {
    GameObject* master = GameObject::Create("MasterController");
    master->AddComponent<MasterController>();
    GameObject::Create("Localisation")->AddComponent<LocalisationController>();
    // The sound button's two captions as the menu builds them: labelled texts with their twins.
    auto caption = [&](const char* name, const char* key) {
        RectTransform* rect = RectTransform::Create(name, root);
        screens::AddLabel(rect, key, 40.0f, FontWeight::Bold, HorizontalAlign::Left);
        return rect->GetGameObject().GetComponent<UILocalisedBidiText>();
    };
    UILocalisedBidiText* on = caption("SoundOnLabel", "sound_on");
    UILocalisedBidiText* off = caption("SoundOffLabel", "sound_off");
    GameObject* holder = GameObject::Create("SoundButton");
    auto* audio = holder->AddComponent<UIAudio>();
    audio->_onText = &on->GetGameObject();
    audio->_onTextRtl = on->rtlTextObj;
    audio->_offText = &off->GetGameObject();
    audio->_offTextRtl = off->rtlTextObj;
    UIMainMenu* menu = AddMenu(0);
    Frame();

    struct Case {
        Language language;
        bool muted;
        const char* shown;  // the text on screen, in the ordinary widget or the twin
    };
    // From an unmuted start the sound is toggled in the second, fourth, fifth and sixth cases. The
    // third changes only the language while muted, so the caption must switch to its twin without
    // a click. A null text means that the expected words are looked up in the controller.
    const Case cases[] = {
        {Language::English, false, "Sound On"},       {Language::English, true, "Sound Off"},
        {Language::Arabic, true, "الصوت مُغلق"},       {Language::Arabic, false, "الصوت مُفعّل"},
        {Language::Japanese, true, "サウンド：オフ"}, {Language::Hebrew, false, nullptr},
    };
    for (const Case& c : cases) {
        LocalisationController::controller->SetLocalisation(c.language);
        // SetAudio toggles, so it is called only when the state differs; an extra call would undo
        // the state the case asks for.
        if (MasterController::_mute != c.muted) menu->SetAudio();
        audio->SetAudioText();
        ASSERT_EQ(AudioListener::Volume() == 0.0f, c.muted);
        const bool rtl = IsRightToLeft(c.language);
        UILocalisedBidiText* shown = c.muted ? off : on;
        UILocalisedBidiText* hidden = c.muted ? on : off;
        const std::string name(LanguageName(c.language));
        EXPECT_TRUE(shown->GetGameObject().ActiveSelf()) << name;
        EXPECT_FALSE(hidden->GetGameObject().ActiveSelf()) << name;
        EXPECT_FALSE(hidden->rtlTextObj->ActiveSelf()) << name;
        EXPECT_EQ(shown->rtlTextObj->ActiveSelf(), rtl) << name;
        const std::string expected(c.shown ? std::string(c.shown)
                                           : std::string(*LocalisationController::controller->GetText(
                                                 c.muted ? "sound_off" : "sound_on")));
        UIText* ordinary = shown->textComponent.Get();
        UIText* twin = shown->rtlTextObj->GetComponent<UIText>();
        EXPECT_EQ((rtl ? twin : ordinary)->Text(), expected) << name;
        // In a right-to-left language the ordinary object stays active beside its twin, so its
        // text must be empty or the two would draw at the same time.
        if (rtl) {
            EXPECT_EQ(ordinary->Text(), "") << name;
        }
    }

    // Muted elsewhere while the caption was hidden: it catches up when shown again.
    LocalisationController::controller->SetLocalisation(Language::English);
    // The next SetAudio is meant to mute, which holds only from an unmuted start.
    ASSERT_FALSE(MasterController::_mute);
    audio->SetAudioText();
    // No frame runs and SetAudioText is not called again after this, so enabling the component
    // must itself bring the caption up to date.
    audio->SetEnabled(false);
    menu->SetAudio();
    audio->SetEnabled(true);
    EXPECT_TRUE(off->GetGameObject().ActiveSelf());
    EXPECT_FALSE(on->GetGameObject().ActiveSelf());
    EXPECT_EQ(off->textComponent->Text(), "Sound Off");
    Destroy(master);
}

// The component lives on the stack without a game object, so opening a link may rely on nothing
// but its own fields. The log line is what the test observes.
TEST(UIExternalLinksTest, EachLinkOpensItsOwnPageOfTheGamesSite) {
    UIExternalLinks links;
    using Open = void (UIExternalLinks::*)();
    struct Case {
        Open open;
        std::string UIExternalLinks::*url;
        const char* page;
    };
    const Case cases[] = {
        {&UIExternalLinks::URLPrivacyPolicy, &UIExternalLinks::_privacyPolicyUrl, "privacy"},
        {&UIExternalLinks::URLTwitter, &UIExternalLinks::_twitterUrl, "twitter"},
        {&UIExternalLinks::URLDiscord, &UIExternalLinks::_discordUrl, "discord"},
        {&UIExternalLinks::URLYoutube, &UIExternalLinks::_youtubeUrl, "youtube"},
    };
    for (const Case& c : cases) {
        engine::testing::LogCapture log;
        (links.*c.open)();
        ASSERT_EQ(log.Infos().size(), 1u) << c.page;
        EXPECT_EQ(log.Infos()[0], "open external page: https://shatterworld.example/" + std::string(c.page));
    }
    // The addresses are settings: a build that sets one opens that page.
    links._discordUrl = "https://chat.shatterworld.example/invite";
    engine::testing::LogCapture log;
    links.URLDiscord();
    ASSERT_EQ(log.Infos().size(), 1u);
    EXPECT_EQ(log.Infos()[0], "open external page: https://chat.shatterworld.example/invite");
}

}  // namespace
