/*
 * Turns a button's click into the shared language event, with the subscription held from Awake to
 * OnDestroy rather than only while enabled.
 */
#include "game/localisation/UIButtonLocalisation.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace Vextane {

void UIButtonLocalisation::Awake() {
    Button* button = GetComponent<Button>();
    if (!button) {
        Log::Error("language button " + Name() + " has no button to listen to");
        return;
    }
    _button = button;
    button->onClick.Subscribe(this, [this] { OnButtonPressed(); });
}

void UIButtonLocalisation::OnDestroy() {
    // The reference is empty when Awake found no button or the button went first; there is nothing
    // to unsubscribe from then.
    if (Button* button = _button.Get()) button->onClick.Unsubscribe(this);
}

void UIButtonLocalisation::OnButtonPressed() { onLanguageSelectedE.Invoke(selectedLanguage); }

}  // namespace Vextane
