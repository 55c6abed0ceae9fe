/*
 * Drives the planet screen's layout fades, population counters and button highlights. SetLayout
 * only names a target layout; Update then calls StepTransition each frame until the fade is
 * complete and the target becomes the current layout. Until that moment further layout requests
 * are dropped. Controls that fade in get their input, and the game type changes, only at the end
 * of a fade. Muting, scene changes and graphics levels are handed to shared game code, and the
 * pips are redrawn from the shared level.
 */
#include "game/ui/UIPlanet.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/core/GameController.h"
#include "game/core/Graphics.h"
#include "game/core/MasterController.h"
#include "game/planet/PlanetController.h"
#include "game/ui/HighlightTint.h"
#include "game/ui/WindowTween.h"
#include "game/weapons/WeaponBase.h"
#include "game/weapons/WeaponController.h"

namespace game {

using namespace engine;

namespace {

void SetAlpha(CanvasGroup* group, float alpha) {
    if (group) group->SetAlpha(alpha);
}

// Accepting input means both taking clicks and catching the pointer.
void SetInput(CanvasGroup* group, bool accepts) {
    if (!group) return;
    group->SetInteractable(accepts);
    group->SetBlocksRaycasts(accepts);
}

// The button a control group holds: the background image on the group's own object.
void HighlightGroupButton(CanvasGroup* group, bool selected) {
    if (!group) return;
    UIImage* background = group->GetComponent<UIImage>();
    HighlightTint::Apply(background, HighlightTint::IconOf(background), selected);
}

void SetGameType(int type) {
    if (GameController* game = GameController::Control) game->SetGameType(type);
}

}  // namespace

std::string UIPlanet::FormatPopulation(int millions) {
    // Counts are in millions, and one outside 0 to 999,999,999 is shown as zero. 1,234,567 gives
    // "1 t 234 b 567 m". The lower groups are padded to three digits, so 1005 reads "1 b 005 m"
    // and not "1 b 5 m".
    if (millions < 0 || millions > 999999999) return "0 m";
    char text[32];
    if (millions <= 999)
        std::snprintf(text, sizeof text, "%d m", millions);
    else if (millions <= 999999)
        std::snprintf(text, sizeof text, "%d b %03d m", millions / 1000, millions % 1000);
    else
        std::snprintf(text, sizeof text, "%d t %03d b %03d m", millions / 1000000, millions / 1000 % 1000,
                      millions % 1000);
    return text;
}

void UIPlanet::Awake() { instance.Set(this); }

void UIPlanet::OnDestroy() { instance.Release(this); }

void UIPlanet::Start() {
    // The play view: the fighter controls stay out of sight until the shoot button asks for them.
    if (_currentLayout == UILayout::Default) {
        SetAlpha(_shootUI.Get(), 0.0f);
        // Alpha alone would leave an invisible group that still catches the pointer.
        SetInput(_shootUI.Get(), false);
    }
    DrawPips();
}

void UIPlanet::Update() {
    if (_currentLayout != _targetLayout) StepTransition();
    const PlanetController* planet = _planetController.Get();
    const int alive = planet ? planet->State()._popCount : 0;
    const int killed = planet ? planet->State()._killedPopCount : 0;
    // The texts are rebuilt only when one of the numbers differs from the last one stored. Without
    // a planet both count as 0.
    if (alive != _currentPopCount || killed != _killedPopCount) {
        _currentPopCount = alive;
        _killedPopCount = killed;
        if (UIText* text = _populationText.Get()) text->SetText(FormatPopulation(_currentPopCount));
        if (UIText* text = _killedPopText.Get()) text->SetText(FormatPopulation(_killedPopCount));
    }
}

// Button 0 toggles the hidden view and any other value toggles the crosshair view; asking for the
// view already shown leads back to Default.
void UIPlanet::SetLayout(int button) {
    // Differing layouts mean a fade is running. Accepting a press now would restart _transition
    // halfway and make the alphas jump.
    if (_currentLayout != _targetLayout) return;
    _transition = 0.0f;
    CanvasGroup* pressed;
    if (button != 0) {
        _targetLayout = _currentLayout == UILayout::Crosshair ? UILayout::Default : UILayout::Crosshair;
        pressed = _uiShootButton.Get();
    } else {
        _targetLayout = _currentLayout == UILayout::Hide ? UILayout::Default : UILayout::Hide;
        pressed = _uiHideButton.Get();
    }
    // Judged by the target, so the button lights or dims as the fade starts, not when it ends.
    HighlightGroupButton(pressed, _targetLayout != UILayout::Default);
}

void UIPlanet::StepTransition() {
    // Unscaled time keeps the fade at the same pace in slow motion. The clamp makes the last step
    // land exactly on 1, so the final alphas are exact.
    _transition = std::min(1.0f, _transition + kTransitionRate * Time::UnscaledDeltaTime());
    const float t = _transition;
    const bool done = t >= 1.0f;
    CanvasGroup* hide = _uiHideButton.Get();
    CanvasGroup* shoot = _uiShootButton.Get();
    CanvasGroup* fighter = _shootUI.Get();
    switch (_targetLayout) {
        case UILayout::Crosshair:
            for (const Ref<CanvasGroup>& group : _objectsToFade) SetAlpha(group.Get(), 1.0f - t);
            SetAlpha(hide, 1.0f - t);
            // The other layout button stops taking input from the first step, while it is still
            // partly visible.
            SetInput(hide, false);
            SetAlpha(fighter, t);
            if (done) {
                // The faded groups keep their input until the fade is over, unlike the hide button
                // above.
                for (const Ref<CanvasGroup>& group : _objectsToFade) SetInput(group.Get(), false);
                SetAlpha(fighter, 1.0f);
                SetInput(fighter, true);
                // Making the target current stops Update from stepping and lets SetLayout accept
                // presses again.
                _currentLayout = UILayout::Crosshair;
                SetGameType(static_cast<int>(GameController::GameType::Shoot));
            }
            break;
        case UILayout::Hide:
            for (const Ref<CanvasGroup>& group : _objectsToFade) SetAlpha(group.Get(), 1.0f - t);
            SetAlpha(shoot, 1.0f - t);
            SetInput(shoot, false);
            if (done) {
                for (const Ref<CanvasGroup>& group : _objectsToFade) SetInput(group.Get(), false);
                SetInput(fighter, false);
                _currentLayout = UILayout::Hide;
            }
            break;
        case UILayout::Default:
            // Seam: the player craft of fighter mode, when one exists, is destroyed here first.
            for (const Ref<CanvasGroup>& group : _objectsToFade) SetAlpha(group.Get(), t);
            // The button that stayed visible keeps its full alpha instead of blinking out.
            if (hide && hide->Alpha() < 1.0f) hide->SetAlpha(t);
            // Coming back from Crosshair, shoot stands at 1 and is left alone while hide rises
            // from 0 with t; coming back from Hide it is the other way round.
            if (shoot && shoot->Alpha() < 1.0f) shoot->SetAlpha(t);
            // After Hide the fighter controls normally stand at 0 already. Without this test 1 - t
            // would flash them up at the start of the fade.
            if (fighter && fighter->Alpha() > 0.0f) fighter->SetAlpha(1.0f - t);
            if (done) {
                for (const Ref<CanvasGroup>& group : _objectsToFade) SetInput(group.Get(), true);
                // Whichever of the two buttons lost its input on the way out gets it back here;
                // for the other this changes nothing.
                SetInput(hide, true);
                SetInput(shoot, true);
                SetInput(fighter, false);
                _currentLayout = UILayout::Default;
                SetGameType(static_cast<int>(GameController::GameType::Planet));
            }
            break;
    }
    if (done) _transition = 0.0f;
}

void UIPlanet::SetSelectedPlanet(UIImage* image) {
    if (!image || image == _selectedPlanet.Get()) return;
    const MasterController* master = MasterController::Control;
    // The colours come from the master controller, so without it the old selection stays whole
    // instead of being half moved.
    if (!master) return;
    if (UIImage* old = _selectedPlanet.Get()) old->SetColor(master->_defaultColour);
    image->SetColor(master->_selectedColour);
    _selectedPlanet = Ref<UIImage>(image);
}

void UIPlanet::SetSelectedPlanetMenu(UIImage* image, bool on) {
    const MasterController* master = MasterController::Control;
    if (!image || !master) return;
    image->SetColor(on ? master->_selectedColour : master->_defaultColour);
}

// Works as a toggle: the lit image or null clears the selection, and another image takes it over.
void UIPlanet::UISelectSpeed(UIImage* image) {
    UIImage* current = _currentSpeedImage.Get();
    // The old image is dimmed before the cases part, so both clearing and moving the selection
    // leave it unlit.
    if (current) HighlightTint::Apply(current, HighlightTint::IconOf(current), false);
    if (!image || image == current) {
        _currentSpeedImage.Reset();
        return;
    }
    HighlightTint::Apply(image, HighlightTint::IconOf(image), true);
    _currentSpeedImage = Ref<UIImage>(image);
}

void UIPlanet::SelectWeaponCustomisationWindow() {
    const WeaponBase* weapon = WeaponController::_selectedWeapon.Get();
    if (!weapon) return;
    const int type = static_cast<int>(weapon->_weaponCustomisationType);
    Log::Info("UIPlanet: customisation type " + std::to_string(type));
    // The type is used as an array index below, so a value without a window slot must stop here.
    if (type < 0 || type >= kCustomisationWindows) return;
    if (WindowTween* window = _weaponCustomisationWindow[static_cast<size_t>(type)].Get()) window->Toggle();
}

void UIPlanet::GraphicsClicked() {
    // The number of pips is passed as the number of levels, so the scene's pip list sets where the
    // cycle wraps.
    Graphics::StepLevel(static_cast<int>(_graphicsPips.size()));
    DrawPips();
}

void UIPlanet::DrawPips() {
    for (size_t i = 0; i < _graphicsPips.size(); ++i) {
        UIImage* pip = _graphicsPips[i].Get();
        if (!pip) continue;
        // The comparison includes the level itself: level 0 lights one pip, level 1 lights two.
        const bool on = static_cast<int>(i) <= Graphics::_graphicsLevel;
        pip->SetMaterial(on ? _graphicsOn : _graphicsOff);
        pip->SetColor(on ? _graphicsOnColour : _graphicsOffColour);
    }
}

void UIPlanet::SetAudio() {
    // The mute is switched before the click, so the click plays under the new state.
    if (MasterController* master = MasterController::Control) master->SetAudio();
    ButtonClickAudio();
}

void UIPlanet::ButtonClickAudio() {
    AudioSource* source = _audioSource.Get();
    if (source && _buttonClick) source->PlayOneShot(_buttonClick);
}

void UIPlanet::LoadScene(const std::string& scene) {
    if (MasterController* master = MasterController::Control) master->LoadScene(scene);
}

void UIPlanet::ShowAchievements() {}

// The create panel and the population display take opposite states from one flag, so one replaces
// the other.
void UIPlanet::SetCreateUI() {
    _createPlanetUIEnabled = !_createPlanetUIEnabled;
    HighlightGroupButton(_createUI.Get(), _createPlanetUIEnabled);
    if (GameObject* panel = _createPlanetUI.Get()) panel->SetActive(_createPlanetUIEnabled);
    if (GameObject* population = _populationObject.Get()) population->SetActive(!_createPlanetUIEnabled);
}

void UIPlanet::ForceSetCreateUIState(bool hidden) {
    // Scaling to 0 takes the button out of sight while its object stays active.
    if (CanvasGroup* button = _createUI.Get())
        button->GetTransform().SetLocalScale(Vector3(hidden ? 0.0f : 1.0f));
    // SetCreateUI flips this, so the panel ends closed when hidden and open otherwise.
    _createPlanetUIEnabled = hidden;
    // With hidden true the flag goes from true to false, which dims the button, closes the panel
    // and shows the population. Going through the toggle keeps these in step with the flag.
    SetCreateUI();
}

}  // namespace game
