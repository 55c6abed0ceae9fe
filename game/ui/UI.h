#pragma once

// The planet screen's panels and counters: which panel is open (_panelIndex, 0 = the play view;
// the input fires only while it is 0, asking through ScreenPanelTarget), the weapon and planet
// selection images with the flash over the weapon that fires, the slow-motion indicator, the
// sound button's caption and the link and quit buttons. One per planet scene (`Instance`).
//
// Wiring (button -> call):
// - panel buttons (planets 1, weapons 2, settings 3 ... as the scene numbers _animator's panels):
//   SetPanel(i); their close buttons: SetPanel(0). Opening a panel ends slow motion.
// - planet buttons: PlanetSelect(i) after PlanetController::SetPlanet (closes the panel).
// - weapon buttons of a plain weapon strip: WeaponSelectedImages(i) (the weapon menu selects through
//   UIWeaponMenu::WeaponButtonPressed instead); WeaponSelected(weapon) writes the selection
//   directly, without the controller's refresh of the customisation controls.
// - slow-motion button: GameController::SetSpeed(...) then SlowMo().
// - sound button: UIPlanet::SetAudio() then OnButtonPressAudio().
// - quit button: Exit(); privacy button: OnButtonPressPrivacy(); other-games button:
//   OnButtonPressOtherGames(); any link: OpenURL(address).
// - WeaponTriggered() runs for every shot the weapon controller counts (its onWeaponsFired).
//
// Every reference may be empty: what is missing is skipped. Animation runs on real time.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SingleInstance.h"
#include "engine/math/Color.h"
#include "game/input/ScreenPanelTarget.h"

namespace engine {
class AudioClip;
class GameObject;
class Material;
class UIImage;
class UIText;
}  // namespace engine

namespace game {

class PlanetController;
class UIPanelAnimator;
class WeaponBase;

class UI : public engine::Component, public ScreenPanelTarget {
public:
    // The slow-motion indicator's tints: while the time scale is not 1, and at normal speed.
    static constexpr engine::Color kSlowMoColour{255.0f / 255.0f, 155.0f / 255.0f, 112.0f / 255.0f, 1.0f};
    static constexpr engine::Color kNormalSpeedColour{227.0f / 255.0f, 244.0f / 255.0f, 1.0f, 1.0f};
    // Weapon button index that shows _missilesToSpawn.
    static constexpr int kMissilesButton = 5;
    // The flash's fade rate per real second (interpolation factor per second).
    static constexpr float kFlashFadeRate = 2.0f;

    // The open panel; 0 is the play view. Reset to 0 when a screen is created.
    static inline int _panelIndex = 0;
    // The screen of the running planet scene; null without one.
    static inline engine::SingleInstance<UI> Instance;

    // ---- Scene data ----------------------------------------------------------------------------
    // Living and killed population, written by FormatCount.
    engine::Ref<engine::UIText> _populationText;
    engine::Ref<engine::UIText> _killedPopText;
    // The planet controller whose population the counters show (none: 0 and 0).
    engine::Ref<PlanetController> _planetController;
    // Tints of the selected and the other weapon and planet selection images.
    engine::Color _selected{0.98f, 0.55f, 0.16f, 1.0f};
    engine::Color _unselected{1.0f, 1.0f, 1.0f, 1.0f};
    // The flash over the selected weapon: set to _usedFlashColour on a shot, fading to transparent.
    engine::Color _usedFlashColour{1.0f, 1.0f, 1.0f, 0.6f};
    engine::Ref<engine::UIImage> _usedFlash;
    // Played through GameController::PlaySound at normal pitch.
    std::shared_ptr<const engine::AudioClip> _uiClick;
    std::shared_ptr<const engine::AudioClip> _weaponClick;
    engine::Ref<engine::UIImage> _slowMo;
    std::vector<engine::Ref<engine::UIImage>> _planetSelection;
    std::vector<engine::Ref<engine::UIImage>> _weaponSelection;
    // The sound button: its caption (localised "sound_on" / "sound_off" when the caption's object
    // carries a localised text, plain otherwise), its icon and the icon's two pictures.
    engine::Ref<engine::UIText> _soundText;
    engine::Ref<engine::UIImage> _soundImage;
    std::shared_ptr<engine::Material> _soundOn;
    std::shared_ptr<engine::Material> _soundOff;
    engine::Ref<UIPanelAnimator> _animator;
    // The extra control shown only while weapon button kMissilesButton is selected.
    engine::Ref<engine::GameObject> _missilesToSpawn;
    std::string _privacyUrl = "https://shatterworld.example/privacy";
    std::string _otherGamesUrl = "https://shatterworld.example/games";

    // ---- State ---------------------------------------------------------------------------------
    // The sound button's state; taken from MasterController::_mute at creation.
    bool _mute = false;
    // The selected weapon button; -1 before the first selection.
    int _weaponIndex = -1;

    // A count as the panel counters show it: thousands grouped with commas, then "m"
    // ("1,234,567m").
    static std::string FormatCount(int millions);

    // Writes the selection directly and plays the weapon click.
    void WeaponSelected(WeaponBase* weapon);
    // Starts the flash over the selected weapon button.
    void WeaponTriggered();
    // Button i takes _selected and the others _unselected; the flash moves under it.
    void WeaponSelectedImages(int index);
    // Clicks, opens panel index (closing the others; 0 closes all), then CheckSlowMo().
    void SetPanel(int index);
    // Tints the indicator for the current time scale.
    void SlowMo();
    // Returns a slowed or sped-up game to normal speed (deselecting the speed button of the
    // planet screen), then SlowMo().
    void CheckSlowMo();
    // Planet image index takes _selected and the others _unselected, then SetPanel(0).
    void PlanetSelect(int index);
    // Asks the application to quit.
    void Exit();
    void OpenURL(std::string_view url);
    void OnButtonPressPrivacy();
    void OnButtonPressOtherGames();
    // Flips _mute and shows "Sound On" with _soundOn when it was muted before, "Sound Off" with
    // _soundOff otherwise; clicks.
    void OnButtonPressAudio();

    // ScreenPanelTarget: a panel other than the play view is open.
    bool PanelOpen() const override { return _panelIndex != 0; }

    void Awake() override;
    // Shows the sound button's state.
    void Start() override;
    // Rewrites the counters and fades the flash.
    void Update() override;
    void OnDestroy() override;

private:
    void PlayClick(const std::shared_ptr<const engine::AudioClip>& clip);
    void ShowSoundState(bool soundOn);

    int _shownPopCount = -1;
    int _shownKilledCount = -1;
};

}  // namespace game
