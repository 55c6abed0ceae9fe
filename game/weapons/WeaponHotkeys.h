#pragma once

// The desktop's weapon keys until the weapon menu exists: keys 1 to 9 choose the weapon list's
// entries in order (the same key again puts the weapon away), and a label in the bottom-left
// corner names the weapon in hand.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Scene;
class UIText;
}  // namespace engine

class WeaponHotkeys : public engine::Component {
public:
    engine::Ref<engine::UIText> _label;

    void Update() override;

    // Adds the keys and their label to a planet-mode scene being built.
    static void AddToScene(engine::Scene& scene);

private:
    void ShowSelection();
};
