#pragma once

// The pictograms of the game's screens, every one drawn by the "UiIcon" shader from signed
// distances inside the square centred in its image, sharp at any size. Put one on an image with
// image->SetMaterial(UiIcons::Get(icon)). Monochrome icons take the image colour (alpha included,
// so fades and highlight tints apply); planet icons are drawn in full colour and the image colour
// multiplies them, so keep it white. Main thread only; call after InitialiseGameContent() has
// registered the shaders.

#include <memory>
#include <string_view>

namespace engine {
class Material;
}

namespace game {

// The values number the shader's drawings (its _Icon): a new icon goes in both.
enum class UiIcon : int {
    // weapons, one per weapon catalogue row (monochrome, tinted by the image colour)
    Laser,
    FreezeRay,
    GaussGun,
    Railgun,
    MeteorShower,
    Missiles,
    Antimatter,
    LaserBlast,
    Drill,
    // weapon tabs, one per tab of the weapon catalogue
    TabBeams,
    TabExplosives,
    TabRocks,
    // planets (full colour; the image colour multiplies them, keep it white)
    PlanetEarth,
    PlanetRock,
    PlanetMachine,
    PlanetFlat,
    PlanetCustom,
    PlanetBelt,
    PlanetGhost,
    PlanetDonut,
    PlanetCube,
    // controls (monochrome)
    Home,
    SoundOn,
    SoundOff,
    Graphics,
    Hide,
    Reset,
    SpeedSlow,
    SpeedNormal,
    SpeedFast,
    SlowMotion,
    Close,
    Customise,
    Language,
    Planet,
    Solar,
    Play,
    Achievements,
    Population,
    Killed,
    Plus,
    Minus,
    Privacy,
    Share,
    Chat,
    Video,
    Quit,
    Create,
    Check,
    Count
};

class UiIcons {
public:
    // The name of the float property that picks the drawing: the icon's enum value.
    static constexpr std::string_view kIconProperty = "_Icon";

    // The weapon icons run from Laser up to the first tab icon, the tab icons from there up to the
    // first planet icon: a new weapon's or tab's icon goes at the end of its run.
    static constexpr int kWeaponIconCount =
        static_cast<int>(UiIcon::TabBeams) - static_cast<int>(UiIcon::Laser);
    static constexpr int kTabIconCount =
        static_cast<int>(UiIcon::PlanetEarth) - static_cast<int>(UiIcon::TabBeams);
    static constexpr bool IsWeaponIcon(UiIcon icon) {
        return icon >= UiIcon::Laser && icon < UiIcon::TabBeams;
    }
    static constexpr bool IsTabIcon(UiIcon icon) {
        return icon >= UiIcon::TabBeams && icon < UiIcon::PlanetEarth;
    }

    // The icon's material (shader "UiIcon"), made on first use and shared for the whole run.
    static std::shared_ptr<engine::Material> Get(UiIcon icon);
    // The icon of a catalogue planet name ("Earth", "Rock", ...); Check when unknown. A weapon's
    // icon is its catalogue row's.
    static UiIcon ForPlanet(std::string_view planetName);
    // The enum's name ("Laser", "PlanetEarth", ...), for labels in tests and tools: a weapon icon
    // takes its row's entry name. "" for Count.
    static std::string_view Name(UiIcon icon);
};

}  // namespace game
