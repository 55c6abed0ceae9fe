/*
 * Holds a number, limits it to a range and shows it through the anchors of a fill and a handle
 * rectangle. Changes of the value go through Set, which limits it, moves the rectangles and then
 * fires the event, so a handler finds the slider up to date. A press or drag goes the other way:
 * SetFromPointer turns the screen point into a share of the track and hands it to
 * SetNormalizedValue.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
const RectTransform* ParentRect(const RectTransform* part) {
    if (!part) return nullptr;
    const Transform* parent = part->GetTransform().Parent();
    return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}
}  // namespace

void Slider::SetRange(float min, float max) {
    _min = min;
    _max = max;
    // Passing the old value through Set applies the new limits: a value of 0 moved to the range
    // 10..20 becomes 10 and fires the event.
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    Set(_value, true);
}

void Slider::SetDirection(Direction direction) {
    _direction = direction;
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero.
    if (_max == _min) return 0.0f;
    return std::clamp((_value - _min) / (_max - _min), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) { SetValue(_min + (_max - _min) * normalized); }

void Slider::SetFillRect(RectTransform* fill) {
    _fill = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    _handle = handle;
    UpdateVisuals();
}

float Slider::Clamped(float value) const {
    // Sorted because std::clamp needs the lower limit first, while SetRange takes the two in
    // either order.
    const float lo = std::min(_min, _max);
    const float hi = std::max(_min, _max);
    value = std::clamp(value, lo, hi);
    return _wholeNumbers ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
    const float clamped = Clamped(value);
    const bool changed = clamped != _value;
    _value = clamped;
    // Done even for an unchanged value, since a new range changes the share of the track it stands
    // for.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(_value);
}

int Slider::Axis() const {
    return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
}

// At 0.25 from right to left the fill spans 0.75 to 1 and the handle sits at 0.75; the other axis
// stays stretched from 0 to 1.
void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    const int axis = Axis();
    if (RectTransform* fill = _fill.Get()) {
        Vector2 min(0.0f);
        Vector2 max(1.0f);
        if (Reversed())
            min[axis] = 1.0f - n;
        else
            max[axis] = n;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = _handle.Get()) {
        Vector2 min(0.0f);
        Vector2 max(1.0f);
        min[axis] = max[axis] = Reversed() ? 1.0f - n : n;
        handle->SetAnchors(min, max);
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    const RectTransform* area = ParentRect(_handle.Get());
    if (!area) area = ParentRect(_fill.Get());
    if (!area) area = GetComponent<RectTransform>();
    if (!area || !area->LaidOut()) return;
    const int axis = Axis();
    const RectTransform::Frame& frame = area->GetFrame();
    const float length = frame.rectMax[axis] - frame.rectMin[axis];
    if (length <= 0.0f) return;
    // On a track from -100 to 100, local 50 gives (50 + 100) / 200 = 0.75, or 0.25 when reversed;
    // points beyond the ends stop at 0 or 1.
    float n = std::clamp((area->ScreenToLocal(screen)[axis] - frame.rectMin[axis]) / length, 0.0f, 1.0f);
    if (Reversed()) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    // A slider follows the finger from the first pixel.
    data.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

}  // namespace engine
