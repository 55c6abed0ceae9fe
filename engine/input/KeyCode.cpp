/*
 * Converts between key names and codes by position. Letters, digits and the remaining keys form
 * unbroken runs in KeyCode, so a table index plus the first code of the run gives the key, and
 * subtraction leads back to the name. A name is folded to one spelling, then tried as a single
 * character, as a canonical name and last as an alias. Reordering or inserting codes from UpArrow
 * on needs the same change in the name table.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace engine {

namespace {
struct NamedKey {
    std::string_view name;
    KeyCode code;
};

// Canonical names of the keys that are neither letters nor digits, in KeyCode order from UpArrow.
constexpr std::array<std::string_view, kKeyCodeCount - static_cast<int>(KeyCode::UpArrow)> kNamedKeys = {
    "up",        "down",      "left",       "right",       "space",     "escape",     "return",
    "tab",       "backspace", "left shift", "right shift", "left ctrl", "right ctrl", "left alt",
    "right alt", "f1",        "f2",         "f3",          "f4",        "f5",         "f6",
    "f7",        "f8",        "f9",         "f10",         "f11",       "f12",
};

// These names are compared as written with folded input, so an entry must be lower case without
// spaces, '_' or '-' or it can never match.
constexpr NamedKey kAliases[] = {
    {"esc", KeyCode::Escape},
    {"enter", KeyCode::Return},
    {"uparrow", KeyCode::UpArrow},
    {"downarrow", KeyCode::DownArrow},
    {"leftarrow", KeyCode::LeftArrow},
    {"rightarrow", KeyCode::RightArrow},
    {"shift", KeyCode::LeftShift},
    {"ctrl", KeyCode::LeftControl},
    {"control", KeyCode::LeftControl},
    {"leftcontrol", KeyCode::LeftControl},
    {"rightcontrol", KeyCode::RightControl},
    {"alt", KeyCode::LeftAlt},
};

constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kDigits = "0123456789";

// Lower-case ASCII with spaces, '_' and '-' dropped, so that spellings of one name compare equal.
// Names longer than the buffer match nothing (no key name is that long).
struct Folded {
    // Dropped separators do not count towards the 24 characters.
    std::array<char, 24> chars{};
    size_t size = 0;
    bool overflow = false;

    explicit Folded(std::string_view text) {
        for (const char c : text) {
            if (c == ' ' || c == '_' || c == '-') continue;
            if (size == chars.size()) {
                overflow = true;
                return;
            }
            chars[size++] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }
    // The view points into this object and must not outlive it.
    std::string_view View() const { return {chars.data(), size}; }
};
}  // namespace

KeyCode KeyCodeFromName(std::string_view name) {
    const Folded folded(name);
    // A name made only of separators, such as "-", folds to nothing and names no key.
    if (folded.overflow || folded.size == 0) return KeyCode::None;
    const std::string_view key = folded.View();
    if (key.size() == 1) {
        if (const size_t i = kLetters.find(key[0]); i != std::string_view::npos) {
            // "C" folds to "c", found at index 2, and A + 2 is KeyCode::C.
            return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + static_cast<int>(i));
        }
        if (const size_t i = kDigits.find(key[0]); i != std::string_view::npos) {
            return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + static_cast<int>(i));
        }
    }
    for (size_t i = 0; i < kNamedKeys.size(); ++i) {
        // Canonical names contain spaces, so they are folded too: "left shift" and "Left_Shift"
        // both become "leftshift". The temporary lasts until the comparison is done.
        if (Folded(kNamedKeys[i]).View() == key) {
            return static_cast<KeyCode>(static_cast<int>(KeyCode::UpArrow) + static_cast<int>(i));
        }
    }
    for (const NamedKey& alias : kAliases) {
        if (alias.name == key) return alias.code;
    }
    return KeyCode::None;
}

std::string_view KeyCodeName(KeyCode code) {
    const int c = static_cast<int>(code);
    // The substring views a constant with static storage, so the caller may keep it.
    if (code >= KeyCode::A && code <= KeyCode::Z) return kLetters.substr(c - static_cast<int>(KeyCode::A), 1);
    if (code >= KeyCode::Alpha0 && code <= KeyCode::Alpha9) {
        return kDigits.substr(c - static_cast<int>(KeyCode::Alpha0), 1);
    }
    if (code >= KeyCode::UpArrow && code < KeyCode::Count)
        return kNamedKeys[c - static_cast<int>(KeyCode::UpArrow)];
    return "none";
}

}  // namespace engine
