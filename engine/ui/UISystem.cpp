/*
 * Feeds touches and the mouse to UI components as pointer events and runs the UI's layout and
 * painting. OnInput updates a fixed set of pointer slots, touches first and then the mouse in a
 * slot of its own. Press and Move raycast through the painter and store the result in the slot,
 * Drag and Release act on what is stored, and Execute delivers the events. OnRender builds the
 * draw list, the callbacks given to the renderer paint it, and OnEndFrame invalidates it.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

namespace {

UISystem* gInstance = nullptr;

// Inactive, disabled or dying components do not count, so EventHandlerOf goes on to the parent
// when an object has no other handler.
template <class Handler>
bool HandlesEvent(const GameObject& object) {
    for (const auto& c : object.Components())
        if (!c->IsDestroying() && c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
    return false;
}

// The object itself or its nearest ancestor with a live handler of the event; null when none.
template <class Handler>
GameObject* EventHandlerOf(GameObject* object) {
    for (Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent())
        if (HandlesEvent<Handler>(t->GetGameObject())) return &t->GetGameObject();
    return nullptr;
}

// Calls the handler on every live component of object that has it. Index loop: a handler may add
// components; destroyed ones are skipped.
template <class Handler>
bool Execute(GameObject* object, PointerEventData& data, void (Handler::*method)(PointerEventData&)) {
    if (!object) return false;
    bool handled = false;
    const auto& components = object->Components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<Handler*>(c)) {
            (h->*method)(data);
            handled = true;
        }
    }
    return handled;
}

bool Contains(const std::vector<Ref<GameObject>>& chain, const Ref<GameObject>& object) {
    return std::find(chain.begin(), chain.end(), object) != chain.end();
}

}  // namespace

UISystem::UISystem(FontPaths fonts) : _text(std::move(fonts)) {
    assert(!gInstance && "one UISystem at a time");
    gInstance = this;
    // Chains are as deep as the UI tree; this is plenty for it, so hovering never allocates.
    _chain.reserve(32);
    for (Pointer& p : _pointers) p.hover.reserve(32);
}

UISystem::~UISystem() {
    // The callbacks capture this, so they must be removed before it is gone. _render is merely
    // compared until it proves to be the current renderer, as it may outlast the object it points
    // to.
    if (_render && RenderSystem::Instance() == _render) {
        _render->RemovePainter(_uiPainterId);
        _render->RemovePainter(_overlayPainterId);
    }
    gInstance = nullptr;
}

UISystem* UISystem::Instance() { return gInstance; }

Vector2 UISystem::ScreenSize() const { return _render ? _render->ScreenSize() : _screenSize; }

void UISystem::ConnectRenderer() {
    RenderSystem* render = RenderSystem::Instance();
    // OnRender comes through here each time, so the renderer may be created after this system;
    // once connected, the call ends here.
    if (!render || render == _render) return;
    _render = render;
    _uiPainterId = render->AddUiPainter(
        kUiPainterOrder, [this](UiBatch& batch, Vector2 screenSize) { Paint(batch, screenSize, false); });
    _overlayPainterId = render->AddOverlayPainter(
        kOverlayPainterOrder, [this](UiBatch& batch, Vector2 screenSize) { Paint(batch, screenSize, true); });
}

void UISystem::Layout(Vector2 screenSize) { _painter.Layout(screenSize, _text); }

void UISystem::Paint(UiBatch& batch, Vector2 screenSize, bool overlay) {
    // The renderer may ask for another size than the one OnRender laid out, or paint after
    // OnEndFrame dropped the list; both need a new layout.
    if (!_painter.IsValidFor(screenSize)) _painter.Layout(screenSize, _text);
    _painter.Paint(batch, overlay, _text);
}

void UISystem::OnRender() {
    ConnectRenderer();
    _painter.Layout(ScreenSize(), _text);
}

void UISystem::OnEndFrame() { _painter.Invalidate(); }

bool UISystem::IsPointerOverUI() const {
    return std::any_of(_pointers.begin(), _pointers.end(),
                       [](const Pointer& p) { return p.used && p.overUI; });
}

bool UISystem::IsPointerOverUI(int64_t pointerId) const {
    if (pointerId == kMousePointerId) return _pointers[kMouseSlot].used && _pointers[kMouseSlot].overUI;
    for (int i = 0; i < kMouseSlot; ++i) {
        const Pointer& p = _pointers[static_cast<size_t>(i)];
        // Ended touches match too, so the answer for a lifted finger stays available until the
        // next ProcessTouches.
        if (p.used && p.data.pointerId == pointerId) return p.overUI;
    }
    return false;
}

void UISystem::OnInput() {
    const InputState& input = Input::Current();
    ProcessTouches(input);
    ProcessMouse(input);
}

UISystem::Pointer* UISystem::FindTouch(int64_t fingerId) {
    for (int i = 0; i < kMouseSlot; ++i) {
        Pointer& p = _pointers[static_cast<size_t>(i)];
        // An ended touch still holds its slot but must not match, so a new touch with the same id
        // gets a slot of its own.
        if (p.used && !p.ended && p.data.pointerId == fingerId) return &p;
    }
    return nullptr;
}

UISystem::Pointer* UISystem::AllocateTouch(int64_t fingerId) {
    for (int i = 0; i < kMouseSlot; ++i) {
        Pointer& p = _pointers[static_cast<size_t>(i)];
        if (p.used) continue;
        p.used = true;
        p.pressed = p.ended = p.pressStartedOnUI = p.overUI = false;
        p.data = PointerEventData{};
        p.data.pointerId = fingerId;
        return &p;
    }
    // With all touch slots taken the finger is ignored until it lifts, even if a slot comes free,
    // because just the Began phase allocates one.
    return nullptr;
}

void UISystem::ProcessTouches(const InputState& input) {
    for (int i = 0; i < kMouseSlot; ++i) {
        Pointer& p = _pointers[static_cast<size_t>(i)];
        // Slots that ended in the previous pass are freed now, which kept their overUI readable in
        // between.
        if (p.ended) p.used = p.ended = false;
        p.seen = false;
    }
    for (int i = 0; i < input.TouchCount(); ++i) {
        const Touch& touch = input.GetTouch(i);
        Pointer* p = FindTouch(touch.fingerId);
        if (touch.phase == TouchPhase::Began) {
            // A finger id reused before we saw the old touch end: that press is lost.
            if (p) Release(*p, true);
            if (!p) p = AllocateTouch(touch.fingerId);
            if (!p) continue;
            p->seen = true;
            Press(*p, touch.position);
            continue;
        }
        // Touches that began before this system ran are not ours.
        if (!p) continue;
        p->seen = true;
        switch (touch.phase) {
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                Move(*p, touch.position);
                break;
            case TouchPhase::Ended:
                // Brings the raycast to the place where the finger lifted; Release compares it
                // with the pressed object to decide on a click.
                Move(*p, touch.position);
                Release(*p, false);
                p->ended = true;
                break;
            case TouchPhase::Canceled:
                Release(*p, true);
                p->ended = true;
                break;
            case TouchPhase::Began:
                break;
        }
    }
    // A touch that vanished without ending is treated as cancelled.
    for (int i = 0; i < kMouseSlot; ++i) {
        Pointer& p = _pointers[static_cast<size_t>(i)];
        if (p.used && !p.ended && !p.seen) {
            Release(p, true);
            p.ended = true;
        }
    }
}

void UISystem::ProcessMouse(const InputState& input) {
    const Vector2 wheel = input.MouseScrollDelta();
    if (!_mouseActive) {
        // The first position the window reports moves the mouse away from the origin without a delta.
        _mouseActive = input.MousePosition() != Vector2(0.0f) || input.MouseDelta() != Vector2(0.0f) ||
                       input.GetMouseButton(0) || input.GetMouseButtonDown(0) || wheel != Vector2(0.0f);
        if (!_mouseActive) return;
        Pointer& m = _pointers[kMouseSlot];
        m.used = true;
        m.data = PointerEventData{};
        m.data.pointerId = kMousePointerId;
        // Set in advance so that the first Move gives a delta of 0 and not a jump from the origin.
        m.data.position = input.MousePosition();
    }
    Pointer& m = _pointers[kMouseSlot];
    const Vector2 position = input.MousePosition();
    // Runs even while the mouse rests, so hovering follows UI that moves under it.
    Move(m, position);
    if (input.GetMouseButtonDown(0) && !m.pressed) Press(m, position);
    // Tested after the press, so a button that goes down and up within one frame still makes a
    // full click.
    if (input.GetMouseButtonUp(0) && m.pressed) Release(m, false);
    if (wheel != Vector2(0.0f)) {
        m.data.scrollDelta = wheel;
        Execute(EventHandlerOf<IScrollHandler>(m.data.pointerCurrentRaycast.Get()), m.data,
                &IScrollHandler::OnScroll);
        // Cleared so that later events of the mouse do not carry an old scroll.
        m.data.scrollDelta = Vector2(0.0f);
    }
}

void UISystem::Press(Pointer& p, Vector2 position) {
    PointerEventData& d = p.data;
    d.delta = Vector2(0.0f);
    d.position = d.pressPosition = position;
    d.useDragThreshold = true;
    d.dragging = false;
    d.eligibleForClick = true;
    GameObject* hit = _painter.Raycast(position);
    d.pointerCurrentRaycast = hit;
    // Done before the press, so an object newly under the pointer gets its enter event ahead of
    // its down event.
    UpdateHover(p, hit);

    GameObject* press = EventHandlerOf<IPointerDownHandler>(hit);
    Execute(press, d, &IPointerDownHandler::OnPointerDown);
    GameObject* click = EventHandlerOf<IPointerClickHandler>(hit);
    // An object with just a click handler also counts as pressed, so it gets the up event and Drag
    // can take the press away from it.
    d.pointerPress = press ? press : click;
    d.pointerClick = click;
    GameObject* drag = EventHandlerOf<IDragHandler>(hit);
    d.pointerDrag = drag;
    // Must come before the Drag call below: a handler that clears useDragThreshold, as a slider
    // does, gets its drag started within the press itself. No OnDrag follows yet, because delta is
    // 0.
    Execute(drag, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);

    p.pressed = true;
    p.pressStartedOnUI = hit != nullptr;
    p.overUI = p.pressStartedOnUI;
    Drag(p);
}

void UISystem::Move(Pointer& p, Vector2 position) {
    PointerEventData& d = p.data;
    d.delta = position - d.position;
    d.position = position;
    GameObject* hit = _painter.Raycast(position);
    d.pointerCurrentRaycast = hit;
    UpdateHover(p, hit);
    // A press that began on UI keeps the pointer over UI after it slides off, as when a slider is
    // dragged past the end of its track.
    p.overUI = hit != nullptr || (p.pressed && p.pressStartedOnUI);
    if (p.pressed) Drag(p);
}

void UISystem::Drag(Pointer& p) {
    PointerEventData& d = p.data;
    GameObject* drag = d.pointerDrag.Get();
    if (!drag) return;
    // Measured from the press position and not from the last frame, so a slow drag also reaches
    // the threshold.
    if (!d.dragging && (!d.useDragThreshold || Distance(d.position, d.pressPosition) >= _dragThreshold)) {
        Execute(drag, d, &IBeginDragHandler::OnBeginDrag);
        d.dragging = true;
        // The drag takes the press over: what was pressed is released and will not click.
        if (d.pointerPress != d.pointerDrag) {
            // For a button inside a draggable list, the button gets its up event here and the list
            // goes on with the drag. An object that is both press and drag target keeps its press
            // and may still click.
            Execute(d.pointerPress.Get(), d, &IPointerUpHandler::OnPointerUp);
            d.eligibleForClick = false;
            d.pointerPress.Reset();
        }
    }
    // The target is read again because the handlers above receive the data and may have changed
    // it. Without movement nothing is sent, so a resting finger causes no drag events.
    if (d.dragging && d.delta != Vector2(0.0f)) Execute(d.pointerDrag.Get(), d, &IDragHandler::OnDrag);
}

void UISystem::Release(Pointer& p, bool cancelled) {
    if (!p.pressed) return;
    PointerEventData& d = p.data;
    Execute(d.pointerPress.Get(), d, &IPointerUpHandler::OnPointerUp);
    if (!cancelled && d.eligibleForClick) {
        // Handlers are compared, not the graphics that were hit: pressing a button's label and
        // lifting over its icon clicks the button, while lifting over another button does not.
        GameObject* click = EventHandlerOf<IPointerClickHandler>(d.pointerCurrentRaycast.Get());
        if (click && Ref<GameObject>(click) == d.pointerClick)
            Execute(click, d, &IPointerClickHandler::OnPointerClick);
    }
    if (d.dragging) Execute(d.pointerDrag.Get(), d, &IEndDragHandler::OnEndDrag);
    // Cleared only now, since the up, click and end-drag handlers can read the targets from the
    // data.
    d.pointerPress.Reset();
    d.pointerClick.Reset();
    d.pointerDrag.Reset();
    d.dragging = false;
    d.eligibleForClick = false;
    p.pressed = false;
    p.pressStartedOnUI = false;
    // A lifted finger no longer hovers anything; the mouse still does.
    if (d.pointerId != kMousePointerId) UpdateHover(p, nullptr);
}

void UISystem::UpdateHover(Pointer& p, GameObject* hit) {
    // _chain is scratch space for the hit object and its ancestors. Going from one child of a
    // panel to another sends exit to the first and then enter to the second, while the panel,
    // present in both chains, gets neither.
    _chain.clear();
    for (Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent())
        _chain.emplace_back(&t->GetGameObject());
    for (const Ref<GameObject>& old : p.hover)
        if (!Contains(_chain, old)) Execute(old.Get(), p.data, &IPointerExitHandler::OnPointerExit);
    for (const Ref<GameObject>& now : _chain)
        if (!Contains(p.hover, now)) Execute(now.Get(), p.data, &IPointerEnterHandler::OnPointerEnter);
    // Swapping keeps the capacity of both vectors for the next call.
    std::swap(p.hover, _chain);
}

}  // namespace engine
