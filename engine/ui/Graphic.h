#pragma once

// Base of everything that paints in a UI tree (images, text). The object needs a RectTransform;
// UISystem calls Prepare for every visible graphic during layout, then Paint in draw order: parents
// before children, siblings in order. A raycast target catches the pointer over its rectangle.
//
// The drawn colour is Color() times StateTint() (set by a Selectable that targets this graphic)
// with the alpha of the CanvasGroups above.

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class RectTransform;
class UiBatch;
class UITextResources;

// What painting needs besides the element itself; valid during the Paint call only.
struct UIPaintContext {
    UITextResources* text = nullptr;
    float alpha = 1.0f;  // the product of the CanvasGroup alphas above
};

class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }
    Color StateTint() const { return _stateTint; }
    void SetStateTint(const Color& tint) { _stateTint = tint; }

    // The colour to draw with: colour, state tint and group alpha.
    Color DrawColor(float groupAlpha) const;

    // During layout, with the rectangle of this frame (text lays itself out here).
    virtual void Prepare(UITextResources&, const RectTransform&) {}
    virtual void Paint(UiBatch& batch, const RectTransform& rect, const UIPaintContext& context) = 0;

protected:
    Graphic() = default;

private:
    Color _color = Color::White();
    Color _stateTint = Color::White();
    bool _raycastTarget = true;
};

}  // namespace engine
