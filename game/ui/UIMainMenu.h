#pragma once

// The main menu's screen component. One lives for the whole run on the menu's persistent canvas,
// which it shows exactly while the scene named "MainMenu" is loaded. Its buttons call the entries
// below: the mode buttons LoadScene("Planet") / LoadScene("Solar"), the sound button SetAudio, the
// graphics button GraphicsClicked, and every other button ButtonClickAudio for its click.
//
// Graphics pips: pip i takes the _graphicsOn colour while i <= Graphics::_graphicsLevel and
// _graphicsOff otherwise; they are drawn at start and again whenever the level changes, whoever
// changed it.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SingleInstance.h"
#include "engine/math/Color.h"

namespace engine {
class AudioClip;
class AudioSource;
class UIImage;
}  // namespace engine

namespace Vextane {
class UILocalisedBidiText;
}

namespace game {

class UIMainMenu : public engine::Component {
public:
    // The living menu; null before the first one is created and after it is destroyed.
    static inline engine::SingleInstance<UIMainMenu> _instance;
    static constexpr const char* kMenuScene = "MainMenu";
    // The names of the levels, 0 to 3, for the graphics button's caption.
    static constexpr const char* kLevelKeys[] = {"graphics_low", "graphics_medium", "graphics_high",
                                                 "graphics_ultra"};

    // ---- Scene data ----------------------------------------------------------------------------
    // The level indicator; their count is the number of levels the button cycles through.
    std::vector<engine::Ref<engine::UIImage>> _graphicsPips;
    engine::Color _graphicsOn{0.98f, 0.55f, 0.16f, 1.0f};
    engine::Color _graphicsOff{1.0f, 1.0f, 1.0f, 0.22f};
    // The graphics button's caption; it is given the drawn level's name. May be empty.
    engine::Ref<Vextane::UILocalisedBidiText> _graphicsLabel;
    // The click of every button, played on _audioSource.
    std::shared_ptr<const engine::AudioClip> _buttonClick;
    engine::Ref<engine::AudioSource> _audioSource;

    // ---- State ---------------------------------------------------------------------------------
    // The level the pips last showed; -1 before the first drawing.
    int _graphicsLevel = -1;

    // Changes scene through the master controller (behind the wipe).
    void LoadScene(const std::string& scene);
    // Steps to the next graphics level, back to 0 after the last pip; applies and stores it (and
    // records it as the player's own choice under "GraphicsOverride"), then redraws the pips.
    void GraphicsClicked();
    // Switches the global mute, then clicks (heard only when the sound came back on).
    void SetAudio();
    // Plays the button click once.
    void ButtonClickAudio();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void DrawPips();
};

}  // namespace game
