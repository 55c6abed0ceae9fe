/*
 * Moves the image's alpha toward a target picked by the panel's open flag, while pointer catching
 * follows that flag at once, without waiting for the fade.
 */
#include "game/scenes/PlanetScreenBackdrop.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/UIImage.h"
#include "game/ui/WindowTween.h"

namespace game {

using namespace engine;

void PlanetScreenBackdrop::Update() {
    UIImage* image = _image.Get();
    const WindowTween* panel = _panel.Get();
    if (!image || !panel) return;
    const float target = panel->_scaleIn ? kShownAlpha : 0.0f;
    Color colour = image->GetColor();
    // Scaling by kShownAlpha makes a full fade last 1 / kFadeRate = 0.2 s, and the clamp below
    // stops it overshooting.
    const float step = kFadeRate * kShownAlpha * Time::UnscaledDeltaTime();
    colour.a = colour.a < target ? std::min(colour.a + step, target) : std::max(colour.a - step, target);
    image->SetColor(colour);
    image->SetRaycastTarget(panel->_scaleIn);
}

}  // namespace game
