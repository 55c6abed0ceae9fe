#pragma once

// The per-frame work on the canvas trees, owned by UISystem: layout (every RectTransform's screen
// rectangle, text laid out and its atlas uploaded), painting in draw order with scissors for masks,
// and raycasts against the rectangles of the last layout. Canvases are taken in ascending sort
// order, overlay canvases above the others.
//
// The draw list holds raw pointers from Layout() until Invalidate(), which the system calls at the
// end of every frame, before destroyed objects are freed. Nothing allocates once the lists have
// grown to the UI's size.

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/UiBatch.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class Transform;
class UITextResources;

class UIPainter {
public:
    void Layout(Vector2 screenSize, UITextResources& text);
    // Drops the draw list (its pointers would not survive the frame's destruction).
    void Invalidate() { _valid = false; }
    bool IsValidFor(Vector2 screenSize) const { return _valid && screenSize == _screenSize; }

    // Paints the overlay or the other canvases of the last Layout().
    void Paint(UiBatch& batch, bool overlay, UITextResources& text) const;

    // The top-most active raycast target under a screen point, from the current hierarchy and the
    // rectangles of the last layout; null when the point is over no UI.
    GameObject* Raycast(Vector2 screen);

    // Graphics in the draw list of the last layout, for tests and profiling.
    size_t DrawnCount() const { return _items.size(); }

private:
    struct Item {
        Graphic* graphic;
        RectTransform* rect;
        float alpha;
        int clip;  // index in _clips, or -1
    };
    struct CanvasRange {
        bool overlay;
        uint32_t begin;
        uint32_t end;
    };

    // The enabled canvases by draw order into _order.
    void SortCanvases();
    void Walk(Transform& node, const RectTransform::Frame& parent, float alpha, int clip, bool root,
              UITextResources& text);
    GameObject* Hit(Transform& node, Vector2 screen, bool root);

    std::vector<Canvas*> _order;
    std::vector<Item> _items;
    std::vector<CanvasRange> _ranges;
    std::vector<ScreenRect> _clips;
    Vector2 _screenSize{0.0f};
    bool _valid = false;
};

}  // namespace engine
