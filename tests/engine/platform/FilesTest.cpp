/*
 * Exercises file access in a real temporary directory, and the name rules for joining paths below
 * a directory. Writes go to a temporary beside the target, which is then renamed over it; the
 * tests check what a reader sees if that is interrupted or done by two writers at once, and which
 * temporaries remain. Results come back through output arguments, which often start with stale
 * content here to show that it is replaced.
 */
#include "engine/platform/Files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Paths.h"
#include "tests/engine/platform/TempDirectory.h"

namespace engine {
namespace {

class FilesTest : public ::testing::Test {
protected:
    // The crash switch is static, so it is reset here even when an ASSERT ended the test early;
    // left on, it would make writes in later tests fail.
    void TearDown() override { Files::SetCrashBeforeRenameForTests(false); }
    testing::TempDirectory _dir;
};

TEST_F(FilesTest, WritesAndReadsBackTextAndBytes) {
    const auto file = _dir.Path() / "CustomPlanetSaveGameData1";
    // Zero bytes and 0xFF show that the content is neither cut at a terminator nor treated as
    // text.
    const std::vector<uint8_t> bytes = {0x05, 0x00, 0x00, 0x00, '{', '}', 0x00, 0xFF};
    ASSERT_EQ(Files::WriteAtomic(file, bytes), FileStatus::Ok);
    std::vector<uint8_t> readBytes = {9, 9, 9};
    ASSERT_EQ(Files::ReadBytes(file, readBytes), FileStatus::Ok);
    EXPECT_EQ(readBytes, bytes);

    // Overwriting replaces the whole content, also with something shorter.
    ASSERT_EQ(Files::WriteAtomic(file, std::string_view("héllo")), FileStatus::Ok);
    // The 8 bytes written first give way to the 6 UTF-8 bytes of "héllo"; any leftover from either
    // the file or this string would show in the comparison.
    std::string text = "previous";
    ASSERT_EQ(Files::ReadText(file, text), FileStatus::Ok);
    EXPECT_EQ(text, "héllo");
    EXPECT_TRUE(Files::Temporaries(file).empty());
}

TEST_F(FilesTest, ReportsWhatWentWrong) {
    std::string text = "stale";
    EXPECT_EQ(Files::ReadText(_dir.Path() / "absent", text), FileStatus::NotFound);
    // A failed read empties the output, so a caller cannot mistake old text for file content.
    EXPECT_TRUE(text.empty());
    // A directory exists but cannot be read as text, hence ReadFailed and not NotFound.
    EXPECT_EQ(Files::ReadText(_dir.Path(), text), FileStatus::ReadFailed);
    EXPECT_EQ(Files::WriteAtomic(_dir.Path() / "no-such-dir" / "file", std::string_view("x")),
              FileStatus::WriteFailed);
    // The failed write did not create the missing parent directory.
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
    // The interrupted write had already finished its temporary, which stays behind with the full
    // new content.
    const std::vector<std::filesystem::path> left = Files::Temporaries(file);
    ASSERT_EQ(left.size(), 1u);
    ASSERT_EQ(Files::ReadText(left[0], text), FileStatus::Ok);
    EXPECT_EQ(text, "new");
}

// Two writers of one file (two instances of the game on one data folder) each write a temporary of
// their own, so the file is always one whole content or the other.
TEST_F(FilesTest, ConcurrentWritersNeverMixTheirContent) {
    const auto file = _dir.Path() / "preferences.json";
    // Different letters and lengths make a mixture or a cut visible: 20000 times 'b', for example,
    // matches neither string.
    const std::string a(20000, 'a');
    const std::string b(30000, 'b');
    ASSERT_EQ(Files::WriteAtomic(file, std::string_view(a)), FileStatus::Ok);
    std::atomic<bool> done{false};
    std::atomic<int> failures{0};
    auto writer = [&](const std::string& content) {
        for (int i = 0; i < 200; ++i)
            if (Files::WriteAtomic(file, std::string_view(content)) != FileStatus::Ok) ++failures;
    };
    std::thread reader([&] {
        std::string text;
        while (!done) {
            // Only a successful read with wrong content counts as a failure here; the status of
            // other reads is ignored.
            if (Files::ReadText(file, text) == FileStatus::Ok && text != a && text != b) ++failures;
        }
    });
    std::thread first(writer, a);
    std::thread second(writer, b);
    first.join();
    second.join();
    // Set after both writers are joined, so the reader keeps going until all 400 writes are over.
    done = true;
    reader.join();
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(Files::Temporaries(file).empty());
}

TEST_F(FilesTest, OnlyTheTemporariesOfGoneWritersAreRemoved) {
    const auto file = _dir.Path() / "preferences.json";
    // Process 1 always runs; a process id past the kernel's limit never does.
    const auto running = _dir.Path() / "preferences.json.tmp.1.0";
    const auto gone = _dir.Path() / "preferences.json.tmp.2147483646.0";
    for (const auto& path : {running, gone})
        ASSERT_EQ(Files::WriteAtomic(path, std::string_view("x")), FileStatus::Ok);
    // The old fixed temporary name as a folder is nobody's write and stands in no write's way.
    std::filesystem::create_directory(_dir.Path() / "preferences.json.tmp");
    // The folder is not listed, and the comparison covers the order too: process 1 comes before
    // 2147483646.
    EXPECT_EQ(Files::Temporaries(file), (std::vector<std::filesystem::path>{running, gone}));
    Files::RemoveAbandonedTemporaries(file);
    EXPECT_EQ(Files::Temporaries(file), (std::vector<std::filesystem::path>{running}));
    EXPECT_EQ(Files::WriteAtomic(file, std::string_view("saved")), FileStatus::Ok);
}

TEST_F(FilesTest, ListsRegularFilesSortedAndDeletes) {
    // Written out of order, so that a sorted list differs from the order of creation.
    for (const char* name : {"b", "a", "c"}) {
        ASSERT_EQ(Files::WriteAtomic(_dir.Path() / name, std::string_view(name)), FileStatus::Ok);
    }
    std::filesystem::create_directory(_dir.Path() / "folder");
    std::vector<std::string> names = {"stale"};
    ASSERT_EQ(Files::List(_dir.Path(), names), FileStatus::Ok);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));

    EXPECT_EQ(Files::Delete(_dir.Path() / "b"), FileStatus::Ok);
    EXPECT_FALSE(Files::Exists(_dir.Path() / "b"));
    // Even an empty directory is refused and stays in place.
    EXPECT_EQ(Files::Delete(_dir.Path() / "folder"), FileStatus::WriteFailed);
    EXPECT_TRUE(Files::Exists(_dir.Path() / "folder"));
}

TEST(PathsTest, RefusesNamesThatLeaveTheirDirectory) {
    // Names are judged part by part without resolving them: "saves/.." would end at the base
    // directory itself and is still refused, while "..." is an ordinary name. The backslash and
    // colon cases are refused although POSIX allows both characters in file names. The last case
    // passes a length because a plain literal would end at its zero byte.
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
        // A refused name must leave the output as it was, so it starts with a recognisable value.
        std::filesystem::path out = "untouched";
        EXPECT_EQ(Paths::Join("/data", c.name, out), c.safe);
        EXPECT_EQ(out, c.safe ? std::filesystem::path("/data") / c.name : std::filesystem::path("untouched"));
    }
}

}  // namespace
}  // namespace engine
