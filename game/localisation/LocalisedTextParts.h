#pragma once

// What the two labelled-text components share: finding their service and widget, and reporting a
// widget that is not there.

#include <string_view>

#include "engine/core/Object.h"

namespace engine {
class Component;
class UIText;
}  // namespace engine

namespace Vextane {

class LocalisationController;

class LocalisedTextParts {
public:
    // The error line of a refresh that found no widget to write to, followed by the object's name,
    // " under " and its parent's name ("(root)" for none), then ": " and what was missing.
    static constexpr std::string_view kMissingWidgetMessage = "failed to update the localised text ";

    // The held service, or the current one (then held) when the held one is gone; null when none.
    static LocalisationController* Service(engine::Ref<LocalisationController>& held);
    // The held widget, or the UIText on owner's object (then held); null when there is none.
    static engine::UIText* Widget(const engine::Component& owner, engine::Ref<engine::UIText>& held);
    // Logs kMissingWidgetMessage for owner's object; `missing` names what was not found.
    static void LogMissingWidget(const engine::Component& owner, std::string_view missing);
};

}  // namespace Vextane
