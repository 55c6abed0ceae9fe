// The shipped language tables: every one is found, parses as a table of texts, has every key that
// any other has with a non-empty text, and is written sorted with one key a line.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "game/localisation/Language.h"
#include "game/localisation/LocalisationController.h"

using namespace engine;
using namespace Vextane;

namespace {

using Table = std::map<std::string, std::string>;

// Every table that exists, by language name; failures are reported where they are met.
std::map<std::string, Table> LoadAll(std::map<std::string, std::string>* texts = nullptr) {
    std::map<std::string, Table> tables;
    // A language enters the result once its file has been found, read and parsed as an object. A
    // bad one is reported and left out while the loop goes on to the rest.
    for (Language language : AllLanguages()) {
        const std::string name(LanguageName(language));
        const std::filesystem::path file = LocalisationController::TableFile(language);
        if (file.empty()) {
            ADD_FAILURE() << "no table for " << name;
            continue;
        }
        std::string text;
        if (Files::ReadText(file, text) != FileStatus::Ok) {
            ADD_FAILURE() << "cannot read " << file;
            continue;
        }
        // The last argument turns exceptions off, so malformed JSON comes back as a discarded
        // value and is reported below instead of ending the whole test.
        const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
            ADD_FAILURE() << name << " is not a JSON object";
            continue;
        }
        // Indexing creates the entry before a key is read, so an empty object still counts as a
        // loaded table.
        Table& table = tables[name];
        for (const auto& [key, value] : doc.items()) {
            if (!value.is_string()) {
                ADD_FAILURE() << name << ": " << key << " is not a string";
                continue;
            }
            table[key] = value.get<std::string>();
        }
        if (texts) (*texts)[name] = std::move(text);
    }
    return tables;
}

TEST(LanguageTablesTest, EveryLanguageHasATableThatParses) {
    const std::map<std::string, Table> tables = LoadAll();
    // The map is keyed by name, so the size drops both when a table fails to load and when two
    // languages share one name.
    EXPECT_EQ(tables.size(), static_cast<size_t>(kLanguageCount));
    for (const auto& [name, table] : tables) {
        EXPECT_GT(table.size(), 100u) << name;
        EXPECT_TRUE(table.contains("EMPTY")) << name << " lacks the key the save slots show";
    }
}

TEST(LanguageTablesTest, EveryTableHasEveryKeyWithAText) {
    const std::map<std::string, Table> tables = LoadAll();
    // The union of keys is the reference, not one chosen language: a key found in a single table
    // makes each of the others fail.
    std::set<std::string> allKeys;
    for (const auto& [name, table] : tables)
        for (const auto& [key, value] : table) allKeys.insert(key);
    for (const auto& [name, table] : tables) {
        for (const std::string& key : allKeys) {
            const auto found = table.find(key);
            if (found == table.end())
                ADD_FAILURE() << name << " lacks " << key;
            else
                EXPECT_FALSE(found->second.empty()) << name << ": " << key << " is empty";
        }
    }
}

TEST(LanguageTablesTest, PlaceholdersMatchTheDefaultLanguage) {
    const std::map<std::string, Table> tables = LoadAll();
    // at throws when the default table did not load, so the test fails instead of comparing
    // against an empty table.
    const Table& english = tables.at(std::string(LanguageName(LocalisationController::DEFAULT_LANGUAGE)));
    for (const auto& [name, table] : tables)
        for (const auto& [key, value] : table) {
            const auto base = english.find(key);
            if (base == english.end()) continue;
            // Presence is compared in both directions, not the number of uses: "{0} km" against
            // "km" fails, while "{0} {0}" against "{0}" passes.
            EXPECT_EQ(base->second.find("{0}") != std::string::npos, value.find("{0}") != std::string::npos)
                << name << ": " << key;
        }
}

TEST(LanguageTablesTest, TablesAreSortedWithOneKeyALine) {
    std::map<std::string, std::string> texts;
    // One call fills both maps, and a name reaches texts only after its table exists, so the at
    // below finds it.
    const std::map<std::string, Table> tables = LoadAll(&texts);
    for (const auto& [name, text] : texts) {
        std::istringstream lines(text);
        std::string line;
        std::vector<std::string> keys;
        int count = 0;
        while (std::getline(lines, line)) {
            ++count;
            if (line == "{" || line == "}") continue;
            // `  "key": "text",`: the key is the first quoted string.
            ASSERT_EQ(line.rfind("  \"", 0), 0u) << name << " line " << count << ": " << line;
            // In `  "EMPTY": "x",` the key starts at index 3 and its closing quote is at 8, so 8 -
            // 3 = 5 characters are taken.
            keys.push_back(line.substr(3, line.find('"', 3) - 3));
        }
        // A line with two entries gives one key here and two in the parsed table. A key written on
        // two lines gives two here and one there.
        EXPECT_EQ(keys.size(), tables.at(name).size()) << name << " has lines holding several keys";
        // Strings compare byte by byte, so upper-case letters sort before lower-case ones.
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end())) << name << " is not sorted by key";
    }
}

TEST(LanguageTest, NamesRoundTripAndOnlyArabicAndHebrewAreRightToLeft) {
    int rightToLeft = 0;
    for (Language language : AllLanguages()) {
        EXPECT_EQ(LanguageFromName(LanguageName(language)), language);
        EXPECT_FALSE(LanguageTag(language).empty());
        EXPECT_FALSE(LanguageNativeName(language).empty());
        rightToLeft += IsRightToLeft(language) ? 1 : 0;
    }
    // A total of two, with Arabic and Hebrew both confirmed below, rules out a third right-to-left
    // language.
    EXPECT_EQ(rightToLeft, 2);
    EXPECT_TRUE(IsRightToLeft(Language::Arabic));
    EXPECT_TRUE(IsRightToLeft(Language::Hebrew));
    EXPECT_EQ(LanguageName(Language::Greek), "Greek");
    EXPECT_EQ(static_cast<int>(Language::Greek), 21);
    EXPECT_EQ(LanguageTag(Language::Chinese), "zh-Hans");
    // The lookup is case-sensitive, and an unknown name gives no value instead of a default
    // language.
    EXPECT_EQ(LanguageFromName("english"), std::nullopt);
}

}  // namespace
