/*
 * Flips a grid object's active state on a click, then recolours the button's own image and its
 * icon to match, using the colours of the persistent master controller.
 */
#include "game/core/GridButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIImage.h"
#include "game/core/MasterController.h"

namespace game {

using namespace engine;

void GridButton::GridButtonClicked() {
    GameObject* grid = _grid.Get();
    if (!grid) return;
    grid->SetActive(!grid->ActiveSelf());
    const MasterController* master = MasterController::Control;
    if (!master) return;
    // Read back after the flip, so the colours follow the grid's new state.
    const bool shown = grid->ActiveSelf();
    if (auto* image = GetComponent<UIImage>())
        image->SetColor(shown ? master->_selectedColour : master->_defaultColour);
    // The icon is the first child's image.
    if (Transform* icon = GetTransform().GetChild(0))
        if (auto* iconImage = icon->GetGameObject().GetComponent<UIImage>())
            iconImage->SetColor(shown ? master->_selectedIconColour : master->_defaultIconColour);
}

}  // namespace game
