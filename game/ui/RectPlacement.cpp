#include "game/ui/RectPlacement.h"

#include "engine/ui/RectTransform.h"

using namespace engine;

RectPlacement RectPlacement::At(Vector2 anchor, Vector2 position, Vector2 size) {
    RectPlacement placement;
    placement.anchorMin = anchor;
    placement.anchorMax = anchor;
    placement.pivot = anchor;
    placement.position = position;
    placement.size = size;
    return placement;
}

RectPlacement RectPlacement::Fill(Vector2 insetMin, Vector2 insetMax) {
    RectPlacement placement;
    placement.anchorMin = Vector2(0.0f);
    placement.anchorMax = Vector2(1.0f);
    placement.pivot = Vector2(0.5f);
    // With stretched anchors the size is what the rectangle adds to the parent's: the margins
    // taken away, and the pivot shifted by half their difference.
    placement.size = -(insetMin + insetMax);
    placement.position = (insetMin - insetMax) * 0.5f;
    return placement;
}

void RectPlacement::ApplyTo(RectTransform& rect) const {
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
}
