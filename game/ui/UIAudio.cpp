/*
 * Picks the sound button's "on" or "off" caption and picture by reading the master listener volume
 * at each refresh, so no mute flag is kept here. The opposite label and its twin are hidden first,
 * then the chosen label is activated, and last its localised text is refreshed.
 */
#include "game/ui/UIAudio.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIImage.h"
#include "game/localisation/UILocalisedBidiText.h"
#include "game/localisation/UILocalisedText.h"

namespace game {

using namespace engine;

namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* go = object.Get()) go->SetActive(shown);
}

}  // namespace

void UIAudio::OnEnable() { SetAudioText(); }

void UIAudio::SetAudioText() {
    const bool heard = AudioListener::Volume() != 0.0f;
    const Ref<GameObject>& shown = heard ? _onText : _offText;
    SetShown(heard ? _offText : _onText, false);
    // With the volume at 0 this hides _onTextRtl and leaves _offTextRtl as it was for the refresh
    // below.
    SetShown(heard ? _offTextRtl : _onTextRtl, false);
    // The shown label's twin is its labelled text's business: the refresh below shows it only
    // for a right-to-left language.
    SetShown(shown, true);
    if (GameObject* label = shown.Get()) {
        if (auto* bidi = label->GetComponent<Vextane::UILocalisedBidiText>()) bidi->UpdateLocale();
        if (auto* text = label->GetComponent<Vextane::UILocalisedText>()) text->UpdateLocale();
    }
    if (UIImage* icon = _icon.Get()) {
        const std::shared_ptr<Material>& picture = heard ? _onIcon : _offIcon;
        // Without a matching picture the icon keeps its present material.
        if (picture) icon->SetMaterial(picture);
    }
}

}  // namespace game
