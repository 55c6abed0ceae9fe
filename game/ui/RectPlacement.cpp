/*
 * Keeps a rectangle's layout as a plain value that can be built, mirrored and compared without
 * touching the scene. Of and ApplyTo read and write the same five properties, and no rectangle
 * changes until ApplyTo runs.
 */
#include "game/ui/RectPlacement.h"

#include "engine/ui/RectTransform.h"

namespace game {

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
    // With insets of 10 on the left and 30 on the right, the width is the parent's less 40 and the
    // centre moves 10 to the left: (10 - 30) * 0.5.
    placement.position = (insetMin - insetMax) * 0.5f;
    return placement;
}

RectPlacement RectPlacement::Of(const RectTransform& rect) {
    RectPlacement placement;
    placement.anchorMin = rect.AnchorMin();
    placement.anchorMax = rect.AnchorMax();
    placement.pivot = rect.Pivot();
    placement.position = rect.AnchoredPosition();
    placement.size = rect.SizeDelta();
    return placement;
}

RectPlacement RectPlacement::MirroredX() const {
    RectPlacement mirrored = *this;
    // The two edges trade places, which keeps min at or below max: anchors 0.2 to 0.5 become 0.5
    // to 0.8. The right-hand sides read this object, not the copy, whose anchorMin.x is already
    // overwritten by the next line.
    mirrored.anchorMin.x = 1.0f - anchorMax.x;
    mirrored.anchorMax.x = 1.0f - anchorMin.x;
    mirrored.pivot.x = 1.0f - pivot.x;
    mirrored.position.x = -position.x;
    return mirrored;
}

void RectPlacement::ApplyTo(RectTransform& rect) const {
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
}

}  // namespace game
