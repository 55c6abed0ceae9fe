#pragma once

// A Selectable that fires onClick when a press that began on it ends on it. A press that turns into
// a drag (of a scroll view around the button, say) or ends elsewhere does not click.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button final : public Selectable, public IPointerClickHandler {
public:
    // Fired once per click while the button is interactable.
    Event<> onClick;

    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine
