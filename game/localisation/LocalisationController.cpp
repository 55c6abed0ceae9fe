#include "game/localisation/LocalisationController.h"

#include <nlohmann/json.hpp>

#include <string>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "game/core/DataFiles.h"
#include "game/localisation/UIButtonLocalisation.h"

using namespace engine;

namespace Vextane {

namespace {

std::filesystem::path& TableFolderOverride() {
    static std::filesystem::path folder;
    return folder;
}

std::string TableFileName(Language language) { return std::string(LanguageName(language)) + ".json"; }

// Far past the longest shipped key, text and table (29 bytes, 144 bytes and 12 kB): a table past
// these is damaged, and its texts would be shaped and drawn on every change of language.
constexpr size_t kMaxKeyBytes = 256;
constexpr size_t kMaxTextBytes = 4096;
constexpr uintmax_t kMaxTableBytes = 1 << 20;

// Reads and checks a table: a JSON object whose every value is a string, keys and texts within
// their lengths. False (nothing logged) when the text is anything else; out is untouched then.
bool ParseTable(const std::string& text, std::map<std::string, std::string, std::less<>>& out) {
    if (text.size() > kMaxTableBytes) return false;
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    std::map<std::string, std::string, std::less<>> table;
    for (const auto& [key, value] : doc.items()) {
        if (!value.is_string() || key.size() > kMaxKeyBytes) return false;
        std::string localised = value.get<std::string>();
        if (localised.size() > kMaxTextBytes) return false;
        table.emplace(key, std::move(localised));
    }
    out = std::move(table);
    return true;
}

}  // namespace

void LocalisationController::SetTableFolder(std::filesystem::path folder) {
    TableFolderOverride() = std::move(folder);
}

std::filesystem::path LocalisationController::TableFile(Language language) {
    const std::string name = TableFileName(language);
    const std::filesystem::path& folder = TableFolderOverride();
    if (!folder.empty()) {
        std::error_code error;
        std::filesystem::path file = folder / name;
        return std::filesystem::is_regular_file(file, error) ? file : std::filesystem::path();
    }
    std::filesystem::path file;
    return game::FindDataFile("Localisation/" + name, file) ? file : std::filesystem::path();
}

void LocalisationController::Awake() {
    controller.Set(this);
    _initialised = false;
    Language language = DEFAULT_LANGUAGE;
    if (Preferences::HasInstance()) {
        const Preferences& prefs = Preferences::Instance();
        if (prefs.HasKey(kPreferenceKey)) {
            // A stored name that matches no language (an old build's, a hand edit) falls back.
            if (std::optional<Language> stored = LanguageFromName(prefs.GetString(kPreferenceKey)))
                language = *stored;
        }
    }
    SetLocalisation(language);
    _initialised = true;
}

void LocalisationController::OnEnable() {
    UIButtonLocalisation::onLanguageSelectedE.Subscribe(
        this, [this](Language language) { SelectLanguage(language); });
}

void LocalisationController::OnDisable() { UIButtonLocalisation::onLanguageSelectedE.Unsubscribe(this); }

void LocalisationController::OnDestroy() { controller.Release(this); }

void LocalisationController::OnApplicationQuit() { StoreLanguage(); }

void LocalisationController::SetLocalisation(Language language) {
    const std::filesystem::path file = TableFile(language);
    std::error_code error;
    // Checked before reading, so a huge file is never read into memory.
    const bool tooLarge = !file.empty() && std::filesystem::file_size(file, error) > kMaxTableBytes && !error;
    std::string text;
    if (!tooLarge && (file.empty() || Files::ReadText(file, text) != FileStatus::Ok)) {
        Log::Error(kMissingTableMessage);
        return;
    }
    if (tooLarge || !ParseTable(text, localisedTexts)) {
        Log::Error(std::string(kBadTableMessage) + std::string(LanguageName(language)));
        return;
    }
    currentLanguage = language;
    RightToLeftLanguage = IsRightToLeft(language);
    onLanguageChangedE.Invoke();
}

void LocalisationController::SelectLanguage(Language language) {
    SetLocalisation(language);
    StoreLanguage();
}

std::optional<std::string_view> LocalisationController::GetText(std::string_view identifier) const {
    const auto found = localisedTexts.find(identifier);
    if (found != localisedTexts.end()) return std::string_view(found->second);
    Log::Error(Name() + std::string(identifier));
    Log::Error(std::string(kInvalidKeyMessage) + Name());
    return std::nullopt;
}

void LocalisationController::StoreLanguage() const {
    if (!Preferences::HasInstance()) return;
    Preferences& prefs = Preferences::Instance();
    prefs.SetString(kPreferenceKey, LanguageName(currentLanguage));
    if (prefs.Save() != FileStatus::Ok) Log::Warning("the chosen language was not saved");
}

}  // namespace Vextane
