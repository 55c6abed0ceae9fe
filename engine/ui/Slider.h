#pragma once

// A value between a minimum and a maximum, set by dragging or by pressing anywhere along the track
// (the handle jumps there). The fill rectangle's anchors grow from the start edge to the value and the
// handle's anchors sit at it, so both follow the track's layout. The pointer maps to a value across
// the handle's parent rectangle (the slide area), else the fill's parent, else the slider's own.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider final : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    enum class Direction : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // Fired with the new value whenever it changes, except through SetValueWithoutNotify.
    Event<float> onValueChanged;

    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    // Keeps the value inside the new range.
    void SetRange(float min, float max);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction direction);

    float Value() const { return _value; }
    // Clamped to the range, rounded with whole numbers.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The value as 0..1 of the range.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    RectTransform* FillRect() const { return _fill.Get(); }
    void SetFillRect(RectTransform* fill);
    RectTransform* HandleRect() const { return _handle.Get(); }
    void SetHandleRect(RectTransform* handle);

    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    void Set(float value, bool notify);
    float Clamped(float value) const;
    void UpdateVisuals();
    void SetFromPointer(Vector2 screen);
    int Axis() const;
    bool Reversed() const;

    float _min = 0.0f;
    float _max = 1.0f;
    float _value = 0.0f;
    bool _wholeNumbers = false;
    Direction _direction = Direction::LeftToRight;
    Ref<RectTransform> _fill;
    Ref<RectTransform> _handle;
};

}  // namespace engine
