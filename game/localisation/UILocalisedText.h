#pragma once

// A labelled text: shows the current language's text for jsonKey in the engine::UIText on its own
// object, and refreshes itself on every language switch while it is enabled. Code that sets jsonKey
// at run time calls UpdateLocale() afterwards.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class UIText;
}

namespace Vextane {

class LocalisationController;

class UILocalisedText final : public engine::Component {
public:
    // The table key shown; empty shows nothing new.
    std::string jsonKey;
    // False freezes the text: refreshes change nothing.
    bool autoUpdateText = true;
    // The widget written to; unless the scene sets one, the UIText on this object, found at start
    // (or at the first refresh before it).
    engine::Ref<engine::UIText> textComponent;
    // The language service; the current one is taken when this one is gone (a scene change).
    engine::Ref<LocalisationController> controller;
    bool initialised = false;

    // Puts the text for jsonKey into the widget and gives the widget the language's tag. A missing
    // key leaves the widget as it was (the service logs it); a missing widget is logged here.
    void UpdateLocale();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Vextane
