/*
 * Chooses the canvas's reference size and matched axis together from the screen's shape.
 */
#include "game/ui/ScreenCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"

namespace game {

using namespace engine;

Vector2 ScreenCanvas::CurrentScreen() {
    return {static_cast<float>(Application::ScreenWidth()), static_cast<float>(Application::ScreenHeight())};
}

void ScreenCanvas::Awake() { Apply(); }

void ScreenCanvas::Update() { Apply(); }

void ScreenCanvas::Apply() {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas) return;
    const bool portrait = IsPortrait(CurrentScreen());
    canvas->SetReferenceResolution(portrait ? kPortraitReference : kLandscapeReference);
    // 0 matches the width and 1 the height, so the 1080-unit side is the fixed one: a 1080 x 2400
    // screen has scale 1 and is 2400 units tall.
    canvas->SetMatchWidthOrHeight(portrait ? 0.0f : 1.0f);
}

}  // namespace game
