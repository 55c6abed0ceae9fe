#pragma once

// A labelled text for right-to-left languages too. While the current language is Arabic or Hebrew,
// the companion object rtlTextObj is shown with the text and the ordinary widget is emptied;
// otherwise the companion is hidden and the ordinary widget shows the text.
//
// The companion is a second engine::UIText, set to TextDirection::RightToLeft: our shaper handles
// right-to-left scripts in any widget, but only a forced direction lays out a paragraph that
// starts with digits or Latin letters ("{0} XP", "UFO") from the right, aligned to the right.
// CreateCompanion() makes one from the ordinary widget; the scene may also give its own.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class UIText;
}  // namespace engine

namespace Vextane {

class LocalisationController;

class UILocalisedBidiText final : public engine::Component {
public:
    // The table key shown; empty shows nothing new.
    std::string jsonKey;
    // False freezes the text: refreshes change nothing.
    bool autoUpdateText = true;
    // The right-to-left companion: an object with its own UIText; none shows every language in the
    // ordinary widget.
    engine::Ref<engine::GameObject> rtlTextObj;
    // The ordinary widget; unless the scene sets one, the UIText on this object, found when it is
    // created.
    engine::Ref<engine::UIText> textComponent;
    // The language service; the current one is taken when this one is gone (a scene change).
    engine::Ref<LocalisationController> controller;
    bool initialised = false;

    // Shows the text for jsonKey in the widget the current direction calls for, with the language's
    // tag. A missing key leaves both widgets as they were (the service logs it); a missing widget is
    // logged here.
    void UpdateLocale();

    // Makes the companion: a child that fills this element, with a UIText copying the ordinary
    // widget's size, weight, spacing, wrapping, overflow and colour, its alignment mirrored and its
    // direction RightToLeft; hidden until a right-to-left language shows it. Best fit is not copied
    // (set it on the result). Needs a UIText on this object; becomes rtlTextObj.
    engine::UIText* CreateCompanion();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Vextane
