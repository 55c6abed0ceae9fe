// The icon materials (one shared material per icon on the icon shader, picking its drawing) and
// the icons of the weapon list's entries and of the catalogue's planets.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "game/content/PlanetCatalogue.h"
#include "game/content/UiIcons.h"
#include "game/scenes/GameScenes.h"
#include "game/weapons/WeaponController.h"
#include "tests/support/GameHarness.h"

using namespace engine;

namespace {

constexpr int kIconCount = static_cast<int>(UiIcon::Count);

bool IsWeapon(UiIcon icon) { return icon >= UiIcon::Laser && icon <= UiIcon::Drill; }
bool IsPlanet(UiIcon icon) { return icon >= UiIcon::PlanetEarth && icon <= UiIcon::PlanetCube; }

TEST(UiIconsTest, EveryIconHasItsOwnSharedMaterialDrawingIt) {
    InitialiseGameContent();
    std::set<const Material*> materials;
    std::set<std::string_view> names;
    for (int i = 0; i < kIconCount; ++i) {
        const auto icon = static_cast<UiIcon>(i);
        const std::shared_ptr<Material> material = UiIcons::Get(icon);
        ASSERT_NE(material, nullptr) << i;
        ASSERT_NE(material->GetShader(), nullptr) << i;
        EXPECT_EQ(material->GetShader()->Name(), "UiIcon");
        EXPECT_EQ(material->Name(), "UiIcon/" + std::string(UiIcons::Name(icon)));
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

TEST(UiIconsTest, NamesMapToTheirIconsAndUnknownNamesToCheck) {
    struct Case {
        std::string_view name;
        UiIcon weapon;
        UiIcon planet;
    };
    const Case cases[] = {
        {"Laser", UiIcon::Laser, UiIcon::Check},
        {"FreezeRay", UiIcon::FreezeRay, UiIcon::Check},
        {"GaussGun", UiIcon::GaussGun, UiIcon::Check},
        {"Railgun", UiIcon::Railgun, UiIcon::Check},
        {"MeteorShower", UiIcon::MeteorShower, UiIcon::Check},
        {"Missiles", UiIcon::Missiles, UiIcon::Check},
        {"Antimatter", UiIcon::Antimatter, UiIcon::Check},
        {"LaserBlast", UiIcon::LaserBlast, UiIcon::Check},
        {"Drill", UiIcon::Drill, UiIcon::Check},
        {"Earth", UiIcon::Check, UiIcon::PlanetEarth},
        {"Rock", UiIcon::Check, UiIcon::PlanetRock},
        {"Machine", UiIcon::Check, UiIcon::PlanetMachine},
        {"Flat", UiIcon::Check, UiIcon::PlanetFlat},
        {"Custom", UiIcon::Check, UiIcon::PlanetCustom},
        {"Belt", UiIcon::Check, UiIcon::PlanetBelt},
        {"Ghost", UiIcon::Check, UiIcon::PlanetGhost},
        {"Donut", UiIcon::Check, UiIcon::PlanetDonut},
        {"Cube", UiIcon::Check, UiIcon::PlanetCube},
        // The secret shaped Earths show the icon of their shape.
        {"FlatEarth", UiIcon::Check, UiIcon::PlanetFlat},
        {"DonutEarth", UiIcon::Check, UiIcon::PlanetDonut},
        {"CubeEarth", UiIcon::Check, UiIcon::PlanetCube},
        {"", UiIcon::Check, UiIcon::Check},
        {"laser", UiIcon::Check, UiIcon::Check},
        {"Earth ", UiIcon::Check, UiIcon::Check},
        {"BlackHole", UiIcon::Check, UiIcon::Check},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UiIcons::ForWeapon(c.name), c.weapon) << "weapon " << c.name;
        EXPECT_EQ(UiIcons::ForPlanet(c.name), c.planet) << "planet " << c.name;
    }
}

TEST(UiIconsTest, EverySelectablePlanetHasItsOwnPlanetIcon) {
    std::set<UiIcon> icons;
    for (const PlanetObject* planet : PlanetCatalogue::Selectable()) {
        const UiIcon icon = UiIcons::ForPlanet(planet->planetName);
        EXPECT_TRUE(IsPlanet(icon)) << planet->planetName;
        icons.insert(icon);
    }
    EXPECT_EQ(icons.size(), PlanetCatalogue::Selectable().size());
}

TEST(UiIconsTest, EveryEntryOfThePlanetScenesWeaponListHasItsOwnWeaponIcon) {
    GameHarness game("Planet");
    game.Frames(1);
    GameObject* host = GameObject::Find("PlanetController");
    ASSERT_NE(host, nullptr);
    const auto* weapons = host->GetComponent<WeaponController>();
    ASSERT_NE(weapons, nullptr);
    ASSERT_FALSE(weapons->_weapons.empty());
    std::set<UiIcon> icons;
    for (const auto& entry : weapons->_weapons) {
        const UiIcon icon = UiIcons::ForWeapon(entry._name);
        EXPECT_TRUE(IsWeapon(icon)) << entry._name;
        icons.insert(icon);
    }
    EXPECT_EQ(icons.size(), weapons->_weapons.size());
}

}  // namespace
