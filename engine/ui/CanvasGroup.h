#pragma once

// Settings for the subtree of its object: alpha multiplies every graphic below, a non-interactable
// group disables its selectables, and a group that does not block raycasts lets the pointer through
// its elements to whatever lies beneath. Nested groups combine (alphas multiply, any "off" wins).
// A disabled group has no effect.

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup final : public Component {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

}  // namespace engine
