/*
 * Colours are read from the controller at each call and no state is kept, so a caller must call
 * again whenever what its button opens is shown or hidden.
 */
#include "game/ui/HighlightTint.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIImage.h"
#include "game/core/MasterController.h"

namespace game {

using namespace engine;

void HighlightTint::Apply(UIImage* button, UIImage* icon, bool selected) {
    const MasterController* master = MasterController::Control;
    if (!master) return;
    if (button) button->SetColor(selected ? master->_selectedColour : master->_defaultColour);
    if (icon) icon->SetColor(selected ? master->_selectedIconColour : master->_defaultIconColour);
}

UIImage* HighlightTint::IconOf(UIImage* button) {
    if (!button) return nullptr;
    const Transform& transform = button->GetTransform();
    // Starting at the children keeps the button's own background from being taken for its icon.
    for (int i = 0; i < transform.ChildCount(); ++i)
        if (auto* image = transform.GetChild(i)->GetGameObject().GetComponent<UIImage>()) return image;
    return nullptr;
}

}  // namespace game
