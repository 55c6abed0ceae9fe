#pragma once

// The planet screen's layouts, selections and small buttons; one per planet scene (`instance`).
//
// Wiring (button -> call):
// - hide button: SetLayout(0); shoot (fighter) button: SetLayout(1). Either switches between the
//   play view and its own layout; a press while a layout change runs is ignored.
// - planet buttons: PlanetController::SetPlanet(...) then SetSelectedPlanet(their background) and
//   UI::PlanetSelect(i); the planet menu's toggle: SetSelectedPlanetMenu(its outline, on) (the
//   UIToggleCanvas does this itself).
// - speed buttons: GameController::SetSpeed(...) then UISelectSpeed(their background).
// - customise button (weapon menu): SelectWeaponCustomisationWindow() and
//   UICustomisedWeapon::OnButtonPress().
// - graphics button: GraphicsClicked(); sound button: SetAudio() then UI::OnButtonPressAudio();
//   home button: LoadScene("MainMenu"); achievements button: ShowAchievements(); creator button:
//   SetCreateUI(); every other plain button (reset...): ButtonClickAudio() for its click.
// - PlanetController::SetType calls ForceSetCreateUIState(type is not Custom).
//
// Layouts: Default (all controls), Hide (the _objectsToFade fade out, only the hide button stays)
// and Crosshair (the fighter controls replace them; game type Shoot). A change takes 0.5 s of real
// time at any game speed.
//
// Every control reference may be empty (a scene without fighter or creator controls): what is
// missing is skipped.

#include <array>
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
class CanvasGroup;
class GameObject;
class Material;
class UIImage;
class UIText;
}  // namespace engine

namespace game {

class PlanetController;
class WindowTween;

class UIPlanet : public engine::Component {
public:
    enum class UILayout : int { Default = 0, Hide = 1, Crosshair = 2 };

    // Customisation windows, in the order of WeaponCustomisationType (Beam, Projectile, Cluster,
    // NPC).
    static constexpr int kCustomisationWindows = 4;
    // Layout changes per real second.
    static constexpr float kTransitionRate = 2.0f;

    // The screen of the running planet scene; null without one.
    static inline engine::SingleInstance<UIPlanet> instance;

    // ---- Scene data ----------------------------------------------------------------------------
    // Controls hidden in the Hide and Crosshair layouts.
    std::vector<engine::Ref<engine::CanvasGroup>> _objectsToFade;
    // The buttons that switch to Hide and to Crosshair.
    engine::Ref<engine::CanvasGroup> _uiHideButton;
    engine::Ref<engine::CanvasGroup> _uiShootButton;
    // The planet-creator button (scaled to 0 on planets that are not Custom).
    engine::Ref<engine::CanvasGroup> _createUI;
    // The fighter-mode controls, shown in Crosshair only.
    engine::Ref<engine::CanvasGroup> _shootUI;
    // Living and killed population, millions, written by FormatPopulation.
    engine::Ref<engine::UIText> _populationText;
    engine::Ref<engine::UIText> _killedPopText;
    // The planet controller whose population the counters show (none: 0 and 0).
    engine::Ref<PlanetController> _planetController;
    // The selected planet button's background.
    engine::Ref<engine::UIImage> _selectedPlanet;
    std::array<engine::Ref<WindowTween>, kCustomisationWindows> _weaponCustomisationWindow;
    // The graphics-level indicator: pip i shows _graphicsOn (tinted _graphicsOnColour) while
    // i <= Graphics::_graphicsLevel and _graphicsOff (_graphicsOffColour) otherwise. The number of
    // pips is the number of levels the button cycles through.
    std::vector<engine::Ref<engine::UIImage>> _graphicsPips;
    std::shared_ptr<engine::Material> _graphicsOn;
    std::shared_ptr<engine::Material> _graphicsOff;
    engine::Color _graphicsOnColour{0.98f, 0.55f, 0.16f, 1.0f};
    engine::Color _graphicsOffColour{1.0f, 1.0f, 1.0f, 0.22f};
    // The click of the screen's buttons, played on _audioSource.
    std::shared_ptr<const engine::AudioClip> _buttonClick;
    engine::Ref<engine::AudioSource> _audioSource;
    // The creator panel and the population display; one of them is shown at a time.
    engine::Ref<engine::GameObject> _createPlanetUI;
    engine::Ref<engine::GameObject> _populationObject;

    // ---- State ---------------------------------------------------------------------------------
    UILayout _currentLayout = UILayout::Default;
    UILayout _targetLayout = UILayout::Default;
    // Progress of the running layout change, 0..1.
    float _transition = 0.0f;
    // The selected speed button's background; empty when none.
    engine::Ref<engine::UIImage> _currentSpeedImage;
    // The counts last written; -1 before the first writing.
    int _currentPopCount = -1;
    int _killedPopCount = -1;
    // The creator panel is open.
    bool _createPlanetUIEnabled = false;

    // A population in millions as the counters show it: "999 m", "7 b 700 m",
    // "1 t 234 b 567 m"; "0 m" for ten digits or more (and for negative counts).
    static std::string FormatPopulation(int millions);

    // 0 = the hide button, any other = the shoot button. See the file comment.
    void SetLayout(int button);
    // The planet buttons: the new button's background takes the selected colour and the old one
    // the default colour (background only).
    void SetSelectedPlanet(engine::UIImage* image);
    // The planet menu's outline: selected colour while on, default colour while off.
    void SetSelectedPlanetMenu(engine::UIImage* image, bool on);
    // The speed buttons: the same button twice leaves none selected.
    void UISelectSpeed(engine::UIImage* image);
    // Logs the selected weapon's customisation type and toggles that type's window; Disabled and no
    // selection do nothing.
    void SelectWeaponCustomisationWindow();
    // Steps to the next graphics level, back to 0 after the last pip; applies and stores it, then
    // redraws the pips.
    void GraphicsClicked();
    // Switches the global mute (MasterController::SetAudio), then clicks.
    void SetAudio();
    void ButtonClickAudio();
    // Changes scene through the master controller (behind the wipe).
    void LoadScene(const std::string& scene);
    // The achievements window opens here once the achievements exist; until then the button does
    // nothing.
    void ShowAchievements();
    // Toggles the creator panel: open highlights the creator button, shows _createPlanetUI and
    // hides the population display; closing does the reverse.
    void SetCreateUI();
    // Hidden: the creator button shrinks to nothing and the panel closes; otherwise the button
    // shows and the panel opens.
    void ForceSetCreateUIState(bool hidden);

    void Awake() override;
    void Start() override;
    // Runs the layout change and rewrites the population counters when the counts changed.
    void Update() override;
    void OnDestroy() override;

private:
    void StepTransition();
    void DrawPips();
};

}  // namespace game
