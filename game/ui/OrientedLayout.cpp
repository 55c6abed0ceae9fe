#include "game/ui/OrientedLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

using namespace engine;

void OrientedLayout::Apply() {
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const bool portrait = ScreenCanvas::IsPortrait(ScreenCanvas::CurrentScreen());
    (portrait ? _portrait : _landscape).ApplyTo(*rect);
    _appliedPortrait = portrait;
}

void OrientedLayout::OnEnable() { Apply(); }

void OrientedLayout::Start() { Apply(); }

void OrientedLayout::Update() {
    // Others (a window's drag, a tween) may move the rectangle in between; only a turn of the
    // screen puts it back.
    if (_appliedPortrait != ScreenCanvas::IsPortrait(ScreenCanvas::CurrentScreen())) Apply();
}

}  // namespace game
