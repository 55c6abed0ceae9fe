/*
 * Connects the arithmetic of _stagger to the scene. TriggerTransition starts a run, Update
 * advances it and copies the scales to the transforms, and the end of the run settles which
 * buttons work and which items stay active.
 */
#include "game/ui/ScaleTween.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"

namespace game {

using namespace engine;

void ScaleTween::TriggerTransition(bool close) {
    // While idle, _scaleIn tells open from closed. Closing needs it true and opening needs it
    // false, so equality means there is something to do.
    if (!_stagger.Idle() || close != _stagger._scaleIn) return;
    // Scene builders fill the item list after adding the component; size the progress on first use.
    if (_stagger.Count() != static_cast<int>(_objectsToTween.size()))
        _stagger.SetCount(static_cast<int>(_objectsToTween.size()));
    if (close) {
        SetButtons(false);
        _stagger.Begin(false);
        return;
    }
    for (const Ref<Transform>& item : _objectsToTween)
        if (Transform* t = item.Get()) t->GetGameObject().SetActive(true);
    _stagger.Begin(true);
    // Applied at once, so the items just activated do not appear at a stale size before the next
    // Update.
    ApplyScales();
}

void ScaleTween::Update() {
    if (_stagger.Idle()) return;
    const float seconds = Time::UnscaledDeltaTime();
    // Counts down only while a transition is pending. The frame that uses up the delay does not
    // step either; the animation starts on the one after.
    if (_delayTransition > 0.0f) {
        _delayTransition -= seconds;
        return;
    }
    const bool finished = _stagger.Step(seconds);
    ApplyScales();
    if (!finished) return;
    if (_stagger._scaleIn) {
        SetButtons(true);
        return;
    }
    for (const Ref<Transform>& item : _objectsToTween)
        if (Transform* t = item.Get()) t->GetGameObject().SetActive(false);
}

void ScaleTween::ApplyScales() {
    const size_t count = std::min(_objectsToTween.size(), _stagger._scale.size());
    for (size_t i = 0; i < count; ++i)
        if (Transform* t = _objectsToTween[i].Get()) t->SetLocalScale(Vector3(_stagger._scale[i]));
}

void ScaleTween::SetButtons(bool enabled) {
    for (const Ref<Transform>& item : _objectsToTween)
        if (Transform* t = item.Get())
            if (auto* button = t->GetGameObject().GetComponent<Button>()) button->SetEnabled(enabled);
}

}  // namespace game
