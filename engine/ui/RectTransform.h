#pragma once

// The rectangle of a UI element, beside its object's Transform. Anchors (0..1 of the parent's rect)
// pin the element's corners to the parent; the pivot (0..1 of its own rect) is the point the
// anchored position places and that scaling keeps fixed. Lengths are reference pixels of the canvas
// (see Canvas). The Transform's local scale (x and y) scales the element around its pivot, and its
// children with it; the Transform's position and rotation are not used by the UI.
//
// UISystem computes the screen rectangle once per frame, before painting, from the parent's
// rectangle; the computed values read here are those of the last layout.

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/render/UiBatch.h"

namespace engine {

class RectTransform final : public Component {
public:
    // Where an element lies on the screen: screen = origin + scale * local, local measured in
    // reference pixels from the element's pivot.
    struct Frame {
        Vector2 origin{0.0f};
        Vector2 scale{1.0f};
        Vector2 rectMin{0.0f};  // the element's rectangle in its local units
        Vector2 rectMax{0.0f};
    };

    // Makes an object with a RectTransform under parent (a root object when parent is null).
    static RectTransform* Create(std::string name, RectTransform* parent = nullptr);

    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMin(Vector2 anchor) { _anchorMin = anchor; }
    void SetAnchorMax(Vector2 anchor) { _anchorMax = anchor; }
    void SetAnchors(Vector2 min, Vector2 max) {
        _anchorMin = min;
        _anchorMax = max;
    }
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot) { _pivot = pivot; }
    // The pivot's position relative to the point the anchors give it.
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 position) { _anchoredPosition = position; }
    // The size minus the distance between the anchors (the size itself when the anchors meet).
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 size) { _sizeDelta = size; }

    // Offsets of the lower-left and upper-right corners from their anchors; setting one moves that
    // corner alone.
    Vector2 OffsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }
    Vector2 OffsetMax() const { return _anchoredPosition + _sizeDelta * (Vector2(1.0f) - _pivot); }
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);
    // Fills the parent, inset by the given margins (left/bottom in min, right/top in max).
    void Stretch(Vector2 insetMin = Vector2(0.0f), Vector2 insetMax = Vector2(0.0f));

    // Computes this element's frame inside its parent's. Called by the layout pass.
    void Layout(const Frame& parent);
    // Sets the frame directly: canvases fill the screen.
    void SetFrame(const Frame& frame);

    // Results of the last layout. False until the element was first laid out.
    bool LaidOut() const { return _laidOut; }
    const Frame& GetFrame() const { return _frame; }
    ScreenRect GetScreenRect() const { return _screenRect; }
    // The element's size in reference pixels (before any scale).
    Vector2 Size() const { return _frame.rectMax - _frame.rectMin; }
    // Screen pixels per reference pixel (the canvas scale times every scale above and on this element).
    Vector2 PixelScale() const { return _frame.scale; }
    bool ContainsScreenPoint(Vector2 screen) const;
    // A screen point in local units from the pivot.
    Vector2 ScreenToLocal(Vector2 screen) const;
    // The rectangle in the parent's local units with the current anchored position and size delta and
    // the parent rectangle of the last layout (a scroll view moves content with it between layouts).
    void RectInParent(Vector2& min, Vector2& max) const;

private:
    Vector2 _anchorMin{0.5f};
    Vector2 _anchorMax{0.5f};
    Vector2 _pivot{0.5f};
    Vector2 _anchoredPosition{0.0f};
    Vector2 _sizeDelta{100.0f};

    bool _laidOut = false;
    Frame _frame;
    ScreenRect _screenRect;
    // The anchors' corners in the parent's local units at the last layout.
    Vector2 _anchorRefMin{0.0f};
    Vector2 _anchorRefMax{0.0f};
};

}  // namespace engine
