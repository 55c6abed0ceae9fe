#include "game/ui/UIWindow.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

using namespace engine;

namespace {

// One axis: the panel's low edge at anchor·area + position − pivot·panel must not fall below 0,
// its high edge not past the area. With the anchor at the pivot this is
// [−(area − panel)·pivot, (area − panel)·(1 − pivot)].
float ClampAxis(float position, float area, float panel, float pivot, float anchor) {
    const float low = panel * pivot - anchor * area;
    const float high = area * (1.0f - anchor) - panel * (1.0f - pivot);
    return Mathf::Clamp(position, low, high);
}

}  // namespace

Vector2 UIWindow::ClampInside(Vector2 position, Vector2 areaSize, Vector2 panelSize, Vector2 pivot,
                              Vector2 anchor) {
    return {ClampAxis(position.x, areaSize.x, panelSize.x, pivot.x, anchor.x),
            ClampAxis(position.y, areaSize.y, panelSize.y, pivot.y, anchor.y)};
}

void UIWindow::Awake() {
    instance.Set(this);
    if (!customisationRectTransform) customisationRectTransform = GetComponent<RectTransform>();
    if (!canvas) canvas = GetGameObject().GetComponentInParent<Canvas>();
}

void UIWindow::OnDestroy() { instance.Release(this); }

void UIWindow::OnDrag(PointerEventData& data) {
    _isDragging = true;
    RectTransform* panel = customisationRectTransform.Get();
    const Canvas* area = canvas.Get();
    if (!panel || !area) return;
    // Screen pixels to layout units: the canvas's own scale factor as last laid out.
    const float scale = area->GetComponent<RectTransform>()->PixelScale().x;
    if (scale > 0.0f) panel->SetAnchoredPosition(panel->AnchoredPosition() + data.delta / scale);
    ClampToCanvas();
}

void UIWindow::OnEndDrag(PointerEventData&) {
    _isDragging = false;
    ClampToCanvas();
}

void UIWindow::ClampToCanvas() {
    RectTransform* panel = customisationRectTransform.Get();
    const Canvas* area = canvas.Get();
    if (!panel || !area) return;
    const Vector2 areaSize = area->GetComponent<RectTransform>()->Size();
    panel->SetAnchoredPosition(ClampInside(panel->AnchoredPosition(), areaSize, panel->SizeDelta(),
                                           panel->Pivot(), panel->AnchorMin()));
}

}  // namespace game
