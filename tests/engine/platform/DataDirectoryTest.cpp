/*
 * Tests how the data directory is chosen and used. Resolve is checked as a function of three
 * values, while the second test goes through the process environment and therefore saves and
 * restores the variable it changes.
 */
#include "engine/platform/DataDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/engine/platform/TempDirectory.h"

namespace engine {
namespace {

TEST(DataDirectoryTest, ResolvesFromTheEnvironmentInOrder) {
    // An empty dataDir or xdg counts as unset, and a relative xdg is skipped in favour of home.
    // dataDir is used as given, the other two get a suffix, and with none set the result is an
    // empty path.
    const struct {
        const char* dataDir;
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/ci/data", "/xdg", "/home/p", "/ci/data"},
        {"", "/xdg", "/home/p", "/xdg/shatterworld"},
        {nullptr, "/xdg", "/home/p", "/xdg/shatterworld"},
        {nullptr, "relative/xdg", "/home/p", "/home/p/.local/share/shatterworld"},
        {nullptr, "", "/home/p", "/home/p/.local/share/shatterworld"},
        {nullptr, nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(DataDirectory::Resolve(c.dataDir, c.xdg, c.home), std::filesystem::path(c.expected));
    }
}

TEST(DataDirectoryTest, IsCreatedOnFirstUseAndJoinsOnlySafeNames) {
    testing::TempDirectory temp;
    const char* previous = std::getenv("SHATTERWORLD_DATA_DIR");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    // Two levels are missing, so the parent has to be created too.
    const auto wanted = temp.Path() / "nested" / "data";
    ::setenv("SHATTERWORLD_DATA_DIR", wanted.c_str(), 1);
    // Reset follows the change of the variable, so that Path resolves again with the new value.
    DataDirectory::Reset();

    EXPECT_EQ(DataDirectory::Path(), wanted);
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
    std::filesystem::path slot;
    ASSERT_TRUE(DataDirectory::File("CustomPlanetSaveGameData0", slot));
    EXPECT_EQ(slot, wanted / "CustomPlanetSaveGameData0");
    EXPECT_FALSE(DataDirectory::File("../outside", slot));

    if (saved) {
        ::setenv("SHATTERWORLD_DATA_DIR", saved->c_str(), 1);
    } else {
        ::unsetenv("SHATTERWORLD_DATA_DIR");
    }
    DataDirectory::Reset();
}

}  // namespace
}  // namespace engine
