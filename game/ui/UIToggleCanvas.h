#pragma once

// A toggle that shows or hides a group of controls (a planet screen's sub-menu): while it is on
// the group is drawn and takes input, while off it is invisible and lets the pointer through. Its
// outline takes the menus' selected colour while on and the default colour while off.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class Toggle;
class UIImage;
}  // namespace engine

namespace game {

class UIToggleCanvas : public engine::Component {
public:
    // ---- Scene data ----------------------------------------------------------------------------
    // The toggle followed; this object's own when empty at creation.
    engine::Ref<engine::Toggle> toggle;
    // The controls shown and hidden together.
    engine::Ref<engine::CanvasGroup> group;
    // Highlighted with the toggle; may be empty.
    engine::Ref<engine::UIImage> outline;

    // Shows the group and lets it take input (true), or hides it and lets the pointer through.
    void SetCanvas(bool visible);

    void Awake() override;
    // Starts following the toggle and applies its present state.
    void Start() override;
    void OnDestroy() override;

private:
    void ToggleChanged(bool isOn);

    // The toggle subscribed to in Start, left again at destruction.
    engine::Ref<engine::Toggle> _listened;
};

}  // namespace game
