#pragma once

// Remembers the chosen background of a menu and the outline that marks its button.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class UIImage;
}  // namespace engine

namespace game {

class BackgroundSelect : public engine::Component {
public:
    engine::Ref<engine::GameObject> _selected;
    engine::Ref<engine::UIImage> _selectedOutline;

    // Shows background and hides the previous one (nothing when it is already chosen).
    void SelectBackground(engine::GameObject* background);
    // Marks outline with the selected colour and the previous one with the default colour.
    void SetOutline(engine::UIImage* outline);
};

}  // namespace game
