/*
 * Keeps each language's name, tag and native name in one constant table indexed by the enum's
 * value, so the forward look-ups are a single array read through Info. The reverse look-up walks
 * AllLanguages and compares names. The returned views point at string literals, so they stay valid
 * for the whole run.
 */
#include "game/localisation/Language.h"

#include <cassert>

namespace Vextane {

namespace {

struct LanguageInfo {
    std::string_view name;
    std::string_view tag;
    std::string_view nativeName;
};

// In value order: the index is the enum's value.
constexpr std::array<LanguageInfo, kLanguageCount> kInfo{{
    {"Arabic", "ar", "العربية"},
    {"Chinese", "zh-Hans", "简体中文"},
    {"Dutch", "nl", "Nederlands"},
    {"English", "en", "English"},
    {"French", "fr", "Français"},
    {"Filipino", "fil", "Filipino"},
    {"German", "de", "Deutsch"},
    {"Hebrew", "he", "עברית"},
    {"Indonesian", "id", "Bahasa Indonesia"},
    {"Italian", "it", "Italiano"},
    {"Japanese", "ja", "日本語"},
    {"Korean", "ko", "한국어"},
    {"Malay", "ms", "Bahasa Melayu"},
    {"Polish", "pl", "Polski"},
    {"Portuguese", "pt", "Português"},
    {"Russian", "ru", "Русский"},
    {"Spanish", "es", "Español"},
    {"Swedish", "sv", "Svenska"},
    {"Thai", "th", "ไทย"},
    {"Turkish", "tr", "Türkçe"},
    {"Vietnamese", "vi", "Tiếng Việt"},
    {"Greek", "el", "Ελληνικά"},
}};

// Needs a value from 0 to kLanguageCount - 1: Greek, 21, reads the last row. A new language needs
// its row at the index equal to its value.
const LanguageInfo& Info(Language language) {
    const int index = static_cast<int>(language);
    assert(index >= 0 && index < kLanguageCount);
    return kInfo[static_cast<size_t>(index)];
}

}  // namespace

// Built on the first call and shared by later ones. Casting 0 to 21 yields real languages only
// because the enum's values run without gaps.
const std::array<Language, kLanguageCount>& AllLanguages() {
    static const std::array<Language, kLanguageCount> all = [] {
        std::array<Language, kLanguageCount> values{};
        for (int i = 0; i < kLanguageCount; ++i) values[static_cast<size_t>(i)] = static_cast<Language>(i);
        return values;
    }();
    return all;
}

std::string_view LanguageName(Language language) { return Info(language).name; }

// Compares the name column only, so a tag such as "fr" or a native name such as "Deutsch" finds
// nothing.
std::optional<Language> LanguageFromName(std::string_view name) {
    for (Language language : AllLanguages())
        if (LanguageName(language) == name) return language;
    return std::nullopt;
}

bool IsRightToLeft(Language language) { return language == Language::Arabic || language == Language::Hebrew; }

std::string_view LanguageTag(Language language) { return Info(language).tag; }

std::string_view LanguageNativeName(Language language) { return Info(language).nativeName; }

}  // namespace Vextane
