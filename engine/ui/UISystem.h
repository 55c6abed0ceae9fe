#pragma once

// The UI's part of the frame. In OnInput it routes every finger and the mouse, each on its own, to
// the top-most raycast target under it and sends the pointer handlers (PointerHandlers.h): enter /
// exit, down / up, click, drag begin / drag / drag end, and scroll for the wheel. In OnRender it lays
// the canvases out (once per frame) and, with a RenderSystem, paints them through its UI painter
// (overlay canvases through its overlay painter). It owns the text resources every UIText shares.
//
// World input asks IsPointerOverUI() so that touches on the interface do not reach the game. Only
// the left mouse button presses; the mouse takes part once it has moved, pressed or scrolled.
// One instance at a time (Instance()); add it to the Runtime beside the InputSystem.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/input/InputState.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIPainter.h"
#include "engine/ui/UITextResources.h"

namespace engine {

class RenderSystem;
class UiBatch;

class UISystem final : public System {
public:
    static constexpr int64_t kMousePointerId = -1;
    // Orders of the painters registered with the RenderSystem: the overlay canvases come after the
    // overlay painters of lower order (the screen wipe).
    static constexpr int kUiPainterOrder = 0;
    static constexpr int kOverlayPainterOrder = 1000;

    explicit UISystem(FontPaths fonts = {});
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // The system of the running program, or null.
    static UISystem* Instance();

    // Between the input system (-100) and the default order: input is read first, and components'
    // Update sees this frame's UI answers.
    int Order() const override { return -50; }
    void OnInput() override;
    void OnRender() override;
    void OnEndFrame() override;

    // The screen size used for layout when there is no RenderSystem (headless), pixels.
    void SetScreenSize(Vector2 size) { _screenSize = size; }
    Vector2 ScreenSize() const;
    // Pixels a pointer must move from its press before a drag begins.
    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels; }

    // True while some pointer is over a raycast target or holds a press that began on one.
    bool IsPointerOverUI() const;
    // The same for one finger (or kMousePointerId). A lifted finger keeps its answer until the
    // next frame, so code that reacts to the release can still ask.
    bool IsPointerOverUI(int64_t pointerId) const;
    // The top-most raycast target under a screen point, from the rectangles of the last layout.
    GameObject* Raycast(Vector2 screen) { return _painter.Raycast(screen); }

    // Lays out the canvases now (layout otherwise happens in OnRender).
    void Layout(Vector2 screenSize);
    // Paints the overlay or the other canvases into batch, laying out first if this frame's layout
    // is missing or was made for another screen size. This is what the painters call.
    void Paint(UiBatch& batch, Vector2 screenSize, bool overlay);

    UITextResources& Text() { return _text; }
    const UIPainter& Painter() const { return _painter; }

private:
    struct Pointer {
        bool used = false;
        bool pressed = false;
        bool ended = false;  // lifted: freed at the start of the next frame
        bool seen = false;   // found in this frame's touches
        bool pressStartedOnUI = false;
        bool overUI = false;
        PointerEventData data;
        std::vector<Ref<GameObject>> hover;  // the hovered object and its ancestors, deepest first
    };
    static constexpr int kMouseSlot = InputState::kMaxTouches;

    void ConnectRenderer();
    void ProcessTouches(const InputState& input);
    void ProcessMouse(const InputState& input);
    Pointer* FindTouch(int64_t fingerId);
    Pointer* AllocateTouch(int64_t fingerId);

    void Press(Pointer& p, Vector2 position);
    void Move(Pointer& p, Vector2 position);
    void Release(Pointer& p, bool cancelled);
    void Drag(Pointer& p);
    void UpdateHover(Pointer& p, GameObject* hit);

    UITextResources _text;
    UIPainter _painter;
    std::array<Pointer, InputState::kMaxTouches + 1> _pointers;
    std::vector<Ref<GameObject>> _chain;  // scratch of UpdateHover
    Vector2 _screenSize{1920.0f, 1080.0f};
    float _dragThreshold = 10.0f;
    bool _mouseActive = false;
    RenderSystem* _render = nullptr;
    int _uiPainterId = -1;
    int _overlayPainterId = -1;
};

}  // namespace engine
