#pragma once

// A language button: a click announces selectedLanguage through onLanguageSelectedE, which the
// language service answers by switching and storing the choice. Add it after the object's
// engine::Button, whose click it takes over when it is created.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/localisation/Language.h"

namespace engine {
class Button;
}

namespace Vextane {

class UIButtonLocalisation final : public engine::Component {
public:
    using LanguageSelectedHandler = engine::Event<Language>;

    // Raised by every press of a language button, with the button's language.
    static inline LanguageSelectedHandler onLanguageSelectedE;

    // The language this button selects; set by the scene.
    Language selectedLanguage = Language::English;

    // Raises onLanguageSelectedE(selectedLanguage); the button's click calls it.
    void OnButtonPressed();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Button> _button;
};

}  // namespace Vextane
