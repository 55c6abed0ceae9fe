#pragma once

// A panel the player drags about (the weapon customisation windows), kept wholly inside the
// canvas. The component sits on the part of the panel that takes the drag; the pointer's motion
// moves customisationRectTransform by the same distance on the screen.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SingleInstance.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace game {

class UIWindow : public engine::Component, public engine::IDragHandler, public engine::IEndDragHandler {
public:
    // The last window created; cleared when it is destroyed.
    static inline engine::SingleInstance<UIWindow> instance;

    // ---- Scene data ----------------------------------------------------------------------------
    // The panel to move, directly inside the canvas with its anchors together; this object's own
    // rectangle when empty at creation.
    engine::Ref<engine::RectTransform> customisationRectTransform;
    // The canvas it stays inside; the nearest canvas above when empty at creation.
    engine::Ref<engine::Canvas> canvas;

    bool IsDragging() const { return _isDragging; }

    // The anchored position nearest `position` that keeps a panel of panelSize (with its pivot and
    // its anchor point, both 0..1) inside an area of areaSize. In layout units.
    static engine::Vector2 ClampInside(engine::Vector2 position, engine::Vector2 areaSize,
                                       engine::Vector2 panelSize, engine::Vector2 pivot,
                                       engine::Vector2 anchor);
    // Moves the panel back inside the canvas as laid out last.
    void ClampToCanvas();

    void Awake() override;
    void OnDestroy() override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

private:
    bool _isDragging = false;
};

}  // namespace game
