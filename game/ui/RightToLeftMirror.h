#pragma once

// On a control whose parts sit side by side (an icon button with its label, a caption over pips):
// while the language reads right to left, every direct child is placed as in a mirror, so the icon
// leads from the right edge and the label follows it. The left-to-right placements are taken at
// start, once the builder has placed the children; children added later are not mirrored.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ui/RectPlacement.h"

namespace engine {
class RectTransform;
}

namespace game {

class RightToLeftMirror : public engine::Component {
public:
    // Places the children for the current language's direction.
    void Apply();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Part {
        engine::Ref<engine::RectTransform> rect;
        RectPlacement leftToRight;
    };
    std::vector<Part> _parts;
    bool _captured = false;
};

}  // namespace game
