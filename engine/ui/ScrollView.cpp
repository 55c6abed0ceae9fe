/*
 * Moves a content rectangle by writing its anchored position, from drags, the wheel and a
 * per-frame glide. Each path takes the current bounds from GetBounds, asks CalculateOffset how far
 * an edge has come inside the viewport, and ends in SetContentPosition, which fires the change
 * event. OnDrag only places the content; LateUpdate measures the resulting speed, then uses it for
 * the glide once the drag ends.
 */
#include "engine/ui/ScrollView.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
// The distance actually moved when pulling `overStretch` past an edge: it grows ever more slowly,
// never reaching the viewport's size.
float RubberDelta(float overStretch, float viewSize) {
    return (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::Sign(overStretch);
}
}  // namespace

RectTransform* ScrollView::Viewport() const {
    if (RectTransform* v = _viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

bool ScrollView::GetBounds(Bounds& b) const {
    const RectTransform* content = _content.Get();
    const RectTransform* viewport = Viewport();
    if (!content || !viewport || !content->LaidOut() || !viewport->LaidOut()) return false;
    b.viewMin = viewport->GetFrame().rectMin;
    b.viewMax = viewport->GetFrame().rectMax;
    // Computed from the current anchored position rather than the last layout, so several moves
    // within one frame build on each other.
    content->RectInParent(b.contentMin, b.contentMax);
    // Content smaller than the viewport behaves as if it filled it, placed by its pivot.
    const Vector2 viewSize = b.viewMax - b.viewMin;
    const Vector2 contentSize = b.contentMax - b.contentMin;
    const Vector2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float gap = viewSize[axis] - contentSize[axis];
        // A viewport of 100 and content of 60 leave a gap of 40. With pivot 1 all of it is added
        // below the content, so the content rests against the upper edge.
        if (gap > 0.0f) {
            b.contentMin[axis] -= gap * pivot[axis];
            b.contentMax[axis] += gap * (1.0f - pivot[axis]);
        }
    }
    return true;
}

// A negative minOffset means the content's lower edge lies inside the viewport, a positive
// maxOffset that its upper edge does. With a view of 0..100 and content of 0..300, a delta of 20
// gives -20. The small tolerances keep rounding errors from counting as an overshoot.
Vector2 ScrollView::CalculateOffset(const Bounds& b, Vector2 delta) const {
    Vector2 offset(0.0f);
    if (_movement == MovementType::Unrestricted) return offset;
    const bool axes[2] = {_horizontal, _vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) continue;
        const float minOffset = b.viewMin[axis] - (b.contentMin[axis] + delta[axis]);
        const float maxOffset = b.viewMax[axis] - (b.contentMax[axis] + delta[axis]);
        if (minOffset < -0.001f)
            offset[axis] = minOffset;
        else if (maxOffset > 0.001f)
            offset[axis] = maxOffset;
    }
    return offset;
}

// Dereferences the content unchecked, so callers must have checked it first. An axis that is
// switched off keeps its position, and an unchanged position fires no event.
void ScrollView::SetContentPosition(Vector2 position) {
    RectTransform* content = _content.Get();
    const Vector2 current = content->AnchoredPosition();
    if (!_horizontal) position.x = current.x;
    if (!_vertical) position.y = current.y;
    if (position == current) return;
    content->SetAnchoredPosition(position);
    onValueChanged.Invoke(NormalizedPosition());
}

Vector2 ScrollView::NormalizedPosition() const {
    Bounds b;
    Vector2 n(0.0f);
    if (!GetBounds(b)) return n;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = (b.contentMax[axis] - b.contentMin[axis]) - (b.viewMax[axis] - b.viewMin[axis]);
        // With 200 units hidden and the content's lower edge 50 below the viewport's, the result
        // is 0.25.
        if (hidden > 0.001f) n[axis] = (b.viewMin[axis] - b.contentMin[axis]) / hidden;
    }
    return n;
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
    Bounds b;
    if (!GetBounds(b)) return;
    Vector2 anchored = _content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = (b.contentMax[axis] - b.contentMin[axis]) - (b.viewMax[axis] - b.viewMin[axis]);
        if (hidden <= 0.0f) continue;
        // Inverse of NormalizedPosition: 0.25 of 200 hidden units puts the content's lower edge 50
        // below the viewport's. The value is not limited to 0..1 here.
        anchored[axis] += (b.viewMin[axis] - position[axis] * hidden) - b.contentMin[axis];
    }
    SetContentPosition(anchored);
    _velocity = Vector2(0.0f);
}

void ScrollView::LateUpdate() {
    RectTransform* content = _content.Get();
    Bounds b;
    if (!content || !GetBounds(b)) return;
    const float dt = Time::UnscaledDeltaTime();
    // A zero step would divide by zero in the velocity estimate below.
    if (dt <= 0.0f) return;
    const Vector2 anchored = content->AnchoredPosition();
    const Vector2 offset = CalculateOffset(b, Vector2(0.0f));
    if (!_dragging && (offset != Vector2(0.0f) || _velocity != Vector2(0.0f))) {
        Vector2 position = anchored;
        for (int axis = 0; axis < 2; ++axis) {
            // The spring works with inertia off too, and takes over the glide's velocity so the
            // motion continues smoothly past the edge.
            if (_movement == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = _velocity[axis];
                position[axis] = Mathf::SmoothDamp(anchored[axis], anchored[axis] + offset[axis], speed,
                                                   _elasticity, Mathf::Infinity, dt);
                if (std::abs(speed) < 1.0f) speed = 0.0f;
                _velocity[axis] = speed;
            } else if (_inertia) {
                // Raising the rate to the power of dt makes the decay independent of frame rate:
                // at 0.135, 13.5% of the speed is left after one second. Speeds under 1 unit per
                // second become zero so the glide ends.
                _velocity[axis] *= std::pow(_decelerationRate, dt);
                if (std::abs(_velocity[axis]) < 1.0f) _velocity[axis] = 0.0f;
                position[axis] += _velocity[axis] * dt;
            } else {
                _velocity[axis] = 0.0f;
            }
        }
        if (_movement == MovementType::Clamped) position += CalculateOffset(b, position - anchored);
        SetContentPosition(position);
    }
    // Runs in frames without pointer movement too, so holding still before release drains the
    // velocity. The blend weight is about a sixth at 60 frames per second and reaches 1 at a tenth
    // of a second.
    if (_dragging && _inertia && _hasPrevious) {
        const Vector2 newVelocity = (content->AnchoredPosition() - _previousPosition) / dt;
        _velocity = glm::mix(_velocity, newVelocity, std::min(1.0f, dt * 10.0f));
    }
    _previousPosition = content->AnchoredPosition();
    _hasPrevious = true;
}

void ScrollView::OnDisable() {
    _dragging = false;
    _velocity = Vector2(0.0f);
    // Without this, the first drag after enabling would measure its speed from a stale position.
    _hasPrevious = false;
}

// A press stops a running glide even if no drag follows.
void ScrollView::OnInitializePotentialDrag(PointerEventData&) { _velocity = Vector2(0.0f); }

void ScrollView::OnBeginDrag(PointerEventData& data) {
    RectTransform* viewport = Viewport();
    if (!_content || !viewport) return;
    // Viewport units divide out the canvas scale, so the content keeps pace with the pointer at
    // any resolution.
    _pointerStart = viewport->ScreenToLocal(data.position);
    _contentStart = _content->AnchoredPosition();
    _dragging = true;
}

void ScrollView::OnDrag(PointerEventData& data) {
    Bounds b;
    if (!_dragging || !GetBounds(b)) return;
    const Vector2 pointer = Viewport()->ScreenToLocal(data.position);
    // Measured from the start of the drag rather than added up per event, so errors do not
    // accumulate and the content lines up with the pointer again after an overshoot.
    Vector2 position = _contentStart + (pointer - _pointerStart);
    // The bounds hold the content where it is now, so the delta is taken from its current
    // position, not from the drag's start.
    const Vector2 offset = CalculateOffset(b, position - _content->AnchoredPosition());
    position += offset;
    if (_movement == MovementType::Elastic) {
        const Vector2 viewSize = b.viewMax - b.viewMin;
        // The offset has already put the content back at the edge; this lets it out again by the
        // damped distance. A pull of 20 past the edge of a 100 unit viewport shows as 9.9.
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
    }
    SetContentPosition(position);
}

void ScrollView::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollView::OnScroll(PointerEventData& data) {
    Bounds b;
    if (!GetBounds(b)) return;
    // The content moves against the wheel: turning it up shows what lies above.
    Vector2 delta = -data.scrollDelta;
    // When only one axis scrolls, the stronger wheel component drives it, so a sideways wheel also
    // moves a vertical list.
    if (_vertical && !_horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (_horizontal && !_vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    const Vector2 anchored = _content->AnchoredPosition();
    Vector2 position = anchored + delta * _scrollSensitivity;
    // Elastic content may pass the edge here; LateUpdate springs it back.
    if (_movement == MovementType::Clamped) position += CalculateOffset(b, position - anchored);
    SetContentPosition(position);
}

}  // namespace engine
