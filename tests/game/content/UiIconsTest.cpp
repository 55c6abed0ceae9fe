// The icon materials (one shared material per icon on the icon shader, picking its drawing), the
// shader's icon numbers, the weapon icons named after their catalogue rows, and the icons of the
// catalogue's planets.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/platform/Files.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "game/content/PlanetCatalogue.h"
#include "game/content/UiIcons.h"
#include "game/content/WeaponCatalogue.h"
#include "game/scenes/GameScenes.h"

using namespace engine;
using namespace game;

namespace {

// Count stands after the last icon and is the number of icons, so the loops here cast every value
// from 0 up to kIconCount - 1 back to a UiIcon. That holds only while the enumerators run on from
// zero without gaps.
constexpr int kIconCount = static_cast<int>(UiIcon::Count);

// This compares enum positions, so the planet icons must stay together with PlanetEarth first and
// PlanetCube last. A planet icon placed outside that range would fail the selectable planets test
// even if it were mapped correctly.
bool IsPlanet(UiIcon icon) { return icon >= UiIcon::PlanetEarth && icon <= UiIcon::PlanetCube; }

TEST(UiIconsTest, EveryIconHasItsOwnSharedMaterialDrawingIt) {
    InitialiseGameContent();
    // Sets drop duplicates, so their sizes reach kIconCount at the end only if no two icons share
    // a material or a name.
    std::set<const Material*> materials;
    std::set<std::string_view> names;
    for (int i = 0; i < kIconCount; ++i) {
        const auto icon = static_cast<UiIcon>(i);
        const std::shared_ptr<Material> material = UiIcons::Get(icon);
        ASSERT_NE(material, nullptr) << i;
        ASSERT_NE(material->GetShader(), nullptr) << i;
        EXPECT_EQ(material->GetShader()->Name(), "UiIcon");
        EXPECT_EQ(material->Name(), "UiIcon/" + std::string(UiIcons::Name(icon)));
        // The material carries the icon's number as a float, which is the value the shader
        // compares with its ICON_ numbers.
        EXPECT_EQ(material->GetFloat(UiIcons::kIconProperty), float(i));
        EXPECT_EQ(UiIcons::Get(icon), material) << "made once and shared";
        materials.insert(material.get());
        EXPECT_FALSE(UiIcons::Name(icon).empty()) << i;
        names.insert(UiIcons::Name(icon));
    }
    EXPECT_EQ(materials.size(), size_t(kIconCount));
    EXPECT_EQ(names.size(), size_t(kIconCount));
    EXPECT_EQ(UiIcons::Name(UiIcon::Count), "");
}

// The shader picks a drawing by ICON_<name>, defined in UiIconIds.glsli; adding an icon anywhere in
// the enum renumbers the icons after it, and this names the file's new text.
TEST(UiIconsTest, TheShaderNumbersTheIconsAsTheEnumDoes) {
    // The whole file is rebuilt as text and compared character by character, so its two heading
    // lines, the order of the defines and the final newline count as much as the numbers.
    std::string expected =
        "// The UiIcon values, one name a drawing, as the game numbers them (UiIcons.h). Kept equal to the\n"
        "// enum by UiIconsTest, which prints this file as it should be when they differ.\n";
    for (int i = 0; i < kIconCount; ++i)
        expected += "#define ICON_" + std::string(UiIcons::Name(static_cast<UiIcon>(i))) + " " +
                    std::to_string(i) + "\n";
    std::string actual;
    ASSERT_EQ(Files::ReadText("game/content/shaders/UiIconIds.glsli", actual), FileStatus::Ok);
    EXPECT_EQ(actual, expected) << "game/content/shaders/UiIconIds.glsli should read:\n" << expected;
}

TEST(UiIconsTest, AWeaponIconIsNamedAfterItsRow) {
    // A weapon icon's name must equal its row's entryName exactly, so renaming a row means
    // renaming its icon too.
    for (const game::WeaponRow& row : game::WeaponCatalogue::Rows())
        EXPECT_EQ(UiIcons::Name(row.icon), row.entryName);
    EXPECT_EQ(UiIcons::Name(UiIcon::TabBeams), "TabBeams");
    EXPECT_EQ(UiIcons::Name(UiIcon::Check), "Check");
}

TEST(UiIconsTest, PlanetNamesMapToTheirIconsAndUnknownNamesToCheck) {
    struct Case {
        std::string_view name;
        UiIcon planet;
    };
    // The lookup is exact: a different case or a trailing space already gives Check, as "earth"
    // and "Earth " show.
    const Case cases[] = {
        {"Earth", UiIcon::PlanetEarth},
        {"Rock", UiIcon::PlanetRock},
        {"Machine", UiIcon::PlanetMachine},
        {"Flat", UiIcon::PlanetFlat},
        {"Custom", UiIcon::PlanetCustom},
        {"Belt", UiIcon::PlanetBelt},
        {"Ghost", UiIcon::PlanetGhost},
        {"Donut", UiIcon::PlanetDonut},
        {"Cube", UiIcon::PlanetCube},
        // The secret shaped Earths show the icon of their shape.
        {"FlatEarth", UiIcon::PlanetFlat},
        {"DonutEarth", UiIcon::PlanetDonut},
        {"CubeEarth", UiIcon::PlanetCube},
        {"", UiIcon::Check},
        {"earth", UiIcon::Check},
        {"Earth ", UiIcon::Check},
        {"Laser", UiIcon::Check},
    };
    for (const Case& c : cases) EXPECT_EQ(UiIcons::ForPlanet(c.name), c.planet) << c.name;
}

TEST(UiIconsTest, EverySelectablePlanetHasItsOwnPlanetIcon) {
    std::set<UiIcon> icons;
    for (const PlanetObject* planet : PlanetCatalogue::Selectable()) {
        const UiIcon icon = UiIcons::ForPlanet(planet->planetName);
        EXPECT_TRUE(IsPlanet(icon)) << planet->planetName;
        icons.insert(icon);
    }
    // Two selectable planets with one icon leave the set short. Flat and FlatEarth, for example,
    // both map to PlanetFlat, so having both selectable would fail here.
    EXPECT_EQ(icons.size(), PlanetCatalogue::Selectable().size());
}

}  // namespace
