// The weapon catalogue: every row and tab is labelled in all the language tables; the planet
// scene's weapon list is the catalogue's rows in order, each entry holding a weapon of its row's
// class with the row's panel and starting settings; and every weapon of the list, driven through
// the weapon script commands at the Earth in the middle of the screen, damages it: the freeze ray
// cools the terrain, every other weapon lowers the planet's mass, and the blasts of the spawned
// weapons also kill people; the report counts what was fired.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputState.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "game/content/WeaponCatalogue.h"
#include "game/localisation/Language.h"
#include "game/localisation/LocalisationController.h"
#include "game/planet/PlanetController.h"
#include "game/weapons/WeaponBase.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponReport.h"
#include "game/weapons/WeaponScriptCommands.h"
#include "tests/support/GameHarness.h"

using namespace engine;
using namespace game;
using game::WeaponCatalogue;
using game::WeaponRow;

namespace {

// The running planet controller's statistics.
game::PlanetState& Stats() { return PlanetController::Instance->State(); }

// The names are copied into strings because they become the parameters of WeaponListTest. They are
// collected while the tests are being registered, before any fixture exists, so Rows() has to work
// without a running game.
std::vector<std::string> EntryNames() {
    std::vector<std::string> names;
    for (const WeaponRow& row : WeaponCatalogue::Rows()) names.emplace_back(row.entryName);
    return names;
}

TEST(WeaponCatalogueTest, EveryRowAndTabHasALabelInEveryLanguageTable) {
    int tables = 0;
    for (Vextane::Language language : Vextane::AllLanguages()) {
        const std::string name(Vextane::LanguageName(language));
        std::string text;
        ASSERT_EQ(Files::ReadText(Vextane::LocalisationController::TableFile(language), text), FileStatus::Ok)
            << name;
        // With exceptions turned off, malformed JSON gives a discarded value instead of throwing.
        // That value is not an object, so the next check fails and names the language.
        const nlohmann::json table = nlohmann::json::parse(text, nullptr, false);
        ASSERT_TRUE(table.is_object()) << name;
        ++tables;
        // Expectations rather than assertions let one run list every missing label. The lookup
        // result is tested against end() first, since reading it otherwise would be invalid.
        auto expectLabel = [&](std::string_view key) {
            const auto found = table.find(std::string(key));
            EXPECT_TRUE(found != table.end() && found->is_string() && !found->get<std::string>().empty())
                << name << " lacks " << key;
        };
        for (const WeaponRow& row : WeaponCatalogue::Rows()) expectLabel(row.labelKey);
        for (const game::WeaponTabRow& tab : WeaponCatalogue::Tabs()) expectLabel(tab.labelKey);
    }
    // The loop cannot notice a language that has dropped out of AllLanguages(), so the total is
    // fixed here and has to change whenever a language is added or removed.
    EXPECT_EQ(tables, 22);
}

TEST(WeaponCatalogueTest, FindGivesTheRowOfAnEntryNameAndNothingForOthers) {
    // The addresses are compared, not the contents: Find must point into the same storage that
    // Rows() spans, and not at a copy.
    for (const WeaponRow& row : WeaponCatalogue::Rows())
        EXPECT_EQ(WeaponCatalogue::Find(row.entryName), &row);
    for (const char* name : {"", "laser", "Laser ", "Nukes", "BlackHole"})
        EXPECT_EQ(WeaponCatalogue::Find(name), nullptr) << name;
}

TEST(WeaponCatalogueTest, ThePlanetScenesListIsTheRowsInOrder) {
    GameHarness game{"PlanetStage"};
    game.Frames(2);
    GameObject* host = GameObject::Find("PlanetController");
    ASSERT_NE(host, nullptr);
    WeaponController* controller =
        WeaponCatalogue::AddToScene(*host->GetScene(), *host, Camera::Main()->GetTransform());
    const std::span<const WeaponRow> rows = WeaponCatalogue::Rows();
    // The loop below indexes both lists with the same i, so a difference in length has to end the
    // test here.
    ASSERT_EQ(controller->_weapons.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const WeaponRow& row = rows[i];
        const WeaponController::WeaponList& entry = controller->_weapons[i];
        SCOPED_TRACE(entry._name);
        EXPECT_EQ(entry._name, row.entryName);
        WeaponBase* weapon = entry._weaponObject.Get();
        ASSERT_NE(weapon, nullptr);
        // The row's weaponClass function, given the weapon's object, must return the very
        // component that the list entry holds, so this is a comparison of pointers.
        EXPECT_EQ(row.weaponClass(weapon->GetGameObject()), weapon) << "the row's class";
        EXPECT_EQ(weapon->_weaponCustomisationType, row.panel);
        EXPECT_EQ(entry.WeaponColourIndex, row.initial.colourIndex);
        // The entry keeps both the index and the colour it stands for, and the two must agree. The
        // index is used unchecked, so each row's colourIndex has to lie within the palette.
        EXPECT_EQ(entry.WeaponColour,
                  WeaponCatalogue::Palette()[static_cast<size_t>(row.initial.colourIndex)]);
        EXPECT_EQ(entry.WeaponIntensity, row.initial.intensity);
        EXPECT_EQ(entry.WeaponSpeed, row.initial.speed);
        EXPECT_EQ(entry.WeaponCluster, row.initial.cluster);
    }
    ASSERT_EQ(controller->_weaponColours.size(), WeaponCatalogue::Palette().size());
}

// Starts a planet stage with the catalogue's weapons added and a script player of its own. The
// parameter is a weapon's entry name, read only by the TEST_P below.
class WeaponListTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        game.Frames(2);
        // The time scale is global state, so it is set to normal speed here rather than taken as
        // it was left.
        Time::SetTimeScale(1.0f);
        GameObject* host = GameObject::Find("PlanetController");
        ASSERT_NE(host, nullptr);
        ASSERT_NE(Camera::Main(), nullptr);
        controller = WeaponCatalogue::AddToScene(*host->GetScene(), *host, Camera::Main()->GetTransform());
        // The weapon commands have to be known to the script before any text that uses them is
        // loaded.
        RegisterWeaponScriptCommands(script);
        game.Frames(2);
    }

    // Runs text, one script frame per game frame, then frames more frames.
    void Run(const std::string& text, int frames) {
        std::string error;
        // A failed assertion leaves only Run, not the test that called it: the frames are skipped
        // and the caller carries on with its own checks.
        ASSERT_TRUE(script.Load(text, error)) << error;
        // The script's own waits come out of this count. In the damage test, a hold of 90 and a
        // wait of 90 use part of the 900 frames, and the rest give the shot time to arrive and
        // take effect.
        for (int i = 0; i < frames; ++i) {
            script.Feed(state, {1280.0f, 720.0f});
            game.Frames(1);
        }
        EXPECT_EQ(script.Failures(), 0);
    }

    // Members are destroyed in reverse order, so the game, declared first, outlives the script and
    // the input state. The controller is a plain pointer into the scene and is not owned here.
    GameHarness game{"PlanetStage"};
    InputScript script;
    InputState state;
    WeaponController* controller = nullptr;
};

TEST_P(WeaponListTest, TheWeaponDamagesTheEarth) {
    const std::string name = GetParam();
    const int index = controller->IndexOf(name);
    // IndexOf gives a negative number for a name it lacks, which the cast to size_t below would
    // turn into a huge index.
    ASSERT_GE(index, 0) << name << " is in the list";
    const WeaponBase* weapon = controller->_weapons[static_cast<size_t>(index)]._weaponObject.Get();
    ASSERT_NE(weapon, nullptr);
    // Stats() refers to the live state, so the values are copied before the shot; a reference
    // would show the later values on both sides of the comparison.
    const float mass = Stats()._planetMass;
    const float temperature = Stats()._planetTemp;
    const int people = Stats()._popCount;
    const int fired = WeaponReport::Current().weaponsFired;

    // A weapon that fires while held needs the button kept down for a stretch of frames, while the
    // others need a single shot.
    const std::string shot = weapon->_holdToFire ? "hold 0.5 0.5 90\nwait 90\n" : "fire 0.5 0.5\nwait 1\n";
    Run("weapon " + name + "\n" + shot, 900);
    if (name == "FreezeRay") {
        EXPECT_LT(Stats()._planetTemp, temperature);
    } else {
        EXPECT_LT(Stats()._planetMass, mass) << name;
    }
    // Held weapons and those marked _gauss are left out of the population check and only have to
    // change the mass or the temperature.
    if (!weapon->_holdToFire && !weapon->_gauss) {
        EXPECT_LT(Stats()._popCount, people) << name;
    }
    // Only growth over the earlier count is required, because one trigger may count as several
    // shots.
    EXPECT_GT(WeaponReport::Current().weaponsFired, fired) << name;
}

// As a TEST_F this runs once, outside the weapon list, and has no parameter, so GetParam() must
// not be called in it.
TEST_F(WeaponListTest, AnUnknownNameFailsTheWeaponCommandAndKeepsTheSelection) {
    Run("weapon Laser\n", 2);
    const WeaponBase* laser = WeaponController::_selectedWeapon.Get();
    ASSERT_NE(laser, nullptr);
    std::string error;
    // Loading succeeds because the weapon's name is looked up only when the line runs. The script
    // is fed by hand since Run expects no failures.
    ASSERT_TRUE(script.Load("weapon Lazer\n", error)) << error;
    script.Feed(state, {1280.0f, 720.0f});
    game.Frames(1);
    EXPECT_EQ(script.Failures(), 1);
    EXPECT_EQ(WeaponController::_selectedWeapon.Get(), laser);
}

// The entry name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryWeapon, WeaponListTest, ::testing::ValuesIn(EntryNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
