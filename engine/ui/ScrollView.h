#pragma once

// A content rectangle larger than its viewport, moved by dragging (with inertia after release and
// elastic edges) and by the mouse wheel, horizontally and/or vertically. The content must be a
// child of the viewport (the scroll view's own rectangle when no viewport is set); put a RectMask
// on the viewport to clip the content. Presses on buttons inside still click, unless the pointer
// moves past the drag threshold: then the scroll view takes the press over.
//
// Lengths are the viewport's local units (reference pixels); times are unscaled seconds.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollView final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    // Elastic: the content may be pulled past an edge and springs back; Clamped: it stops there.
    enum class MovementType : uint8_t { Unrestricted, Elastic, Clamped };

    // Fired with NormalizedPosition() whenever the content moved.
    Event<Vector2> onValueChanged;

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = content; }
    // The viewport, or the scroll view's own rectangle when none is set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }

    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool on) { _horizontal = on; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool on) { _vertical = on; }
    MovementType Movement() const { return _movement; }
    void SetMovement(MovementType movement) { _movement = movement; }
    // Seconds the content takes to spring back inside the edges.
    float Elasticity() const { return _elasticity; }
    void SetElasticity(float seconds) { _elasticity = seconds; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool on) { _inertia = on; }
    // Share of the velocity left after one second of gliding.
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }
    // Units moved per wheel step.
    float ScrollSensitivity() const { return _scrollSensitivity; }
    void SetScrollSensitivity(float units) { _scrollSensitivity = units; }

    // Units per second, while gliding.
    Vector2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = Vector2(0.0f); }
    bool Dragging() const { return _dragging; }

    // 0 shows the content's left / bottom edge, 1 its right / top edge; 0 on an axis where the content
    // fits the viewport. Valid once both have been laid out.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);

    void LateUpdate() override;
    void OnDisable() override;

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

private:
    struct Bounds {
        Vector2 viewMin, viewMax, contentMin, contentMax;
    };
    // The viewport's and the content's rectangles in viewport units; false before the first layout.
    bool GetBounds(Bounds& bounds) const;
    // How far the content must move, after moving it by delta, to cover the viewport again.
    Vector2 CalculateOffset(const Bounds& bounds, Vector2 delta) const;
    void SetContentPosition(Vector2 position);

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movement = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    float _scrollSensitivity = 60.0f;

    Vector2 _velocity{0.0f};
    bool _dragging = false;
    Vector2 _pointerStart{0.0f};
    Vector2 _contentStart{0.0f};
    Vector2 _previousPosition{0.0f};
    bool _hasPrevious = false;
};

}  // namespace engine
