/*
 * Checks the mapping between key codes and their names in both directions. The first test walks
 * the enum, so a new key without a readable name fails it; the second lists spellings that scripts
 * may use.
 */
#include "engine/input/KeyCode.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(KeyCodeTest, EveryKeyReadsBackFromItsName) {
    // Starts at A to leave out None, and relies on the enum values running without gaps up to
    // kKeyCodeCount.
    for (int c = static_cast<int>(KeyCode::A); c < kKeyCodeCount; ++c) {
        const auto code = static_cast<KeyCode>(c);
        SCOPED_TRACE(c);
        ASSERT_NE(KeyCodeName(code), "");
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(code)), code) << KeyCodeName(code);
    }
}

TEST(KeyCodeTest, ScriptNamesIgnoreCaseAndSeparators) {
    // Short forms such as "shift", "alt" and "up" pick one key, the left one for the modifiers. A
    // name has to match as a whole: "spacebar" and "aa" begin like real keys but still give None.
    const struct {
        const char* name;
        KeyCode code;
    } cases[] = {
        {"space", KeyCode::Space},
        {"SPACE", KeyCode::Space},
        {"Q", KeyCode::Q},
        {"0", KeyCode::Alpha0},
        {"9", KeyCode::Alpha9},
        {"Escape", KeyCode::Escape},
        {"esc", KeyCode::Escape},
        {"enter", KeyCode::Return},
        {"Return", KeyCode::Return},
        {"UpArrow", KeyCode::UpArrow},
        {"up", KeyCode::UpArrow},
        {"left", KeyCode::LeftArrow},
        {"LeftShift", KeyCode::LeftShift},
        {"left_shift", KeyCode::LeftShift},
        {"shift", KeyCode::LeftShift},
        {"right ctrl", KeyCode::RightControl},
        {"RightControl", KeyCode::RightControl},
        {"alt", KeyCode::LeftAlt},
        {"F1", KeyCode::F1},
        {"f12", KeyCode::F12},
        {"backspace", KeyCode::Backspace},
        {"Tab", KeyCode::Tab},
        {"", KeyCode::None},
        {"f13", KeyCode::None},
        {"spacebar", KeyCode::None},
        {"aa", KeyCode::None},
        {"a very long name that fits no key at all", KeyCode::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeyCodeFromName(c.name), c.code);
    }
}

}  // namespace
}  // namespace engine
