#pragma once

// What the event system tells a handler about one pointer (a finger or the mouse). UISystem owns one
// per pointer and passes it to every handler of that pointer; handlers read it during the call and may
// change the flags documented as theirs. Positions are screen pixels, origin bottom-left, y up.

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {

struct PointerEventData {
    // The finger id of a touch; UISystem::kMousePointerId for the mouse.
    int64_t pointerId = 0;
    Vector2 position{0.0f};
    // Movement since the previous frame.
    Vector2 delta{0.0f};
    Vector2 pressPosition{0.0f};
    // Wheel steps of this frame (OnScroll only): positive y scrolls up.
    Vector2 scrollDelta{0.0f};
    // The top-most raycast target under the pointer, or null.
    Ref<GameObject> pointerCurrentRaycast;
    // The object that received OnPointerDown (or, without one, the click handler), while pressed.
    Ref<GameObject> pointerPress;
    // The object that will receive OnPointerClick if the press ends over it.
    Ref<GameObject> pointerClick;
    // The object that receives the drag handlers of this press.
    Ref<GameObject> pointerDrag;
    // A drag starts once the pointer moved this far from the press; an
    // IInitializePotentialDragHandler may switch the threshold off (sliders follow at once).
    bool useDragThreshold = true;
    bool dragging = false;
    // Cleared when the press turned into a drag of another object: no click then.
    bool eligibleForClick = false;
};

}  // namespace engine
