#pragma once

// The planet screen's four weapon customisation windows (beam, projectile, cluster, creature, in
// the order of WeaponCustomisationType): each a draggable panel with a title bar, a close button
// and the controls of the weapon controller's Change* operations. The customise button of the
// weapon menu opens the selected weapon's window through UIPlanet.

#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/UIPlanet.h"

namespace engine {
class RectTransform;
class UIImage;
class UIText;
}  // namespace engine

namespace game {

class WeaponBase;
class WeaponController;

namespace planetscreen {

struct Parts;

// The controls the weapon controller keeps only one set of (the colour swatches and the count
// label), per window; the intensity and speed labels are registered once for all windows.
struct CustomisationControls {
    std::array<std::vector<engine::Ref<engine::UIImage>>, UIPlanet::kCustomisationWindows> swatches;
    std::array<engine::Ref<engine::UIText>, UIPlanet::kCustomisationWindows> count;
};

// Builds the windows under layer, closed, into UIPlanet::_weaponCustomisationWindow, and registers
// the intensity and speed labels with the weapon controller. In portrait the windows stand
// portraitBottom units above the bottom edge; in landscape they hang at the top right.
CustomisationControls AddCustomisationWindows(const Parts& parts, engine::RectTransform* layer,
                                              float portraitBottom);

// Points the weapon controller's swatches and count label at the window of weapon's customisation
// type, so the selection's refresh and the Change* operations draw on the window that shows them.
void BindCustomisation(const CustomisationControls& controls, WeaponController& weapons,
                       const WeaponBase& weapon);

}  // namespace planetscreen

}  // namespace game
