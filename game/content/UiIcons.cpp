#include "game/content/UiIcons.h"

#include <array>
#include <cassert>
#include <string>
#include <utility>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

using namespace engine;

namespace {

constexpr int kCount = static_cast<int>(UiIcon::Count);

constexpr std::string_view kNames[] = {
    "Laser",       "FreezeRay",    "GaussGun",      "Railgun",    "MeteorShower",  "Missiles",
    "Antimatter",  "LaserBlast",   "Drill",         "TabBeams",   "TabExplosives", "TabRocks",
    "PlanetEarth", "PlanetRock",   "PlanetMachine", "PlanetFlat", "PlanetCustom",  "PlanetBelt",
    "PlanetGhost", "PlanetDonut",  "PlanetCube",    "Home",       "SoundOn",       "SoundOff",
    "Graphics",    "Hide",         "Reset",         "SpeedSlow",  "SpeedNormal",   "SpeedFast",
    "SlowMotion",  "Close",        "Customise",     "Language",   "Planet",        "Solar",
    "Play",        "Achievements", "Population",    "Killed",     "Plus",          "Minus",
    "Privacy",     "Share",        "Chat",          "Video",      "Quit",          "Create",
    "Check"};
static_assert(std::size(kNames) == kCount, "a name for every icon");

constexpr std::pair<std::string_view, UiIcon> kWeapons[] = {{"Laser", UiIcon::Laser},
                                                            {"FreezeRay", UiIcon::FreezeRay},
                                                            {"GaussGun", UiIcon::GaussGun},
                                                            {"Railgun", UiIcon::Railgun},
                                                            {"MeteorShower", UiIcon::MeteorShower},
                                                            {"Missiles", UiIcon::Missiles},
                                                            {"Antimatter", UiIcon::Antimatter},
                                                            {"LaserBlast", UiIcon::LaserBlast},
                                                            {"Drill", UiIcon::Drill}};

// The selectable planets, and the secret shaped Earths under the icon of their shape.
constexpr std::pair<std::string_view, UiIcon> kPlanets[] = {
    {"Earth", UiIcon::PlanetEarth},      {"Rock", UiIcon::PlanetRock},
    {"Machine", UiIcon::PlanetMachine},  {"Flat", UiIcon::PlanetFlat},
    {"Custom", UiIcon::PlanetCustom},    {"Belt", UiIcon::PlanetBelt},
    {"Ghost", UiIcon::PlanetGhost},      {"Donut", UiIcon::PlanetDonut},
    {"Cube", UiIcon::PlanetCube},        {"FlatEarth", UiIcon::PlanetFlat},
    {"DonutEarth", UiIcon::PlanetDonut}, {"CubeEarth", UiIcon::PlanetCube}};

template <size_t N>
UiIcon Lookup(const std::pair<std::string_view, UiIcon> (&table)[N], std::string_view name) {
    for (const auto& [key, icon] : table) {
        if (key == name) return icon;
    }
    return UiIcon::Check;
}

}  // namespace

std::shared_ptr<Material> UiIcons::Get(UiIcon icon) {
    const int index = static_cast<int>(icon);
    assert(index >= 0 && index < kCount);
    static std::array<std::shared_ptr<Material>, kCount> materials;
    std::shared_ptr<Material>& material = materials[static_cast<size_t>(index)];
    if (!material) {
        material = std::make_shared<Material>(Shader::Find("UiIcon"), "UiIcon/" + std::string(Name(icon)));
        material->SetFloat(kIconProperty, static_cast<float>(index));
    }
    return material;
}

UiIcon UiIcons::ForWeapon(std::string_view entryName) { return Lookup(kWeapons, entryName); }

UiIcon UiIcons::ForPlanet(std::string_view planetName) { return Lookup(kPlanets, planetName); }

std::string_view UiIcons::Name(UiIcon icon) {
    const int index = static_cast<int>(icon);
    return index >= 0 && index < kCount ? kNames[static_cast<size_t>(index)] : std::string_view{};
}
