#pragma once

// Base of the interactive controls. It follows the pointers over and pressing it and tints its
// target graphic by state: normal, highlighted (hovered), pressed, disabled (not interactable here
// or in a CanvasGroup above). Tints fade over ColorBlock::fadeDuration of unscaled time.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

struct ColorBlock {
    Color normal = Color::White();
    Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeDuration = 0.1f;  // seconds
};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    enum class State : uint8_t { Normal, Highlighted, Pressed, Disabled };

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Interactable, active and enabled, and every CanvasGroup above allows interaction.
    bool IsInteractable() const;

    // The graphic tinted by state; null for none.
    Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& colors) { _colors = colors; }

    State CurrentState() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    Selectable() = default;

private:
    Color TintFor(State state) const;
    void ApplyTint(bool instant);

    Ref<Graphic> _targetGraphic;
    ColorBlock _colors;
    bool _interactable = true;
    // Pointers over the control and pointers pressing it (several fingers may).
    int _pointersInside = 0;
    int _pointersDown = 0;
    State _shownState = State::Normal;
    Color _fadeFrom = Color::White();
    Color _tint = Color::White();
    float _fadeElapsed = 0.0f;
};

}  // namespace engine
