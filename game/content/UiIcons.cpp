/*
 * Maps each icon to a material, a name and, for planets, back from a planet's name. The enum value
 * ties these together: it is the slot in the material cache, the number handed to the shader and,
 * less the weapons' run, the position in the name table. Weapon icons have no names here; theirs
 * are looked up in the weapon catalogue's rows.
 */
#include "game/content/UiIcons.h"

#include <array>
#include <cassert>
#include <string>
#include <utility>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "game/content/WeaponCatalogue.h"

namespace game {

using namespace engine;

namespace {

constexpr int kCount = static_cast<int>(UiIcon::Count);

// Every icon after the weapons' run, in enum order.
constexpr std::string_view kNames[] = {
    "TabBeams",   "TabExplosives", "TabRocks",   "PlanetEarth", "PlanetRock",   "PlanetMachine",
    "PlanetFlat", "PlanetCustom",  "PlanetBelt", "PlanetGhost", "PlanetDonut",  "PlanetCube",
    "Home",       "SoundOn",       "SoundOff",   "Graphics",    "Hide",         "Reset",
    "SpeedSlow",  "SpeedNormal",   "SpeedFast",  "SlowMotion",  "Close",        "Customise",
    "Language",   "Planet",        "Solar",      "Play",        "Achievements", "Population",
    "Killed",     "Plus",          "Minus",      "Privacy",     "Share",        "Chat",
    "Video",      "Quit",          "Create",     "Check"};
// Name() subtracts only the number of weapon icons to reach kNames, which is right only while the
// weapons start at 0.
static_assert(static_cast<int>(UiIcon::Laser) == 0, "the weapons' run comes first");
// Only the number of names is checked, so a new name must also go at the same position as its enum
// value.
static_assert(UiIcons::kWeaponIconCount + static_cast<int>(std::size(kNames)) == kCount,
              "a name for every other icon");

// The selectable planets, and the secret shaped Earths under the icon of their shape.
constexpr std::pair<std::string_view, UiIcon> kPlanets[] = {
    {"Earth", UiIcon::PlanetEarth},      {"Rock", UiIcon::PlanetRock},
    {"Machine", UiIcon::PlanetMachine},  {"Flat", UiIcon::PlanetFlat},
    {"Custom", UiIcon::PlanetCustom},    {"Belt", UiIcon::PlanetBelt},
    {"Ghost", UiIcon::PlanetGhost},      {"Donut", UiIcon::PlanetDonut},
    {"Cube", UiIcon::PlanetCube},        {"FlatEarth", UiIcon::PlanetFlat},
    {"DonutEarth", UiIcon::PlanetDonut}, {"CubeEarth", UiIcon::PlanetCube}};

}  // namespace

std::shared_ptr<Material> UiIcons::Get(UiIcon icon) {
    const int index = static_cast<int>(icon);
    // Count is not an icon: it would index one past the end of the array.
    assert(index >= 0 && index < kCount);
    static std::array<std::shared_ptr<Material>, kCount> materials;
    std::shared_ptr<Material>& material = materials[static_cast<size_t>(index)];
    // The cached material is shared, so a property changed through one image's pointer changes for
    // the others using that icon.
    if (!material) {
        material = std::make_shared<Material>(Shader::Find("UiIcon"), "UiIcon/" + std::string(Name(icon)));
        material->SetFloat(kIconProperty, static_cast<float>(index));
    }
    return material;
}

UiIcon UiIcons::ForPlanet(std::string_view planetName) {
    for (const auto& [name, icon] : kPlanets)
        if (name == planetName) return icon;
    // Names outside the table end here, such as the catalogue's Pumpkin.
    return UiIcon::Check;
}

std::string_view UiIcons::Name(UiIcon icon) {
    if (IsWeaponIcon(icon)) {
        for (const game::WeaponRow& row : game::WeaponCatalogue::Rows())
            if (row.icon == icon) return row.entryName;
        return {};
    }
    // With 9 weapon icons, TabBeams has value 9 and takes name 0, and PlanetEarth has value 12 and
    // takes name 3. The range check gives Count an empty name.
    const int index = static_cast<int>(icon) - kWeaponIconCount;
    return index >= 0 && icon < UiIcon::Count ? kNames[static_cast<size_t>(index)] : std::string_view{};
}

}  // namespace game
