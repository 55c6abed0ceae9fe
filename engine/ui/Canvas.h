#pragma once

// The root of a UI tree: the elements below it are laid out in reference pixels and scaled to the
// screen. The scale matches the screen's width to the reference width (match 0), its height to the
// reference height (match 1), or a blend of the two in log space. Canvases draw in ascending sort
// order (equal orders in the order they were enabled); overlay canvases draw with the screen overlay,
// above every other canvas and the overlay's own painters of lower order. A Canvas below another
// canvas starts a tree of its own that fills the screen.
//
// Enabled canvases are listed process-wide for UISystem. Main thread only.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class RectTransform;

class Canvas final : public Component {
public:
    // Makes a root object with a RectTransform and a Canvas.
    static Canvas* Create(std::string name = "Canvas", Vector2 referenceResolution = {1920.0f, 1080.0f},
                          float matchWidthOrHeight = 0.5f);

    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution) { _referenceResolution = resolution; }
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match) { _match = match; }
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }
    bool Overlay() const { return _overlay; }
    void SetOverlay(bool overlay) { _overlay = overlay; }

    // Screen pixels per reference pixel for a screen of this size.
    float ScaleFactor(Vector2 screenSize) const;

    void OnEnable() override;
    void OnDisable() override;

    // The enabled canvases, in the order they were enabled.
    static const std::vector<Canvas*>& All();

private:
    Vector2 _referenceResolution{1920.0f, 1080.0f};
    float _match = 0.5f;
    int _sortOrder = 0;
    bool _overlay = false;
};

}  // namespace engine
