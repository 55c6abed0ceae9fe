/*
 * Records the children's placements once and derives both directions from that record, so repeated
 * language changes cannot mirror a rectangle that is already mirrored.
 */
#include "game/ui/RightToLeftMirror.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/localisation/LocalisationController.h"

namespace game {

using namespace engine;
using Vextane::LocalisationController;

void RightToLeftMirror::Apply() {
    // The first OnEnable comes before Start, when nothing is recorded yet; Start makes up for it
    // by calling Apply itself.
    if (!_captured) return;
    const LocalisationController* service = LocalisationController::controller;
    const bool mirrored = service && service->RightToLeftLanguage;
    for (const Part& part : _parts)
        if (RectTransform* rect = part.rect.Get())
            (mirrored ? part.leftToRight.MirroredX() : part.leftToRight).ApplyTo(*rect);
}

void RightToLeftMirror::Start() {
    for (Transform* child : GetTransform().Children())
        if (RectTransform* rect = child->GetGameObject().GetComponent<RectTransform>())
            _parts.push_back({rect, RectPlacement::Of(*rect)});
    _captured = true;
    Apply();
}

void RightToLeftMirror::OnEnable() {
    LocalisationController::onLanguageChangedE.Subscribe(this, [this] { Apply(); });
    // Catches up with a language change made while this was disabled and not subscribed.
    Apply();
}

void RightToLeftMirror::OnDisable() { LocalisationController::onLanguageChangedE.Unsubscribe(this); }

}  // namespace game
