/*
 * Looks up the service and widget for labelled texts and caches them in references the calling
 * components own, so nothing is stored here.
 */
#include "game/localisation/LocalisedTextParts.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIText.h"
#include "game/localisation/LocalisationController.h"

using namespace engine;

namespace Vextane {

LocalisationController* LocalisedTextParts::Service(Ref<LocalisationController>& held) {
    // Only an empty reference triggers the look-up, so a service the scene assigned wins over the
    // current one.
    if (!held) held = LocalisationController::controller.Get();
    return held.Get();
}

UIText* LocalisedTextParts::Widget(const Component& owner, Ref<UIText>& held) {
    if (!held) held = owner.GetComponent<UIText>();
    return held.Get();
}

void LocalisedTextParts::LogMissingWidget(const Component& owner, std::string_view missing) {
    // An object at the root has no parent transform; its line then reads like "Title under (root):
    // no text widget".
    const Transform* parent = owner.GetTransform().Parent();
    const std::string parentName = parent ? parent->GetGameObject().Name() : std::string("(root)");
    Log::Error(std::string(kMissingWidgetMessage) + owner.Name() + " under " + parentName + ": " +
               std::string(missing));
}

}  // namespace Vextane
