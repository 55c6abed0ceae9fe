/*
 * Tests a typed key-value store and the JSON file behind it. Setters change memory and leave the
 * store dirty, Save writes it by way of a temporary and a rename, and Load replaces memory with
 * the file's content. Several tests write with one store and read with another, so that the values
 * can only have come from disk. The rest is largely about failure: a damaged file is moved aside
 * before defaults take over, and a file that cannot be read or moved aside is not overwritten by
 * Save.
 */
#include "engine/platform/Preferences.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <functional>
#include <string>

#include "engine/platform/Files.h"
#include "tests/engine/platform/LogCapture.h"
#include "tests/engine/platform/TempDirectory.h"

namespace engine {
namespace {

// Each test gets its own directory and log capture. Captured errors add up over the whole test, so
// a loop has to compare against an earlier count.
class PreferencesTest : public ::testing::Test {
protected:
    void TearDown() override { Files::SetCrashBeforeRenameForTests(false); }

    std::filesystem::path File() const { return _dir.Path() / Preferences::FileName; }
    std::filesystem::path Aside() const {
        // += extends the file name itself, whereas / would make a path below the file.
        std::filesystem::path aside = File();
        aside += Preferences::CorruptSuffix;
        return aside;
    }
    std::string Read(const std::filesystem::path& file) const {
        std::string text;
        // EXPECT is used because a failing ASSERT returns without a value and so needs a void
        // function.
        EXPECT_EQ(Files::ReadText(file, text), FileStatus::Ok);
        return text;
    }
    void Write(std::string_view text) const { ASSERT_EQ(Files::WriteAtomic(File(), text), FileStatus::Ok); }

    testing::TempDirectory _dir;
    testing::LogCapture _log;
};

TEST_F(PreferencesTest, RoundTripsAllTypesAndUnicodeThroughTheFile) {
    // Serves as both key and value; its quotes, newline and tab have to be escaped in JSON.
    const std::string rocket = "planète 惑星 🚀 \"quoted\"\n\ttab";
    {
        Preferences prefs(File());
        ASSERT_EQ(prefs.Load(), PreferencesLoad::Missing);
        prefs.SetInt("Resolution", 3);
        prefs.SetInt("min", INT_MIN);
        prefs.SetInt("max", INT_MAX);
        // Compared for equality after loading, so the text in the file must carry enough digits to
        // give back the same float.
        prefs.SetFloat("volume", 0.1f);
        prefs.SetFloat("whole", 2.0f);
        prefs.SetFloat("huge", -3.4e38f);
        prefs.SetString("USER_LOCALE", "العربية");
        prefs.SetString("empty", "");
        prefs.SetString(rocket, rocket);
        ASSERT_EQ(prefs.Save(), FileStatus::Ok);
        EXPECT_FALSE(prefs.IsDirty());
    }
    Preferences prefs(File());
    ASSERT_EQ(prefs.Load(), PreferencesLoad::Loaded);
    EXPECT_EQ(prefs.GetInt("Resolution"), 3);
    EXPECT_EQ(prefs.GetInt("min"), INT_MIN);
    EXPECT_EQ(prefs.GetInt("max"), INT_MAX);
    EXPECT_EQ(prefs.GetFloat("volume"), 0.1f);
    EXPECT_EQ(prefs.GetFloat("huge"), -3.4e38f);
    // A float with no fraction stays a float, an int stays an int.
    EXPECT_EQ(prefs.GetFloat("whole"), 2.0f);
    EXPECT_EQ(prefs.GetInt("whole", -1), -1);
    EXPECT_EQ(prefs.GetFloat("Resolution", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetString("USER_LOCALE"), "العربية");
    // A stored empty string counts as present and wins over the default.
    EXPECT_TRUE(prefs.HasKey("empty"));
    EXPECT_EQ(prefs.GetString("empty", "default"), "");
    EXPECT_EQ(prefs.GetString(rocket), rocket);
    EXPECT_TRUE(_log.Errors().empty());
}

TEST_F(PreferencesTest, AKeyReadAsAnotherTypeGivesTheDefault) {
    Preferences prefs(File());
    prefs.SetInt("level_1", 40);
    EXPECT_EQ(prefs.GetString("level_1", "none"), "none");
    EXPECT_EQ(prefs.GetFloat("level_1", 1.5f), 1.5f);
    // Setting a key with another type replaces the entry: the 40 is gone, and GetInt falls back to
    // its default 7.
    prefs.SetString("level_1", "forty");
    EXPECT_EQ(prefs.GetInt("level_1", 7), 7);
    EXPECT_EQ(prefs.GetString("level_1"), "forty");
    EXPECT_EQ(prefs.GetInt("absent", 9), 9);
    EXPECT_EQ(prefs.GetString("absent", "d"), "d");
}

TEST_F(PreferencesTest, DeletionsAreSavedToo) {
    Preferences prefs(File());
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    prefs.SetString("c", "3");
    ASSERT_EQ(prefs.Save(), FileStatus::Ok);
    prefs.DeleteKey("a");
    EXPECT_FALSE(prefs.HasKey("a"));
    ASSERT_EQ(prefs.Save(), FileStatus::Ok);

    Preferences reread(File());
    ASSERT_EQ(reread.Load(), PreferencesLoad::Loaded);
    EXPECT_FALSE(reread.HasKey("a"));
    EXPECT_EQ(reread.GetInt("b"), 2);

    reread.DeleteAll();
    EXPECT_FALSE(reread.HasKey("b"));
    // An emptied store still has a file, so the next Load gives Loaded and not Missing.
    ASSERT_EQ(reread.Save(), FileStatus::Ok);
    Preferences empty(File());
    ASSERT_EQ(empty.Load(), PreferencesLoad::Loaded);
    EXPECT_FALSE(empty.HasKey("b"));
    EXPECT_FALSE(empty.HasKey("c"));
}

TEST_F(PreferencesTest, ACrashDuringTheWriteKeepsTheOldFile) {
    Preferences prefs(File());
    prefs.SetInt("TimesLoaded", 1);
    ASSERT_EQ(prefs.Save(), FileStatus::Ok);
    const std::string before = Read(File());

    prefs.SetInt("TimesLoaded", 2);
    Files::SetCrashBeforeRenameForTests(true);
    EXPECT_EQ(prefs.Save(), FileStatus::WriteFailed);
    Files::SetCrashBeforeRenameForTests(false);
    // Save logs its own failure, once, besides returning the status.
    ASSERT_EQ(_log.Errors().size(), 1u);
    EXPECT_EQ(Read(File()), before);
    ASSERT_EQ(Files::Temporaries(File()).size(), 1u);

    // The next start ignores the complete-looking temporary file and removes it.
    Preferences restarted(File());
    ASSERT_EQ(restarted.Load(), PreferencesLoad::Loaded);
    EXPECT_EQ(restarted.GetInt("TimesLoaded"), 1);
    EXPECT_TRUE(Files::Temporaries(File()).empty());

    // The failed save left the change pending, so the next save writes it.
    EXPECT_TRUE(prefs.IsDirty());
    ASSERT_EQ(prefs.Save(), FileStatus::Ok);
    // Loading a second time replaces the 1 that this store still held in memory.
    ASSERT_EQ(restarted.Load(), PreferencesLoad::Loaded);
    EXPECT_EQ(restarted.GetInt("TimesLoaded"), 2);
}

TEST_F(PreferencesTest, ACorruptFileIsReportedKeptAsideAndReplacedByDefaults) {
    // An empty file counts as corrupt, not as missing. 99999999999 is past INT_MAX (2147483647)
    // and 1e300 is past the largest float (about 3.4e38); both make the whole file corrupt instead
    // of being clamped.
    const std::string cases[] = {
        "",
        "{\"ints\": {\"a\": 1}",  // truncated
        "not json at all",
        "[1, 2, 3]",                     // not an object
        "{\"ints\": 5}",                 // section not an object
        "{\"settings\": {}}",            // unknown section
        "{\"ints\": {\"a\": \"one\"}}",  // wrong value types
        "{\"ints\": {\"a\": 1.5}}",
        "{\"ints\": {\"a\": 99999999999}}",
        "{\"floats\": {\"a\": true}}",
        "{\"floats\": {\"a\": 1e300}}",
        "{\"strings\": {\"a\": 1}}",
        "{\"ints\": {\"a\": 1}, \"strings\": {\"a\": \"1\"}}",  // one key, two types
        "{\"strings\": {\"a\": \"\xC3\x28\"}}",                 // invalid UTF-8
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        Write(text);
        // The capture spans the loop, so the one new error of this case is measured from here.
        const size_t errorsBefore = _log.Errors().size();
        Preferences prefs(File());
        // Set before Load to show that a corrupt file also clears what memory held.
        prefs.SetInt("stale", 1);

        EXPECT_EQ(prefs.Load(), PreferencesLoad::Corrupt);
        ASSERT_EQ(_log.Errors().size(), errorsBefore + 1);
        EXPECT_EQ(_log.Errors().back(), Preferences::CorruptMessage);
        EXPECT_FALSE(prefs.HasKey("stale"));
        // The file is moved, not copied: its path is free and the aside file has the same bytes.
        // From the second case on, the aside file of the case before is replaced.
        EXPECT_FALSE(Files::Exists(File()));
        EXPECT_EQ(Read(Aside()), text);

        // The game goes on with defaults and can save again.
        EXPECT_EQ(prefs.GetInt("a", 5), 5);
        prefs.SetInt("a", 6);
        ASSERT_EQ(prefs.Save(), FileStatus::Ok);
        Preferences reread(File());
        ASSERT_EQ(reread.Load(), PreferencesLoad::Loaded);
        EXPECT_EQ(reread.GetInt("a"), 6);
    }
}

TEST_F(PreferencesTest, AFileThatCannotBeReadIsNeverOverwritten) {
    // Opening a FIFO for reading normally blocks until a writer appears, so Load has to turn it
    // down without waiting.
    const auto fifo = [this] { ASSERT_EQ(::mkfifo(File().c_str(), 0644), 0); };
    // /dev/null reads as empty, yet the expected result is ReadFailed and not the Corrupt that an
    // empty regular file gives.
    const auto deviceLink = [this] { std::filesystem::create_symlink("/dev/null", File()); };
    for (const auto& make : {std::function<void()>(fifo), std::function<void()>(deviceLink)}) {
        // Clears the entry of the previous round; for the symlink case this would remove the link,
        // not its target.
        std::filesystem::remove(File());
        make();
        // symlink_status does not follow links, so a rename over the link would show up as a
        // change to a regular file.
        const auto type = std::filesystem::symlink_status(File()).type();
        Preferences prefs(File());
        EXPECT_EQ(prefs.Load(), PreferencesLoad::ReadFailed);
        prefs.SetInt("Resolution", 2);
        EXPECT_EQ(prefs.Save(), FileStatus::WriteFailed);
        EXPECT_EQ(std::filesystem::symlink_status(File()).type(), type) << "the file is left as it was";
        // The refused change stays pending in memory.
        EXPECT_TRUE(prefs.IsDirty());
    }
}

TEST_F(PreferencesTest, ACorruptFileThatCannotBeKeptAsideIsLeftAlone) {
    Write("not json at all");
    // A folder that is not empty takes the aside path, so the corrupt file cannot be renamed onto
    // it.
    std::filesystem::create_directories(Aside() / "occupied");
    Preferences prefs(File());
    EXPECT_EQ(prefs.Load(), PreferencesLoad::Corrupt);
    ASSERT_EQ(_log.Errors().size(), 1u);
    prefs.SetInt("Resolution", 2);
    // Saving now would destroy the only copy of the damaged text, so it is refused.
    EXPECT_EQ(prefs.Save(), FileStatus::WriteFailed);
    EXPECT_EQ(Read(File()), "not json at all");

    // Once the way is clear, the next start keeps the file aside and saves again.
    std::filesystem::remove_all(Aside());
    EXPECT_EQ(prefs.Load(), PreferencesLoad::Corrupt);
    // Set again because a corrupt Load drops the values held in memory.
    prefs.SetInt("Resolution", 2);
    EXPECT_EQ(prefs.Save(), FileStatus::Ok);
    EXPECT_EQ(Read(Aside()), "not json at all");
}

TEST_F(PreferencesTest, FilesPastTheSizeCapAreNeitherReadNorWritten) {
    // This is well-formed JSON, 22 bytes over the cap (19 before the value and 3 after it), so its
    // size alone makes it corrupt.
    const std::string big =
        std::string(R"({"strings": {"a": ")") + std::string(Preferences::kMaxFileBytes, 'x') + "\"}}";
    Write(big);
    Preferences prefs(File());
    EXPECT_EQ(prefs.Load(), PreferencesLoad::Corrupt);
    EXPECT_EQ(Read(Aside()), big);

    // The value alone fills the cap, so with the JSON around it the file would be too large.
    prefs.SetString("a", std::string(Preferences::kMaxFileBytes, 'x'));
    EXPECT_EQ(prefs.Save(), FileStatus::WriteFailed);
    // Load moved the big file away, and the refused Save put nothing in its place.
    EXPECT_FALSE(Files::Exists(File()));
    // The size is judged at each Save, so a shorter value makes the store writable again.
    prefs.SetString("a", "short");
    EXPECT_EQ(prefs.Save(), FileStatus::Ok);
}

TEST_F(PreferencesTest, AMissingFileIsAnEmptyStoreWithoutError) {
    Preferences prefs(File());
    EXPECT_EQ(prefs.Load(), PreferencesLoad::Missing);
    EXPECT_FALSE(prefs.HasKey("Version"));
    EXPECT_TRUE(_log.Errors().empty());
    // Nothing changed, so nothing is written.
    EXPECT_EQ(prefs.Save(), FileStatus::Ok);
    EXPECT_FALSE(Files::Exists(File()));
}

TEST_F(PreferencesTest, TheRuntimeSetsTheProcessWideInstance) {
    Preferences prefs(File());
    // The store is a local object and the instance merely points to it, so the pointer has to be
    // cleared before prefs goes out of scope.
    Preferences::SetInstance(&prefs);
    EXPECT_TRUE(Preferences::HasInstance());
    Preferences::Instance().SetInt("ReviewLeft", 1);
    EXPECT_EQ(prefs.GetInt("ReviewLeft"), 1);
    Preferences::SetInstance(nullptr);
    EXPECT_FALSE(Preferences::HasInstance());
}

}  // namespace
}  // namespace engine
