/*
 * Writes the service's text for one key into one widget: at start, on each later enabling and on
 * every language change while enabled. UpdateLocale returns before touching the widget when the
 * text is frozen, the key is empty, or the service or the text is not found.
 */
#include "game/localisation/UILocalisedText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIText.h"
#include "game/localisation/LocalisationController.h"
#include "game/localisation/LocalisedTextParts.h"

using namespace engine;

namespace Vextane {

void UILocalisedText::Start() {
    // A widget or service the scene gave is kept; otherwise they are found now.
    LocalisedTextParts::Widget(*this, textComponent);
    LocalisedTextParts::Service(controller);
    initialised = true;
    UpdateLocale();
}

void UILocalisedText::OnEnable() {
    LocalisationController::onLanguageChangedE.Subscribe(this, [this] { UpdateLocale(); });
    // Before Start has run, enabling only subscribes and leaves the first refresh to Start. A
    // later enabling refreshes at once, to catch up with a switch made while unsubscribed.
    if (initialised) UpdateLocale();
}

void UILocalisedText::OnDisable() { LocalisationController::onLanguageChangedE.Unsubscribe(this); }

void UILocalisedText::UpdateLocale() {
    if (!autoUpdateText || jsonKey.empty()) return;
    LocalisationController* service = LocalisedTextParts::Service(controller);
    if (!service) return;
    const std::optional<std::string_view> value = service->GetText(jsonKey);
    if (!value) return;
    UIText* text = LocalisedTextParts::Widget(*this, textComponent);
    if (!text) {
        LocalisedTextParts::LogMissingWidget(*this, "no text widget");
        return;
    }
    text->SetText(*value);
    text->SetLanguage(LanguageTag(service->currentLanguage));
}

}  // namespace Vextane
