/*
 * Shows one key's text in one of two widgets, chosen by the service's direction flag. Start,
 * OnEnable and the language event all lead to UpdateLocale, which gathers the service, the text
 * and the widgets before it writes, so an early return leaves the display as it was.
 * CreateCompanion builds the second widget, which UpdateLocale reaches through rtlTextObj.
 */
#include "game/localisation/UILocalisedBidiText.h"

#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/localisation/LocalisationController.h"
#include "game/localisation/LocalisedTextParts.h"

using namespace engine;

namespace Vextane {

namespace {

// Swaps the sides, so a label aligned Left gets a companion aligned Right; any other value has no
// side to swap and is kept.
HorizontalAlign Mirrored(HorizontalAlign align) {
    switch (align) {
        case HorizontalAlign::Left:
            return HorizontalAlign::Right;
        case HorizontalAlign::Right:
            return HorizontalAlign::Left;
        default:
            return align;
    }
}

}  // namespace

void UILocalisedBidiText::Awake() {
    // A widget or service the scene gave is kept; otherwise they are found now.
    LocalisedTextParts::Widget(*this, textComponent);
    LocalisedTextParts::Service(controller);
}

void UILocalisedBidiText::Start() {
    initialised = true;
    UpdateLocale();
}

void UILocalisedBidiText::OnEnable() {
    LocalisationController::onLanguageChangedE.Subscribe(this, [this] { UpdateLocale(); });
    LocalisationController* service = LocalisedTextParts::Service(controller);
    // Skipped until the service's Awake is done, since a look-up in a table not yet loaded would
    // log errors. Start or the language event refreshes the text in that case.
    if (service && service->Initialised()) UpdateLocale();
}

void UILocalisedBidiText::OnDisable() { LocalisationController::onLanguageChangedE.Unsubscribe(this); }

void UILocalisedBidiText::UpdateLocale() {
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
    const std::string_view tag = LanguageTag(service->currentLanguage);
    GameObject* companion = rtlTextObj.Get();
    if (service->RightToLeftLanguage && companion) {
        // Looked up before anything changes, so a companion without a UIText leaves both texts as
        // they were.
        UIText* rtlText = companion->GetComponent<UIText>();
        if (!rtlText) {
            LocalisedTextParts::LogMissingWidget(*this, "no text widget on the right-to-left companion");
            return;
        }
        companion->SetActive(true);
        rtlText->SetText(*value);
        rtlText->SetLanguage(tag);
        // A companion from CreateCompanion fills the same rectangle, so text left here would be
        // drawn together with it.
        text->SetText({});
        return;
    }
    // Hides the companion after a switch such as Arabic to English. A right-to-left language
    // without a companion also comes this way and uses the ordinary widget.
    if (companion) companion->SetActive(false);
    text->SetText(*value);
    text->SetLanguage(tag);
}

UIText* UILocalisedBidiText::CreateCompanion() {
    UIText* source = LocalisedTextParts::Widget(*this, textComponent);
    RectTransform* parent = GetComponent<RectTransform>();
    assert(source && parent && "a bidi text's companion copies the UIText on its element");
    RectTransform* rect = RectTransform::Create(Name() + "RTL", parent);
    rect->Stretch();
    GameObject& object = rect->GetGameObject();
    auto* text = object.AddComponent<UIText>();
    text->SetFontSize(source->FontSize());
    text->SetWeight(source->Weight());
    text->SetLineSpacing(source->LineSpacing());
    text->SetWrap(source->Wrap());
    text->SetOverflow(source->Overflow());
    text->SetColor(source->GetColor());
    text->SetRaycastTarget(source->RaycastTarget());
    text->SetAlignment(Mirrored(source->Horizontal()), source->Vertical());
    text->SetDirection(TextDirection::RightToLeft);
    // It starts hidden and without text; when a right-to-left language is already current, it
    // appears only at the next UpdateLocale.
    object.SetActive(false);
    rtlTextObj = &object;
    return text;
}

}  // namespace Vextane
