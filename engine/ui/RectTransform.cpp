/*
 * Turns anchors, pivot, anchored position and size delta into a frame and a screen rectangle.
 * Layout reads the parent's frame, so parents must be laid out before their children. It ends in
 * SetFrame, which canvases call directly. The anchor corners it stores let RectInParent follow
 * later position changes without another layout.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine {

RectTransform* RectTransform::Create(std::string name, RectTransform* parent) {
    GameObject* object = GameObject::Create(std::move(name), parent ? &parent->GetTransform() : nullptr);
    return object->AddComponent<RectTransform>();
}

// The position moves by the change times (1 - pivot) to make up for the size change, which leaves
// OffsetMax as it was.
void RectTransform::SetOffsetMin(Vector2 offset) {
    const Vector2 change = offset - OffsetMin();
    _sizeDelta -= change;
    _anchoredPosition += change * (Vector2(1.0f) - _pivot);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 change = offset - OffsetMax();
    _sizeDelta += change;
    _anchoredPosition += change * _pivot;
}

void RectTransform::Stretch(Vector2 insetMin, Vector2 insetMax) {
    _anchorMin = Vector2(0.0f);
    _anchorMax = Vector2(1.0f);
    _sizeDelta = -(insetMin + insetMax);
    _anchoredPosition = insetMin - (insetMin + insetMax) * _pivot;
}

void RectTransform::Layout(const Frame& parent) {
    const Vector2 parentSize = parent.rectMax - parent.rectMin;
    _anchorRefMin = parent.rectMin + parentSize * _anchorMin;
    _anchorRefMax = parent.rectMin + parentSize * _anchorMax;
    const Vector2 size = (_anchorRefMax - _anchorRefMin) + _sizeDelta;
    const Vector2 pivotInParent =
        _anchorRefMin + (_anchorRefMax - _anchorRefMin) * _pivot + _anchoredPosition;
    const Vector3 scale = GetTransform().LocalScale();

    Frame frame;
    // The origin is the pivot's screen position, so this element's own scale never moves it.
    frame.origin = parent.origin + parent.scale * pivotInParent;
    frame.scale = parent.scale * Vector2(scale.x, scale.y);
    frame.rectMin = -size * _pivot;
    frame.rectMax = size * (Vector2(1.0f) - _pivot);
    SetFrame(frame);
}

void RectTransform::SetFrame(const Frame& frame) {
    _frame = frame;
    const Vector2 a = frame.origin + frame.scale * frame.rectMin;
    const Vector2 b = frame.origin + frame.scale * frame.rectMax;
    // A negative scale mirrors the element; the screen rectangle stays well formed.
    const Vector2 lo = glm::min(a, b);
    const Vector2 hi = glm::max(a, b);
    _screenRect = ScreenRect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    _laidOut = true;
}

// The upper edges are excluded, so a point on the border of two touching elements belongs to one
// only.
bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    return _laidOut && screen.x >= _screenRect.x && screen.y >= _screenRect.y &&
           screen.x < _screenRect.x + _screenRect.width && screen.y < _screenRect.y + _screenRect.height;
}

// A zero scale counts as 1 to avoid dividing by zero.
Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
    const Vector2 scale{_frame.scale.x != 0.0f ? _frame.scale.x : 1.0f,
                        _frame.scale.y != 0.0f ? _frame.scale.y : 1.0f};
    return (screen - _frame.origin) / scale;
}

// Local scale is left out: the result is the unscaled rectangle.
void RectTransform::RectInParent(Vector2& min, Vector2& max) const {
    const Vector2 size = (_anchorRefMax - _anchorRefMin) + _sizeDelta;
    const Vector2 pivotInParent =
        _anchorRefMin + (_anchorRefMax - _anchorRefMin) * _pivot + _anchoredPosition;
    min = pivotInParent - size * _pivot;
    max = pivotInParent + size * (Vector2(1.0f) - _pivot);
}

}  // namespace engine
