#include "engine/platform/Files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Paths.h"
#include "tests/engine/platform/TempDirectory.h"

namespace engine {
namespace {

class FilesTest : public ::testing::Test {
protected:
    void TearDown() override { Files::SetCrashBeforeRenameForTests(false); }
    testing::TempDirectory _dir;
};

TEST_F(FilesTest, WritesAndReadsBackTextAndBytes) {
    const auto file = _dir.Path() / "CustomPlanetSaveGameData1";
    const std::vector<uint8_t> bytes = {0x05, 0x00, 0x00, 0x00, '{', '}', 0x00, 0xFF};
    ASSERT_EQ(Files::WriteAtomic(file, bytes), FileStatus::Ok);
    std::vector<uint8_t> readBytes = {9, 9, 9};
    ASSERT_EQ(Files::ReadBytes(file, readBytes), FileStatus::Ok);
    EXPECT_EQ(readBytes, bytes);

    // Overwriting replaces the whole content, also with something shorter.
    ASSERT_EQ(Files::WriteAtomic(file, std::string_view("héllo")), FileStatus::Ok);
    std::string text = "previous";
    ASSERT_EQ(Files::ReadText(file, text), FileStatus::Ok);
    EXPECT_EQ(text, "héllo");
    EXPECT_FALSE(Files::Exists(Files::TemporaryFor(file)));
}

TEST_F(FilesTest, ReportsWhatWentWrong) {
    std::string text = "stale";
    EXPECT_EQ(Files::ReadText(_dir.Path() / "absent", text), FileStatus::NotFound);
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(Files::ReadText(_dir.Path(), text), FileStatus::ReadFailed);
    EXPECT_EQ(Files::WriteAtomic(_dir.Path() / "no-such-dir" / "file", std::string_view("x")),
              FileStatus::WriteFailed);
    EXPECT_FALSE(Files::Exists(_dir.Path() / "no-such-dir"));
    EXPECT_EQ(Files::Delete(_dir.Path() / "absent"), FileStatus::NotFound);
    std::vector<std::string> names;
    EXPECT_EQ(Files::List(_dir.Path() / "absent", names), FileStatus::NotFound);
}

TEST_F(FilesTest, ACrashBeforeTheRenameLeavesTheOldContent) {
    const auto file = _dir.Path() / "save";
    ASSERT_EQ(Files::WriteAtomic(file, std::string_view("old")), FileStatus::Ok);
    Files::SetCrashBeforeRenameForTests(true);
    EXPECT_EQ(Files::WriteAtomic(file, std::string_view("new")), FileStatus::WriteFailed);
    std::string text;
    ASSERT_EQ(Files::ReadText(file, text), FileStatus::Ok);
    EXPECT_EQ(text, "old");
    ASSERT_EQ(Files::ReadText(Files::TemporaryFor(file), text), FileStatus::Ok);
    EXPECT_EQ(text, "new");
}

TEST_F(FilesTest, ListsRegularFilesSortedAndDeletes) {
    for (const char* name : {"b", "a", "c"}) {
        ASSERT_EQ(Files::WriteAtomic(_dir.Path() / name, std::string_view(name)), FileStatus::Ok);
    }
    std::filesystem::create_directory(_dir.Path() / "folder");
    std::vector<std::string> names = {"stale"};
    ASSERT_EQ(Files::List(_dir.Path(), names), FileStatus::Ok);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));

    EXPECT_EQ(Files::Delete(_dir.Path() / "b"), FileStatus::Ok);
    EXPECT_FALSE(Files::Exists(_dir.Path() / "b"));
    EXPECT_EQ(Files::Delete(_dir.Path() / "folder"), FileStatus::WriteFailed);
    EXPECT_TRUE(Files::Exists(_dir.Path() / "folder"));
}

TEST(PathsTest, RefusesNamesThatLeaveTheirDirectory) {
    const struct {
        std::string_view name;
        bool safe;
    } cases[] = {
        {"CustomPlanetSaveGameData3", true},
        {"saves/slot 1.json", true},
        {"...", true},
        {"planète ☄", true},
        {"", false},
        {"..", false},
        {"../preferences.json", false},
        {"saves/../../etc", false},
        {"saves/..", false},
        {"./slot", false},
        {"/etc/passwd", false},
        {"saves//slot", false},
        {"saves/", false},
        {"..\\up", false},
        {"C:slot", false},
        {std::string_view("a\0b", 3), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        EXPECT_EQ(Paths::IsSafeName(c.name), c.safe);
        std::filesystem::path out = "untouched";
        EXPECT_EQ(Paths::Join("/data", c.name, out), c.safe);
        EXPECT_EQ(out, c.safe ? std::filesystem::path("/data") / c.name : std::filesystem::path("untouched"));
    }
}

}  // namespace
}  // namespace engine
