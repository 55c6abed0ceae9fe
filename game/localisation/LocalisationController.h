#pragma once

// The language service: loads one table per language (data/Localisation/<Name>.json, a JSON object
// from key to text), answers key look-ups, remembers the player's language across runs under the
// "USER_LOCALE" preference and announces every switch so that labelled texts refresh themselves.
// There is no mapping from the device's language: a first run is in DEFAULT_LANGUAGE.
//
// One lives on a persistent object; `controller` is the one created last. It chooses the language
// while it is created (Awake), so labelled texts started in the same scene already find a table.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SingleInstance.h"
#include "game/localisation/Language.h"

namespace Vextane {

class LocalisationController final : public engine::Component {
public:
    using LanguageChangedEventHandler = engine::Event<>;

    static constexpr std::string_view kPreferenceKey = "USER_LOCALE";
    static constexpr Language DEFAULT_LANGUAGE = Language::English;
    // The error line of a switch to a language whose table file is absent or unreadable.
    static constexpr std::string_view kMissingTableMessage = "Text resource does not exist";
    // The error line, followed by the language's name, of a table that is not an object of strings,
    // or whose file, keys or texts are too long to be a table of this game (1 MB, 256 and 4096
    // bytes).
    static constexpr std::string_view kBadTableMessage = "Text resource is not a table of texts: ";
    static constexpr std::string_view kInvalidKeyMessage = "Invalid Key: ";

    // The service created last; null once it is destroyed.
    static inline engine::SingleInstance<LocalisationController> controller;
    // Raised after every successful switch, when the new table and language are in place.
    static inline LanguageChangedEventHandler onLanguageChangedE;

    // The current table; replaced as a whole by each successful switch.
    std::map<std::string, std::string, std::less<>> localisedTexts;
    // The language of the current table.
    Language currentLanguage = DEFAULT_LANGUAGE;
    // True while currentLanguage is Arabic or Hebrew: it follows the table, so a table that fails to
    // load never leaves left-to-right texts behind right-to-left companions.
    bool RightToLeftLanguage = false;

    // True once the start-up choice of language is done.
    bool Initialised() const { return _initialised; }

    // Switches to language's table. When the table is missing or malformed, an error is logged and
    // the previous table, language and direction stay.
    void SetLocalisation(Language language);
    // The player's choice (a language button, the `language` script command): switches, then stores
    // the current language at once, since a phone is rarely quit normally.
    void SelectLanguage(Language language);
    // The current table's text for identifier. A missing key logs two errors and gives nothing. The
    // view stays valid until the next successful switch.
    std::optional<std::string_view> GetText(std::string_view identifier) const;

    // The folder tables are read from; empty (the default) means data/Localisation, looked for as
    // every data file is. Tests point it at their own tables.
    static void SetTableFolder(std::filesystem::path folder);
    // The file that holds language's table, or an empty path when there is none.
    static std::filesystem::path TableFile(Language language);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    // Writes currentLanguage's name under kPreferenceKey and flushes; logged when it fails.
    void StoreLanguage() const;

    bool _initialised = false;
};

}  // namespace Vextane
