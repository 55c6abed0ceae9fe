#pragma once

// The sound button's caption: the "on" label while the game is heard and the "off" label while it
// is muted (the master listener volume is 0), each with its right-to-left twin, and optionally the
// button's icon in the matching picture. Refreshed whenever it is enabled (a return to a menu after
// muting elsewhere) and by the sound button after it has switched the mute.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Material;
class UIImage;
}  // namespace engine

namespace game {

class UIAudio : public engine::Component {
public:
    // ---- Scene data ----------------------------------------------------------------------------
    // The labels; each label object carries a labelled text (bidi or plain). The twins are the
    // labels' right-to-left companions. Any of them may be empty.
    engine::Ref<engine::GameObject> _onText;
    engine::Ref<engine::GameObject> _onTextRtl;
    engine::Ref<engine::GameObject> _offText;
    engine::Ref<engine::GameObject> _offTextRtl;
    // The button's icon and its two pictures; all may be empty.
    engine::Ref<engine::UIImage> _icon;
    std::shared_ptr<engine::Material> _onIcon;
    std::shared_ptr<engine::Material> _offIcon;

    // Shows the label (and icon) for the current listener volume, hides the other label and both
    // twins but the shown label's own, which its labelled text shows for right-to-left languages,
    // then refreshes the shown label from the current language.
    void SetAudioText();

    void OnEnable() override;
};

}  // namespace game
