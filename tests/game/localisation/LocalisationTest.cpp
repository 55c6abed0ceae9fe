// The language service and the labelled texts on small tables of the test's own: the start-up
// choice, switching, failed switches, missing keys, refreshes of plain and right-to-left texts,
// language buttons, the script command and when the choice reaches the preferences file.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/localisation/LocalisationController.h"
#include "game/localisation/LocalisationScriptCommands.h"
#include "game/localisation/UIButtonLocalisation.h"
#include "game/localisation/UILocalisedBidiText.h"
#include "game/localisation/UILocalisedText.h"
#include "tests/engine/platform/LogCapture.h"
#include "tests/engine/platform/TempDirectory.h"

using namespace engine;
using namespace Vextane;

namespace {

// German lacks "only_english"; Thai has no table; Greek's is not a table of texts; Korean's file,
// Turkish's key and Polish's text are too long.
const std::vector<std::pair<const char*, std::string>> kTables = {
    {"English", R"j({"title": "Planet", "only_english": "Back"})j"},
    {"German", R"j({"title": "Planet (de)"})j"},
    {"Hebrew", R"j({"title": "כוכב לכת", "only_english": "חזרה"})j"},
    {"Arabic", R"j({"title": "كوكب", "only_english": "رجوع"})j"},
    {"Japanese", R"j({"title": "惑星", "only_english": "戻る"})j"},
    {"Greek", R"j({"title": 7})j"},
    {"Korean", "{\"title\": \"" + std::string(1 << 20, 'x') + "\"}"},
    {"Turkish", "{\"" + std::string(300, 'k') + "\": \"title\"}"},
    {"Polish", "{\"title\": \"" + std::string(4097, 'x') + "\"}"},
};

// Each test has its own temporary folder holding the tables and the preferences file. A run is a
// Runtime in _runtime plus the Preferences in _prefs. Dropping both and calling StartRun again
// imitates a restart of the game, with the file on disk as the link between the two runs.
class LocalisationTest : public ::testing::Test {
protected:
    void SetUp() override {
        _tables = _dir.Path() / "Localisation";
        std::filesystem::create_directories(_tables);
        // Each entry becomes a file named after its language, and the bad ones are written like
        // the good ones. Korean's comes to 1,048,576 + 13 = 1,048,589 bytes.
        for (const auto& [name, text] : kTables)
            ASSERT_EQ(Files::WriteAtomic(_tables / (std::string(name) + ".json"), text), FileStatus::Ok);
        // The folder is a static setting that outlives the fixture, so it has to be set before a
        // service loads a table and is replaced again in TearDown.
        LocalisationController::SetTableFolder(_tables);
    }

    void TearDown() override {
        // The order matters: the runtime goes first, while the preferences its service uses still
        // exist, and the shared pointer is cleared before the object it points at is freed.
        _runtime.reset();
        Preferences::SetInstance(nullptr);
        _prefs.reset();
        LocalisationController::SetTableFolder({});
    }

    // Preferences backed by this test's file, as a run finds them at start.
    Preferences& Prefs() {
        // Created on first use, so a test can store a language before StartRun and the service
        // then sees the same object. After _prefs is reset, the next call reads the file afresh.
        if (!_prefs) {
            _prefs = std::make_unique<Preferences>(PrefsFile());
            // A first run has no file yet, so an outcome other than a failed read is accepted.
            EXPECT_NE(_prefs->Load(), PreferencesLoad::ReadFailed);
            Preferences::SetInstance(_prefs.get());
        }
        return *_prefs;
    }
    std::filesystem::path PrefsFile() const { return _dir.Path() / "preferences.json"; }
    // The stored language as a new run would read it from the disk; empty when there is none.
    std::string StoredOnDisk() const {
        // A second object on the same file sees what has been written out, not values that are
        // still only held in _prefs.
        Preferences reread(PrefsFile());
        if (reread.Load() != PreferencesLoad::Loaded) return {};
        return reread.GetString(LocalisationController::kPreferenceKey);
    }

    // A run with the service on a root object; the frame after lets start handlers run.
    LocalisationController& StartRun() {
        // The preferences are installed before the service exists, because it picks its language
        // from them as it starts.
        Prefs();
        // The new runtime is built before the assignment frees an old one, so tests that start a
        // second run reset _runtime first to keep the two from overlapping.
        _runtime = std::make_unique<Runtime>();
        // The scene is empty; the service and the widgets are added after Start, which lets each
        // test choose what exists before the first frame.
        SceneManager::Register("LocalisationTest", [](Scene&) {});
        EXPECT_TRUE(_runtime->Start("LocalisationTest"));
        GameObject* go = GameObject::Create("Localisation");
        LocalisationController* service = go->AddComponent<LocalisationController>();
        Frame();
        return *service;
    }
    void Frame() { _runtime->Frame(1.0f / 60.0f); }

    // The initial text occurs in no table, so a widget that still shows it has not been refreshed.
    UIText* Text(const std::string& name, const std::string& initial = "initial") {
        auto* text = RectTransform::Create(name)->GetGameObject().AddComponent<UIText>();
        text->SetText(initial);
        return text;
    }
    UILocalisedText* Labelled(const std::string& key, UIText*& text) {
        text = Text("Label-" + key);
        auto* label = text->GetGameObject().AddComponent<UILocalisedText>();
        // The key is set after the component has been added, so the label cannot use it while
        // being added; its first lookup comes with the next frame.
        label->jsonKey = key;
        return label;
    }

    engine::testing::TempDirectory _dir;
    std::filesystem::path _tables;
    std::unique_ptr<Preferences> _prefs;
    std::unique_ptr<Runtime> _runtime;
};

TEST_F(LocalisationTest, FirstRunIsEnglishLeftToRightAndStoresNothing) {
    LocalisationController& service = StartRun();
    EXPECT_TRUE(service.Initialised());
    EXPECT_EQ(LocalisationController::controller, &service);
    EXPECT_EQ(service.currentLanguage, Language::English);
    EXPECT_FALSE(service.RightToLeftLanguage);
    EXPECT_EQ(service.GetText("title"), std::optional<std::string_view>("Planet"));
    // Falling back to English is not a choice, so the key stays absent even in memory.
    EXPECT_FALSE(Prefs().HasKey(LocalisationController::kPreferenceKey));
}

TEST_F(LocalisationTest, StartUpTakesTheStoredLanguageOnlyByItsExactName) {
    struct Case {
        const char* stored;
        Language expected;
        bool rightToLeft;
    };
    const Case cases[] = {
        {"German", Language::German, false},   {"Hebrew", Language::Hebrew, true},
        {"Klingon", Language::English, false}, {"german", Language::English, false},
        {"", Language::English, false},        {"Thai", Language::English, false},
    };
    // "german" differs from a valid name only in case and "Klingon" is unknown, so both fall back
    // without an error. "Thai" is a valid name, so its load is tried and fails with one error.
    for (const Case& c : cases) {
        Prefs().SetString(LocalisationController::kPreferenceKey, c.stored);
        // The capture opens before StartRun because the failed load is logged during start-up.
        engine::testing::LogCapture log;
        LocalisationController& service = StartRun();
        EXPECT_EQ(service.currentLanguage, c.expected) << c.stored;
        EXPECT_EQ(service.RightToLeftLanguage, c.rightToLeft) << c.stored;
        EXPECT_TRUE(service.Initialised());
        // A stored language without a table logs the failed switch, then starts in the default.
        const bool tableMissing = std::string(c.stored) == "Thai";
        EXPECT_EQ(log.Errors().size(), tableMissing ? 1u : 0u) << c.stored;
        // The run ends before its log capture goes out of scope and before the next case builds a
        // runtime.
        _runtime.reset();
    }
}

TEST_F(LocalisationTest, FailedSwitchKeepsTableLanguageAndDirection) {
    LocalisationController& service = StartRun();
    int changes = 0;
    // The address of the counter identifies the subscription. The event is static and the handler
    // refers to a local, so it is removed with the same address before the test ends.
    LocalisationController::onLanguageChangedE.Subscribe(&changes, [&] { ++changes; });
    // Starting from Hebrew makes the checks sharper: from English, a failed switch that fell back
    // to the default language and direction would look the same as one that changed nothing.
    service.SetLocalisation(Language::Hebrew);
    ASSERT_TRUE(service.RightToLeftLanguage);
    EXPECT_EQ(changes, 1);
    struct Case {
        Language language;
        std::string error;
    };
    // The missing table is expected to log a fixed message, while a table that exists but is
    // rejected has its language name appended.
    const Case cases[] = {
        {Language::Thai, std::string(LocalisationController::kMissingTableMessage)},
        {Language::Greek, std::string(LocalisationController::kBadTableMessage) + "Greek"},
        {Language::Korean, std::string(LocalisationController::kBadTableMessage) + "Korean"},
        {Language::Turkish, std::string(LocalisationController::kBadTableMessage) + "Turkish"},
        {Language::Polish, std::string(LocalisationController::kBadTableMessage) + "Polish"},
    };
    for (const Case& c : cases) {
        engine::testing::LogCapture log;
        service.SetLocalisation(c.language);
        // Comparing the whole list demands exactly one error. The capture is new for each case, so
        // earlier errors do not count.
        EXPECT_EQ(log.Errors(), std::vector<std::string>{c.error});
        EXPECT_EQ(service.currentLanguage, Language::Hebrew);
        EXPECT_TRUE(service.RightToLeftLanguage) << "the direction follows the table that is shown";
        EXPECT_EQ(service.GetText("title"), std::optional<std::string_view>("כוכב לכת"));
    }
    EXPECT_EQ(changes, 1) << "a failed switch announces nothing";
    LocalisationController::onLanguageChangedE.Unsubscribe(&changes);
}

TEST_F(LocalisationTest, MissingRightToLeftTableLeavesTheTextsLeftToRight) {
    // The file is removed from this test's own folder, which SetUp fills again for the next test.
    std::filesystem::remove(_tables / "Arabic.json");
    LocalisationController& service = StartRun();
    UIText* text = Text("Plain");
    auto* bidi = text->GetGameObject().AddComponent<UILocalisedBidiText>();
    bidi->jsonKey = "title";
    UIText* companion = bidi->CreateCompanion();
    Frame();
    engine::testing::LogCapture log;
    // SelectLanguage stores the language as well as switching, unlike SetLocalisation. Here the
    // switch fails, so what reaches the disk shows which of the two languages it writes.
    service.SelectLanguage(Language::Arabic);
    Frame();
    EXPECT_FALSE(service.RightToLeftLanguage);
    EXPECT_EQ(text->Text(), "Planet");
    EXPECT_FALSE(companion->GetGameObject().ActiveSelf());
    EXPECT_EQ(StoredOnDisk(), "English") << "the language in use is stored, not the one that failed";
}

TEST_F(LocalisationTest, MissingKeyLogsTwoErrorsAndTheTextKeepsWhatItShowed) {
    LocalisationController& service = StartRun();
    UIText* text = nullptr;
    Labelled("only_english", text);
    Frame();
    // The text has to show "Back" first; otherwise finding it after the switch would not prove
    // that it was kept.
    ASSERT_EQ(text->Text(), "Back");
    engine::testing::LogCapture log;
    service.SetLocalisation(Language::German);
    EXPECT_EQ(text->Text(), "Back");
    // The refresh is triggered by the switch itself, with no frame in between. The first message
    // is the prefix joined directly to the key, and the order of the two is checked too.
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"Localisationonly_english", "Invalid Key: Localisation"}));
    EXPECT_EQ(service.GetText("nowhere"), std::nullopt);
}

TEST_F(LocalisationTest, LabelledTextsRefreshOnEveryChangeWhileEnabled) {
    LocalisationController& service = StartRun();
    UIText* text = nullptr;
    UILocalisedText* label = Labelled("title", text);
    UIText* frozenText = nullptr;
    UILocalisedText* frozen = Labelled("title", frozenText);
    // Both labels have the same key, so this flag alone explains why the second keeps "initial",
    // even through the refresh at start.
    frozen->autoUpdateText = false;
    EXPECT_EQ(text->Text(), "initial") << "the first refresh is at start";
    Frame();
    EXPECT_EQ(text->Text(), "Planet");
    EXPECT_EQ(frozenText->Text(), "initial");

    service.SetLocalisation(Language::Japanese);
    EXPECT_EQ(text->Text(), "惑星");
    EXPECT_EQ(text->Language(), "ja") << "Han characters take the Japanese face";

    label->SetEnabled(false);
    service.SetLocalisation(Language::German);
    EXPECT_EQ(text->Text(), "惑星") << "a disabled text does not listen";
    // No frame runs between enabling and the check, so the refresh has to happen inside
    // SetEnabled.
    label->SetEnabled(true);
    EXPECT_EQ(text->Text(), "Planet (de)") << "enabling again catches up at once";
    EXPECT_EQ(text->Language(), "de");

    // A key set at run time shows once UpdateLocale is called.
    label->jsonKey = "missing_here";
    engine::testing::LogCapture log;
    label->UpdateLocale();
    EXPECT_EQ(text->Text(), "Planet (de)");
    // The two errors are the pair a missing key logs, and the failed lookup leaves the German text
    // in place.
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(LocalisationTest, LabelledTextWithoutWidgetLogsItsNameAndParent) {
    StartRun();
    RectTransform* parent = RectTransform::Create("Panel");
    RectTransform* child = RectTransform::Create("Caption", parent);
    // The object has no UIText. The label finds that out when it starts, so the capture can open
    // after it is added but must open before the frame.
    child->GetGameObject().AddComponent<UILocalisedText>()->jsonKey = "title";
    engine::testing::LogCapture log;
    Frame();
    // This has to stop the test on a mismatch, because the next line indexes the first error.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Caption under Panel"), std::string::npos) << log.Errors()[0];
}

TEST_F(LocalisationTest, BidiTextsSwitchToTheirCompanionForArabicAndHebrew) {
    LocalisationController& service = StartRun();
    UIText* text = Text("Title");
    // The alignment is set before the companion is made, because the companion takes the mirrored
    // side when it is created: Left here becomes Right there.
    text->SetAlignment(HorizontalAlign::Left, VerticalAlign::Middle);
    auto* bidi = text->GetGameObject().AddComponent<UILocalisedBidiText>();
    bidi->jsonKey = "title";
    UIText* companion = bidi->CreateCompanion();
    EXPECT_EQ(companion->Direction(), TextDirection::RightToLeft);
    EXPECT_EQ(companion->Horizontal(), HorizontalAlign::Right);
    UIText* loneText = Text("Lone");
    auto* lone = loneText->GetGameObject().AddComponent<UILocalisedBidiText>();
    lone->jsonKey = "title";
    Frame();
    GameObject& companionObject = companion->GetGameObject();
    EXPECT_EQ(text->Text(), "Planet");
    EXPECT_FALSE(companionObject.ActiveSelf());

    struct Step {
        Language language;
        const char* shown;
        bool rightToLeft;
    };
    const Step steps[] = {{Language::Hebrew, "כוכב לכת", true},
                          {Language::German, "Planet (de)", false},
                          {Language::Arabic, "كوكب", true},
                          {Language::Japanese, "惑星", false}};
    // The steps alternate direction, so the companion has to flip each time: on for Hebrew, off
    // for German, on for Arabic, off for Japanese. One left in its previous state would be caught
    // at the next step.
    for (const Step& s : steps) {
        service.SetLocalisation(s.language);
        EXPECT_EQ(companionObject.ActiveSelf(), s.rightToLeft) << s.shown;
        // The ordinary widget is emptied while the companion shows the text, so the two never show
        // it together.
        EXPECT_EQ(text->Text(), s.rightToLeft ? "" : s.shown);
        if (s.rightToLeft) {
            EXPECT_EQ(companion->Text(), s.shown);
        }
        EXPECT_EQ(loneText->Text(), s.shown)
            << "without a companion the ordinary widget shows every language";
    }
}

TEST_F(LocalisationTest, DisabledBidiTextCatchesUpWhenEnabledAgain) {
    LocalisationController& service = StartRun();
    UIText* text = Text("Title");
    auto* bidi = text->GetGameObject().AddComponent<UILocalisedBidiText>();
    bidi->jsonKey = "title";
    UIText* companion = bidi->CreateCompanion();
    Frame();
    // The whole object is switched off here, not just the component, and the text must miss the
    // language change in the same way.
    text->GetGameObject().SetActive(false);
    service.SetLocalisation(Language::Hebrew);
    EXPECT_EQ(text->Text(), "Planet");
    // Catching up happens inside SetActive: both widgets are checked without running a frame.
    text->GetGameObject().SetActive(true);
    EXPECT_EQ(text->Text(), "");
    EXPECT_EQ(companion->Text(), "כוכב לכת");
    EXPECT_TRUE(companion->GetGameObject().ActiveSelf());
}

TEST_F(LocalisationTest, ChoosingALanguageStoresItAtOnceAndQuitStoresTheCurrentOne) {
    LocalisationController& service = StartRun();
    GameObject& buttonObject = RectTransform::Create("German")->GetGameObject();
    auto* button = buttonObject.AddComponent<Button>();
    auto* languageButton = buttonObject.AddComponent<UIButtonLocalisation>();
    languageButton->selectedLanguage = Language::German;
    std::vector<Language> heard;
    UIButtonLocalisation::onLanguageSelectedE.Subscribe(&heard, [&](Language l) { heard.push_back(l); });
    // The click travels from the button to the language button on the same object, which raises
    // onLanguageSelectedE, and the service answers by switching and storing. No frame has run
    // since the components were added, so that wiring cannot depend on one.
    button->onClick.Invoke();
    UIButtonLocalisation::onLanguageSelectedE.Unsubscribe(&heard);
    EXPECT_EQ(heard, std::vector<Language>{Language::German});
    EXPECT_EQ(service.currentLanguage, Language::German);
    EXPECT_EQ(StoredOnDisk(), "German") << "a run killed now remembers the choice";

    // A switch that is not the player's choice is stored at quit only.
    service.SetLocalisation(Language::Japanese);
    EXPECT_EQ(StoredOnDisk(), "German");
    // Quitting writes the current language, so Japanese replaces the German that the click had
    // stored.
    _runtime->Quit();
    EXPECT_EQ(StoredOnDisk(), "Japanese");
}

TEST_F(LocalisationTest, NextRunStartsInTheChosenLanguage) {
    StartRun();
    // Raising the event directly has the effect of a click on a language button, since the service
    // listens to the event and not to the button.
    UIButtonLocalisation::onLanguageSelectedE.Invoke(Language::Hebrew);
    // The same order as in TearDown. Without dropping _prefs, the next run would read the choice
    // from memory and prove nothing about the file.
    _runtime.reset();
    Preferences::SetInstance(nullptr);
    _prefs.reset();
    LocalisationController& next = StartRun();
    EXPECT_EQ(next.currentLanguage, Language::Hebrew);
    EXPECT_TRUE(next.RightToLeftLanguage);
}

TEST_F(LocalisationTest, LanguageScriptCommandSelectsByName) {
    LocalisationController& service = StartRun();
    InputScript script;
    RegisterLocalisationScriptCommands(script);
    std::string error;
    // Loading accepts the unknown language name, so bad names are counted as failures when the
    // lines run, not when they are parsed.
    ASSERT_TRUE(script.Load("language Japanese\nlanguage Klingon\nlanguage Thai\n", error)) << error;
    InputState state;
    engine::testing::LogCapture log;
    // One call runs the three lines. The two failures come after the good one and must leave
    // Japanese both in use and on disk.
    script.Feed(state, {1280.0f, 720.0f});
    EXPECT_EQ(script.Failures(), 2) << "an unknown name and a language without a table";
    EXPECT_EQ(service.currentLanguage, Language::Japanese);
    EXPECT_EQ(StoredOnDisk(), "Japanese");
}

}  // namespace
