/*
 * Keeps the list of enabled canvases through the enable and disable callbacks, and computes each
 * canvas's scale from the screen size.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

Canvas* Canvas::Create(std::string name, Vector2 referenceResolution, float matchWidthOrHeight) {
    RectTransform* root = RectTransform::Create(std::move(name));
    Canvas* canvas = root->GetGameObject().AddComponent<Canvas>();
    canvas->_referenceResolution = referenceResolution;
    canvas->_match = matchWidthOrHeight;
    return canvas;
}

float Canvas::ScaleFactor(Vector2 screenSize) const {
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f || _referenceResolution.x <= 0.0f ||
        _referenceResolution.y <= 0.0f)
        return 1.0f;
    // Blending the logarithms keeps a 2x wider and 2x narrower screen symmetric around the reference.
    const float logWidth = std::log2(screenSize.x / _referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / _referenceResolution.y);
    // For a 3840x1080 screen, a 1920x1080 reference and match 0.5, the logs are 1 and 0, the blend
    // is 0.5 and the scale is about 1.41.
    return std::exp2(Mathf::Lerp(logWidth, logHeight, _match));
}

void Canvas::OnEnable() { Registry().push_back(this); }

// Erasing shifts the later entries down, so the rest stay in enable order.
void Canvas::OnDisable() { std::erase(Registry(), this); }

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

}  // namespace engine
