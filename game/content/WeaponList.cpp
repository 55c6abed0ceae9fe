#include "game/content/WeaponList.h"

#include <array>

#include "game/content/WeaponListBuilder.h"
#include "game/weapons/LaserTemplates.h"
#include "game/weapons/WeaponController.h"

using namespace engine;

namespace {

// Saturated, bright enough to read as beams on the night side; the beams push them past 1 for bloom.
constexpr std::array<Color, 8> kPalette{
    Color(1.0f, 0.18f, 0.12f), Color(1.0f, 0.55f, 0.1f), Color(1.0f, 0.92f, 0.2f), Color(0.3f, 1.0f, 0.3f),
    Color(0.2f, 0.95f, 1.0f),  Color(0.25f, 0.4f, 1.0f), Color(0.8f, 0.3f, 1.0f),  Color(1.0f, 1.0f, 1.0f),
};

}  // namespace

std::span<const Color> WeaponList::Palette() { return kPalette; }

void WeaponList::Build(WeaponListBuilder& builder) {
    builder.Controller()._weaponColours.assign(kPalette.begin(), kPalette.end());
    AddBeamWeapons(builder);
}
