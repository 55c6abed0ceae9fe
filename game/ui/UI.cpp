/*
 * Drives the in-game interface: population counters, weapon and planet highlights, panels, the
 * speed indicator and the sound button. Awake publishes the instance and subscribes to weapon
 * fire, Start shows the sound state that Awake read, and Update refreshes the counters and fades
 * the flash. Button handlers do the rest, and a panel change also passes through CheckSlowMo,
 * which brings the game back to normal speed.
 */
#include "game/ui/UI.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/core/GameController.h"
#include "game/core/MasterController.h"
#include "game/localisation/LocalisationController.h"
#include "game/localisation/UILocalisedBidiText.h"
#include "game/localisation/UILocalisedText.h"
#include "game/planet/PlanetController.h"
#include "game/ui/UIPanelAnimator.h"
#include "game/ui/UIPlanet.h"
#include "game/weapons/WeaponBase.h"
#include "game/weapons/WeaponController.h"

namespace game {

using namespace engine;

namespace {

// An index that matches no entry, such as -1, gives every image the off colour.
void TintSelection(const std::vector<Ref<UIImage>>& images, int selected, const Color& on, const Color& off) {
    for (size_t i = 0; i < images.size(); ++i)
        if (UIImage* image = images[i].Get()) image->SetColor(static_cast<int>(i) == selected ? on : off);
}

}  // namespace

// Groups the digits in threes from the right and appends the unit: 1234567 becomes "1,234,567m"
// and -1500 becomes "-1,500m".
std::string UI::FormatCount(int millions) {
    char digits[16];
    // Widened first, since negating the lowest int would overflow an int.
    const long long value = millions;
    const int length = std::snprintf(digits, sizeof digits, "%lld", value < 0 ? -value : value);
    std::string text;
    if (value < 0) text += '-';
    for (int i = 0; i < length; ++i) {
        // Counts the digits still to come: with 7 digits, commas go before i = 1 (6 left) and i =
        // 4 (3 left). The i > 0 test stops a leading comma when the length is itself a multiple of
        // three.
        if (i > 0 && (length - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    text += 'm';
    return text;
}

void UI::Awake() {
    Instance.Set(this);
    ScreenPanelTarget::Instance.Set(this);
    WeaponController::onWeaponsFired.Subscribe(this, [this](int) { WeaponTriggered(); });
    // A panel left open in an earlier scene must not block this scene's weapons.
    _panelIndex = 0;
    _mute = MasterController::_mute;
}

// ShowSoundState takes "sound on", the opposite of _mute.
void UI::Start() { ShowSoundState(!_mute); }

void UI::OnDestroy() {
    Instance.Release(this);
    ScreenPanelTarget::Instance.Release(this);
    WeaponController::onWeaponsFired.Unsubscribe(this);
}

void UI::Update() {
    // Without a planet both counters read 0.
    const PlanetController* planet = _planetController.Get();
    const int alive = planet ? planet->State()._popCount : 0;
    const int killed = planet ? planet->State()._killedPopCount : 0;
    // Text is formatted and set only when a number has changed, not on every frame.
    if (alive != _shownPopCount || killed != _shownKilledCount) {
        _shownPopCount = alive;
        _shownKilledCount = killed;
        if (UIText* text = _populationText.Get()) text->SetText(FormatCount(_shownPopCount));
        if (UIText* text = _killedPopText.Get()) text->SetText(FormatCount(_shownKilledCount));
    }
    if (UIImage* flash = _usedFlash.Get()) {
        const Color colour = flash->GetColor();
        if (colour.a > 0.0f) {
            // Each frame removes the fraction t of what is left, so the fade starts fast and slows
            // down: at t = 0.25 an alpha of 1 goes to 0.75, then 0.5625. The clamp stops a long
            // frame from overshooting past clear, and unscaled time keeps slow motion from
            // stretching the flash.
            const float t = Mathf::Clamp01(kFlashFadeRate * Time::UnscaledDeltaTime());
            flash->SetColor(Color(colour + (Color::Clear() - colour) * t));
        }
    }
}

void UI::PlayClick(const std::shared_ptr<const AudioClip>& clip) {
    if (GameController* game = GameController::Control; game && clip) game->PlaySound(clip, true);
}

// Sets only the shared selection that the weapon code reads; the button highlight is a separate
// call, WeaponSelectedImages.
void UI::WeaponSelected(WeaponBase* weapon) {
    WeaponController::_selectedWeapon = Ref<WeaponBase>(weapon);
    PlayClick(_weaponClick);
}

void UI::WeaponTriggered() {
    // Only restores the full colour; Update does the fading, so firing again in mid-fade starts it
    // over.
    if (UIImage* flash = _usedFlash.Get()) flash->SetColor(_usedFlashColour);
}

void UI::WeaponSelectedImages(int index) {
    _weaponIndex = index;
    if (GameObject* missiles = _missilesToSpawn.Get()) missiles->SetActive(index == kMissilesButton);
    // Done before the range check, so an index outside the list still clears the old highlight;
    // the flash then stays on the button it was on.
    TintSelection(_weaponSelection, index, _selected, _unselected);
    if (index < 0 || index >= static_cast<int>(_weaponSelection.size())) return;
    UIImage* button = _weaponSelection[static_cast<size_t>(index)].Get();
    UIImage* flash = _usedFlash.Get();
    if (!button || !flash) return;
    // One flash image serves all the weapon buttons: it moves under the chosen one and is
    // stretched to its size.
    flash->GetTransform().SetParent(&button->GetTransform(), false);
    if (RectTransform* rect = flash->GetComponent<RectTransform>()) rect->Stretch();
}

// Index 0 means that no panel is open. The index is recorded even when there is no animator to
// show it.
void UI::SetPanel(int index) {
    PlayClick(_uiClick);
    _panelIndex = index;
    if (UIPanelAnimator* animator = _animator.Get())
        animator->SetInteger(UIPanelAnimator::kPanelParameter, index);
    CheckSlowMo();
}

void UI::SlowMo() {
    // Any time scale other than 1 lights the indicator, faster ones included.
    if (UIImage* indicator = _slowMo.Get())
        indicator->SetColor(Time::TimeScale() != 1.0f ? kSlowMoColour : kNormalSpeedColour);
}

void UI::CheckSlowMo() {
    if (Time::TimeScale() != 1.0f) {
        // The controller is asked first, and the time scale is set directly only in a scene
        // without one.
        if (GameController* game = GameController::Control)
            game->SetSpeed(1.0f);
        else
            Time::SetTimeScale(1.0f);
        // The speed button that chose the old speed no longer tells the truth.
        if (UIPlanet* screen = UIPlanet::instance; screen && screen->_currentSpeedImage)
            screen->UISelectSpeed(screen->_currentSpeedImage.Get());
    }
    // Comes last, so the indicator shows the speed after the reset.
    SlowMo();
}

void UI::PlanetSelect(int index) {
    TintSelection(_planetSelection, index, _selected, _unselected);
    // Choosing a planet closes the open panel, and SetPanel also supplies the click.
    SetPanel(0);
}

void UI::Exit() { Application::Quit(); }

void UI::OpenURL(std::string_view url) { Application::OpenURL(url); }

void UI::OnButtonPressPrivacy() {
    PlayClick(_uiClick);
    OpenURL(_privacyUrl);
}

void UI::OnButtonPressOtherGames() {
    PlayClick(_uiClick);
    OpenURL(_otherGamesUrl);
}

void UI::OnButtonPressAudio() {
    const bool wasMuted = _mute;
    _mute = !_mute;
    // The old mute flag is the new sound state: what was muted is now on.
    ShowSoundState(wasMuted);
    PlayClick(_uiClick);
}

void UI::ShowSoundState(bool soundOn) {
    if (UIImage* icon = _soundImage.Get()) {
        const std::shared_ptr<Material>& picture = soundOn ? _soundOn : _soundOff;
        if (picture) icon->SetMaterial(picture);
    }
    UIText* text = _soundText.Get();
    if (!text) return;
    const std::string_view key = soundOn ? "sound_on" : "sound_off";
    // A localised label gets the new key and refreshes itself. Setting only its text would leave
    // the component holding the other state's key.
    if (auto* bidi = text->GetComponent<Vextane::UILocalisedBidiText>()) {
        bidi->jsonKey = key;
        bidi->UpdateLocale();
    } else if (auto* localised = text->GetComponent<Vextane::UILocalisedText>()) {
        localised->jsonKey = key;
        localised->UpdateLocale();
    } else {
        const Vextane::LocalisationController* localisation = Vextane::LocalisationController::controller;
        // For a plain label, the English words stand in when there is no localisation controller
        // or it has no text for the key.
        const std::optional<std::string_view> translated =
            localisation ? localisation->GetText(key) : std::optional<std::string_view>();
        text->SetText(translated ? *translated : (soundOn ? "Sound On" : "Sound Off"));
    }
}

}  // namespace game
