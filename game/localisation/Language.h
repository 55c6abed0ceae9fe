#pragma once

// The 22 languages the game's texts come in. A language's name is its table's file name under
// data/Localisation/ and the value stored under the "USER_LOCALE" preference, so names and values
// never change.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Vextane {

enum class Language : int32_t {
    Arabic = 0,
    Chinese = 1,
    Dutch = 2,
    English = 3,
    French = 4,
    Filipino = 5,
    German = 6,
    Hebrew = 7,
    Indonesian = 8,
    Italian = 9,
    Japanese = 10,
    Korean = 11,
    Malay = 12,
    Polish = 13,
    Portuguese = 14,
    Russian = 15,
    Spanish = 16,
    Swedish = 17,
    Thai = 18,
    Turkish = 19,
    Vietnamese = 20,
    Greek = 21,
};

inline constexpr int kLanguageCount = 22;

// Every language in value order.
const std::array<Language, kLanguageCount>& AllLanguages();

// The value's name ("Arabic", "Chinese", ...).
std::string_view LanguageName(Language language);
// The language whose name equals `name` exactly (case included); nothing for any other text.
std::optional<Language> LanguageFromName(std::string_view name);
// Arabic and Hebrew.
bool IsRightToLeft(Language language);
// The BCP 47 tag the text widgets shape with: it picks language forms and the CJK face
// (Chinese is Simplified: "zh-Hans").
std::string_view LanguageTag(Language language);
// The language's name in itself, as a language button shows it whatever the current language.
std::string_view LanguageNativeName(Language language);

}  // namespace Vextane
