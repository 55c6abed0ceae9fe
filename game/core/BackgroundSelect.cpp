/*
 * Keeps one background shown and one outline highlighted by undoing the previous choice before
 * recording the new one.
 */
#include "game/core/BackgroundSelect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIImage.h"
#include "game/core/MasterController.h"

namespace game {

using namespace engine;

void BackgroundSelect::SelectBackground(GameObject* background) {
    if (!background || _selected.Get() == background) return;
    if (GameObject* old = _selected.Get()) old->SetActive(false);
    background->SetActive(true);
    _selected = background;
}

void BackgroundSelect::SetOutline(UIImage* outline) {
    if (!outline || _selectedOutline.Get() == outline) return;
    const MasterController* master = MasterController::Control;
    // Both colours come from the master controller. Leaving before the outline is recorded lets a
    // later call with the same outline still take effect.
    if (!master) return;
    if (UIImage* old = _selectedOutline.Get()) old->SetColor(master->_defaultColour);
    outline->SetColor(master->_selectedColour);
    _selectedOutline = outline;
}

}  // namespace game
