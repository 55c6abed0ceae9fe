/*
 * Assembles the planet-mode screen on one canvas and connects its controls to the weapon and
 * planet controllers. The root object's components are created first and gathered in Parts; the
 * builder functions then add buttons and store the images, texts and groups that UIPlanet and UI
 * will update. Presses travel the other way, from button callbacks through Ref handles to those
 * components and controllers. The returned canvas groups are collected in UIPlanet's fade list,
 * while the hide button's group is kept apart so that it can bring the controls back. The order of
 * the build steps matters, since later ones use what earlier ones return or set.
 */
#include "game/scenes/PlanetScreen.h"

#include <array>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/core/GameController.h"
#include "game/core/MasterController.h"
#include "game/core/SpeedControl.h"
#include "game/planet/PlanetController.h"
#include "game/scenes/CustomisationWindows.h"
#include "game/scenes/PlanetListScreen.h"
#include "game/scenes/PlanetScreenParts.h"
#include "game/scenes/WeaponMenuScreen.h"
#include "game/ui/UI.h"
#include "game/ui/UIPanelAnimator.h"
#include "game/ui/UIPlanet.h"
#include "game/ui/UIWeaponMenu.h"
#include "game/ui/WindowTween.h"
#include "game/weapons/WeaponController.h"

namespace game {

using namespace engine;
using namespace planetscreen;
using screens::Style;

namespace {

// Distance from one small button's edge to the same edge of the next, shared by the top row and
// the speed buttons so that their spacing matches.
constexpr float kButtonStep = kSmallButton + kSmallGap;
constexpr Vector2 kPopulationSize{580.0f, kSmallButton};
constexpr float kIndicator = 80.0f;
constexpr Color kKilledColour{1.0f, 0.45f, 0.35f, 1.0f};
constexpr int kGraphicsLevels = 4;

// The speed buttons, slowest first, with the time scales they ask GameController::SetSpeed for
// (the same button twice returns to normal speed).
struct SpeedChoice {
    const char* name;
    UiIcon icon;
    float scale;
};
// The order decides the layout: in landscape the first entry is the lowest button of the column,
// in portrait it is the leftmost of the row.
constexpr std::array<SpeedChoice, 3> kSpeeds{{
    {"Speed_Slow", UiIcon::SpeedSlow, 0.25f},
    {"Speed_Normal", UiIcon::SpeedNormal, 1.0f},
    {"Speed_Fast", UiIcon::SpeedFast, 2.0f},
}};

RectTransform* RectOf(CanvasGroup* group) { return group->GetComponent<RectTransform>(); }

// The n-th small button of the top row, from the left (or, with right, from the right).
RectPlacement TopRow(int n, bool right) {
    // Button 0 sits one margin in from its edge, and each further n adds one button step. For the
    // right side the same distance is negated, so n counts inwards from the corner on both sides.
    const float x = kMargin + static_cast<float>(n) * kButtonStep;
    return right ? RectPlacement::At({1.0f, 1.0f}, {-x, -kMargin}, Vector2(kSmallButton))
                 : RectPlacement::At({0.0f, 1.0f}, {x, -kMargin}, Vector2(kSmallButton));
}

// Home, sound and graphics at the top left.
CanvasGroup* AddSystemButtons(const Parts& parts) {
    // The three buttons are children of one group, so a single entry in the fade list covers them
    // all.
    CanvasGroup* group = AddFadeGroup(parts.canvas, "SystemButtons");
    const Ref<UIPlanet> screen(parts.screen);
    const Ref<UI> panels(parts.panels);

    screens::IconButton home =
        screens::AddIconButton(RectOf(group), "HomeButton", UiIcon::Home, TopRow(0, false));
    home.button->onClick.Subscribe(home.button, [screen] {
        if (UIPlanet* s = screen.Get()) {
            s->ButtonClickAudio();
            s->LoadScene("MainMenu");
        }
    });

    // The starting icon comes from the static mute flag, so a screen built while the sound is off
    // shows that at once, before any press.
    screens::IconButton sound = screens::AddIconButton(
        RectOf(group), "SoundButton", MasterController::_mute ? UiIcon::SoundOff : UiIcon::SoundOn,
        TopRow(1, false));
    parts.panels->_soundImage = sound.icon;
    parts.panels->_soundOn = UiIcons::Get(UiIcon::SoundOn);
    parts.panels->_soundOff = UiIcons::Get(UiIcon::SoundOff);
    sound.button->onClick.Subscribe(sound.button, [screen, panels] {
        if (UIPlanet* s = screen.Get()) s->SetAudio();
        if (UI* p = panels.Get()) p->OnButtonPressAudio();
    });

    // The graphics icon makes room for the level pips beneath it.
    screens::IconButton graphics =
        screens::AddIconButton(RectOf(group), "GraphicsButton", UiIcon::Graphics, TopRow(2, false));
    RectTransform* iconRect = graphics.icon->GetComponent<RectTransform>();
    iconRect->SetAnchoredPosition({0.0f, 10.0f});
    iconRect->SetSizeDelta(Vector2(kSmallButton * 0.54f));
    for (int i = 0; i < kGraphicsLevels; ++i) {
        // Centres the pips under the icon: for four levels the offsets are -30, -10, 10 and 30. At
        // 13 units wide they leave gaps of 7, and the radius of 6.5 makes them round.
        const float x = (static_cast<float>(i) - (kGraphicsLevels - 1) * 0.5f) * 20.0f;
        RectTransform* pipRect =
            screens::AddRect(graphics.rect, "Pip" + std::to_string(i),
                             Place({0.5f, 0.0f}, {0.5f, 0.0f}, {x, 14.0f}, Vector2(13.0f)));
        UIImage* pip = screens::AddPanel(pipRect, Style::Muted(), 6.5f);
        // The pips lie on top of the button, so they must let presses through to it.
        pip->SetRaycastTarget(false);
        // Stored from left to right, so a pip's place in the list is its place on the screen.
        parts.screen->_graphicsPips.emplace_back(pip);
    }
    graphics.button->onClick.Subscribe(graphics.button, [screen] {
        if (UIPlanet* s = screen.Get()) {
            s->ButtonClickAudio();
            s->GraphicsClicked();
        }
    });
    return group;
}

// One counter of the population panel: icon, caption and value, filling half the panel.
UIText* AddCounter(RectTransform* panel, const char* name, float side, UiIcon icon, Color iconColour,
                   const char* captionKey) {
    RectTransform* half = screens::AddRect(panel, name, RectPlacement::Fill());
    // The side value picks the half: 0 spans the anchors 0 to 0.5, and 1 spans 0.5 to 1. Other
    // values would reach outside the panel or overlap the neighbouring counter.
    half->SetAnchors({side * 0.5f, 0.0f}, {side * 0.5f + 0.5f, 1.0f});
    RectTransform* iconRect =
        screens::AddRect(half, "Icon", Place({0.0f, 0.5f}, {0.0f, 0.5f}, {18.0f, 0.0f}, Vector2(56.0f)));
    auto* image = iconRect->GetGameObject().AddComponent<UIImage>();
    image->SetMaterial(UiIcons::Get(icon));
    image->SetColor(iconColour);
    image->SetRaycastTarget(false);

    // The left inset of 88 clears the icon, which ends at 18 + 56 = 74. The caption and the value
    // share this inset and split the height, with the caption above.
    RectTransform* captionRect =
        screens::AddRect(half, "Caption", RectPlacement::Fill({88.0f, 58.0f}, {14.0f, 10.0f}));
    TintText(screens::AddLabel(captionRect, captionKey, 26.0f, FontWeight::Bold, HorizontalAlign::Natural),
             Style::Muted());
    RectTransform* valueRect =
        screens::AddRect(half, "Value", RectPlacement::Fill({88.0f, 10.0f}, {14.0f, 46.0f}));
    UIText* value = screens::AddLabel(valueRect, {}, 38.0f, FontWeight::Bold, HorizontalAlign::Natural);
    // Population figures vary in length, so the text may shrink from 38 down to 22 to stay inside
    // its half of the panel.
    value->SetBestFit(true, 22.0f, 38.0f);
    return value;
}

// Living and killed population, written by UIPlanet.
CanvasGroup* AddPopulation(const Parts& parts) {
    // In portrait the panel drops by a button's height plus 20 units, which puts it below the top
    // row of buttons instead of between them.
    RectTransform* panel = screens::AddRect(
        parts.canvas, "PopulationPanel", RectPlacement::At({0.5f, 1.0f}, {0.0f, -kMargin}, kPopulationSize),
        RectPlacement::At({0.5f, 1.0f}, {0.0f, -kMargin - kSmallButton - 20.0f}, kPopulationSize));
    screens::AddPanel(panel, Style::Panel(), kSmallButton * 0.5f);
    parts.screen->_populationText =
        AddCounter(panel, "Living", 0.0f, UiIcon::Population, Style::Text(), "planet_population");
    parts.screen->_killedPopText =
        AddCounter(panel, "Killed", 1.0f, UiIcon::Killed, kKilledColour, "planet_killed");
    RectTransform* divider =
        screens::AddRect(panel, "Divider", RectPlacement::At({0.5f, 0.5f}, {}, {2.0f, 64.0f}));
    screens::AddPanel(divider, Color(1.0f, 1.0f, 1.0f, 0.12f), 1.0f)->SetRaycastTarget(false);
    parts.screen->_populationObject = &panel->GetGameObject();
    // The group sits on the panel itself, so fading it takes the background, both counters and the
    // divider together.
    return panel->GetGameObject().AddComponent<CanvasGroup>();
}

// What is open closes as the controls hide: a hidden panel would still keep touches off the planet.
void CloseOpenPanels(UIPlanet& screen, UI& panels, UIWeaponMenu& menu) {
    // Windows that no longer exist are passed over; the rest all get the closing call, without a
    // check here of whether they are open.
    for (const Ref<WindowTween>& window : screen._weaponCustomisationWindow)
        if (WindowTween* open = window.Get()) open->TriggerTransition(true);
    // Asks for panel 0 only when some panel is open, so hiding the controls with nothing open
    // makes no panel call.
    if (UI::_panelIndex != 0) panels.SetPanel(0);
    // The menu toggles its current tab: asked only while that tab is open or opening.
    if (auto* tab = dynamic_cast<WindowTween*>(menu._currentTween.Get()); tab && tab->_scaleIn)
        menu.ShowWeaponMenu(tab);
}

// Reset (faded with the rest) and hide (the one control left in the Hide layout) at the top right.
CanvasGroup* AddResetAndHide(const Parts& parts) {
    const Ref<UIPlanet> screen(parts.screen);
    const Ref<UI> panels(parts.panels);
    const Ref<UIWeaponMenu> menu(parts.weaponMenu);
    const Ref<PlanetController> planets(parts.planets);
    // Takes place 1 from the right, because the hide button holds the corner. Only this button's
    // group is returned to the caller for the fade list.
    screens::IconButton reset =
        screens::AddIconButton(parts.canvas, "ResetButton", UiIcon::Reset, TopRow(1, true));
    reset.button->onClick.Subscribe(reset.button, [screen, planets] {
        if (UIPlanet* s = screen.Get()) s->ButtonClickAudio();
        if (PlanetController* p = planets.Get()) p->ResetPlanet();
    });
    screens::IconButton hide =
        screens::AddIconButton(parts.canvas, "HideButton", UiIcon::Hide, TopRow(0, true));
    // UIPlanet highlights the group's own button while the controls are hidden.
    parts.screen->_uiHideButton = hide.rect->GetGameObject().AddComponent<CanvasGroup>();
    hide.button->onClick.Subscribe(hide.button, [screen, panels, menu] {
        UIPlanet* s = screen.Get();
        if (!s) return;
        s->ButtonClickAudio();
        // True only when the controls are fully shown and no change of layout is under way. A
        // press during a transition, or one that brings the controls back, therefore closes
        // nothing. Both fields are read before SetLayout runs.
        const bool hiding = s->_currentLayout == UIPlanet::UILayout::Default &&
                            s->_targetLayout == UIPlanet::UILayout::Default;
        // All three handles must be live, because the call dereferences them. If the panels or the
        // menu are gone, the layout change below still goes ahead.
        if (hiding && panels && menu) CloseOpenPanels(*s, *panels, *menu);
        s->SetLayout(0);
    });
    return reset.rect->GetGameObject().AddComponent<CanvasGroup>();
}

// The speed buttons and the slow-motion indicator: a column at the bottom right in landscape, a
// row at the right above the weapon menu's reach in portrait.
CanvasGroup* AddSpeedButtons(const Parts& parts, float portraitBottom) {
    CanvasGroup* group = AddFadeGroup(parts.canvas, "SpeedButtons");
    // The speed-up switch (time scale 10 or 25) for scripts; it has no arrows on this screen.
    group->GetGameObject().AddComponent<SpeedControl>();
    group->GetGameObject().SetTag("SpeedControl");
    const Ref<UIPlanet> screen(parts.screen);
    const Ref<UI> panels(parts.panels);
    const auto count = static_cast<int>(kSpeeds.size());
    // In landscape, button k stands k steps above the bottom margin. In portrait the offset is
    // reversed: with three buttons, k = 0 lies two steps left of the right margin and k = 2 lies
    // at the margin itself.
    for (int k = 0; k < count; ++k) {
        const SpeedChoice& speed = kSpeeds[static_cast<size_t>(k)];
        screens::IconButton button = screens::AddIconButton(
            RectOf(group), speed.name, speed.icon,
            RectPlacement::At({1.0f, 0.0f}, {-kMargin, kMargin + static_cast<float>(k) * kButtonStep},
                              Vector2(kSmallButton)),
            RectPlacement::At({1.0f, 0.0f},
                              {-kMargin - static_cast<float>(count - 1 - k) * kButtonStep, portraitBottom},
                              Vector2(kSmallButton)));
        const Ref<UIImage> background(button.background);
        const float scale = speed.scale;
        button.button->onClick.Subscribe(button.button, [screen, panels, background, scale] {
            // The speed is set before the highlight and the indicator are refreshed, so those
            // calls run after the change. Without a game controller the speed request is skipped,
            // but the two refreshes still run.
            if (GameController* game = GameController::Control) game->SetSpeed(scale);
            if (UIPlanet* s = screen.Get()) {
                s->ButtonClickAudio();
                s->UISelectSpeed(background.Get());
            }
            if (UI* p = panels.Get()) p->SlowMo();
        });
    }
    // The indicator is 80 units wide, a different size from the buttons, so it is placed by its
    // centre to stand in line with their column. Its offset of three button steps puts it just
    // past the last speed button: above the column in landscape, left of the row in portrait.
    const float columnCentre = kMargin + kSmallButton * 0.5f;
    RectTransform* indicator = screens::AddRect(
        RectOf(group), "SlowMotionIndicator",
        Place({1.0f, 0.0f}, {0.5f, 0.0f}, {-columnCentre, kMargin + static_cast<float>(count) * kButtonStep},
              Vector2(kIndicator)),
        Place({1.0f, 0.0f}, {1.0f, 0.5f},
              {-kMargin - static_cast<float>(count) * kButtonStep, portraitBottom + kSmallButton * 0.5f},
              Vector2(kIndicator)));
    screens::AddPanel(indicator, Style::Panel(), kIndicator * 0.5f);
    RectTransform* iconRect =
        screens::AddRect(indicator, "Icon", RectPlacement::At({0.5f, 0.5f}, {}, Vector2(56.0f)));
    auto* icon = iconRect->GetGameObject().AddComponent<UIImage>();
    icon->SetMaterial(UiIcons::Get(UiIcon::SlowMotion));
    // Starts in the normal-speed colour; the image is then handed to UI, whose SlowMo is called on
    // each speed press.
    icon->SetColor(UI::kNormalSpeedColour);
    icon->SetRaycastTarget(false);
    parts.panels->_slowMo = icon;
    return group;
}

}  // namespace

// Both controllers must already exist and are kept by pointer. The weapon controller is changed as
// well: its _ui is set to the new screen.
void AddPlanetScreen(Scene&, WeaponController& weapons, PlanetController& planets) {
    Parts parts;
    parts.canvas = screens::AddScreenCanvas("PlanetScreen");
    parts.weapons = &weapons;
    parts.planets = &planets;
    GameObject& root = parts.canvas->GetGameObject();
    auto* source = root.AddComponent<AudioSource>();
    // The components come before the builders, which write straight into them through Parts
    // without null checks.
    parts.screen = root.AddComponent<UIPlanet>();
    parts.panels = root.AddComponent<UI>();
    parts.screen->_planetController = &planets;
    parts.panels->_planetController = &planets;
    parts.weaponMenu = root.AddComponent<UIWeaponMenu>();
    auto* animator = root.AddComponent<UIPanelAnimator>();
    parts.screen->_buttonClick = screens::ButtonClickClip();
    parts.screen->_audioSource = source;
    parts.panels->_uiClick = screens::ButtonClickClip();
    parts.panels->_animator = animator;
    // The planet buttons' mark: shown on the current planet only.
    parts.panels->_selected = Style::Text();
    // Both tints must be set before AddPlanetList runs, because it reads them to colour the check
    // marks as it creates the tiles. Set later, the marks would start with whatever the fields
    // held before.
    parts.panels->_unselected = Color::Clear();
    weapons._ui = parts.screen;

    const float menuReach = WeaponMenuReach(weapons);
    // The speed buttons and the planet button share this height in portrait, 24 units above the
    // weapon menu's reach. The customisation windows are given a bottom one button and one margin
    // higher, so they clear that row.
    const float portraitRow = menuReach + 24.0f;
    // A reference to UIPlanet's own list, so the groups added here are at once the ones it fades.
    std::vector<Ref<CanvasGroup>>& faded = parts.screen->_objectsToFade;
    faded.emplace_back(AddSystemButtons(parts));
    faded.emplace_back(AddPopulation(parts));
    faded.emplace_back(AddResetAndHide(parts));
    faded.emplace_back(AddSpeedButtons(parts, portraitRow));

    // The windows draw above the controls, the planet list above them all.
    CanvasGroup* windows = AddFadeGroup(parts.canvas, "Windows");
    const CustomisationControls controls =
        AddCustomisationWindows(parts, RectOf(windows), portraitRow + kSmallButton + kMargin);
    // The opener goes on the canvas and the panel into the windows group, so the button needs its
    // own entry in the fade list.
    const PlanetList list = AddPlanetList(parts, parts.canvas, RectOf(windows), portraitRow);
    animator->_panels.emplace_back(list.panel);
    faded.emplace_back(list.button);

    const WeaponMenu menu = AddWeaponMenu(parts, controls);
    // The customise button exists only once the weapon menu is built, and the menu in turn needs
    // the controls returned with the windows. The windows are therefore built first and given the
    // button's images here.
    for (const Ref<WindowTween>& window : parts.screen->_weaponCustomisationWindow) {
        window->_buttonImage = menu.customise.background;
        window->_iconImage = menu.customise.icon;
    }
    faded.emplace_back(menu.group);
    faded.emplace_back(windows);
    // The weapon menu was added to the canvas after this group and would otherwise draw over the
    // windows and the planet list. Anything added to the canvas later needs this call to come
    // after it.
    windows->GetTransform().SetAsLastSibling();
}

}  // namespace game
