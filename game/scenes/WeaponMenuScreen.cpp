/*
 * Turns the controller's weapon list into a bar of tabs, each with a pop-up panel of weapon tiles.
 * SortIntoTabs groups the entries by catalogue tab, PanelSize measures each group, and
 * AddWeaponMenu lays out the bar from the number of tabs before building panels and wiring clicks.
 * WeaponMenuReach uses the same grouping and measures, so the two agree as long as the weapon list
 * is unchanged between the calls. Click handlers hold Refs and look their targets up at each
 * press, because they run long after the build.
 */
#include "game/scenes/WeaponMenuScreen.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/content/WeaponCatalogue.h"
#include "game/core/GameController.h"
#include "game/scenes/CustomisationWindows.h"
#include "game/scenes/PlanetScreenParts.h"
#include "game/scenes/PlanetScreenWeaponInHand.h"
#include "game/ui/UI.h"
#include "game/ui/UICustomisedWeapon.h"
#include "game/ui/UIPlanet.h"
#include "game/ui/UIWeaponMenu.h"
#include "game/ui/WindowTween.h"
#include "game/weapons/WeaponBase.h"
#include "game/weapons/WeaponController.h"

namespace game {

using namespace engine;
using screens::Style;

namespace planetscreen {

namespace {

// The bar: the weapon in hand, the tabs and the customise button in a row.
constexpr float kBarHeight = 136.0f;
constexpr float kBarPadding = 13.0f;
constexpr float kBarGap = 12.0f;
constexpr float kSlot = 110.0f;
constexpr float kTabHeight = 110.0f;
constexpr float kTabMaxWidth = 230.0f;
constexpr float kTabGap = 8.0f;
// The tab panels: rows of up to four weapon tiles, standing kPanelLift above the bar.
constexpr int kTileColumns = 4;
constexpr float kTile = 200.0f;
constexpr float kTileGap = 14.0f;
constexpr float kTilePadding = 22.0f;
constexpr float kPanelLift = 16.0f;
// Nothing may reach past this distance from the screen's centre line.
constexpr float kHalfReach = kNarrowestHalfWidth - kMargin;

// A weapon-list entry (its index) and its catalogue row.
struct Member {
    // An index into the controller's _weapons, valid only while that list keeps its order.
    size_t entry;
    const game::WeaponRow* row;
};

struct Tab {
    const game::WeaponTabRow* row;
    // In list order.
    std::vector<Member> members;
};

// The catalogue's tabs that hold an entry of the list, in the catalogue's order.
std::vector<Tab> SortIntoTabs(const WeaponController& weapons) {
    // Every catalogue tab is added first, even if it stays empty, because row->tab is used as an
    // index into this vector.
    std::vector<Tab> tabs;
    for (const game::WeaponTabRow& row : game::WeaponCatalogue::Tabs()) tabs.push_back({&row, {}});
    for (size_t i = 0; i < weapons._weapons.size(); ++i) {
        if (const game::WeaponRow* row = game::WeaponCatalogue::Find(weapons._weapons[i]._name))
            tabs[static_cast<size_t>(row->tab)].members.push_back({i, row});
        else
            Log::Error("WeaponMenu: a weapon-list entry that no catalogue row names has no button");
    }
    // Empty tabs go only after sorting; removing them earlier would shift the indices. This also
    // guarantees that each tab left has at least one member, which PanelSize relies on.
    std::erase_if(tabs, [](const Tab& tab) { return tab.members.empty(); });
    return tabs;
}

Vector2 PanelSize(size_t weaponCount) {
    const int count = static_cast<int>(weaponCount);
    const int columns = std::min(count, kTileColumns);
    // Division rounded up: 5 weapons give (5 + 3) / 4 = 2 rows and 4 columns, so the panel is 44 +
    // 842 = 886 wide and 44 + 414 = 458 tall.
    const int rows = (count + kTileColumns - 1) / kTileColumns;
    const auto span = [](int n) {
        return static_cast<float>(n) * kTile + static_cast<float>(n - 1) * kTileGap;
    };
    return {2.0f * kTilePadding + span(columns), 2.0f * kTilePadding + span(rows)};
}

// The weapon buttons' click, lower than the menus' own.
std::shared_ptr<const AudioClip> WeaponClickClip() {
    static const auto clip = [] {
        ClickParams click;
        click.duration = 0.06f;
        click.frequency = 900.0f;
        click.brightness = 0.6f;
        click.gain = 0.55f;
        click.seed = 7;
        return std::make_shared<const AudioClip>(Synth::Click("WeaponClick", click));
    }();
    return clip;
}

// The weapon in hand: its icon over a flash that lights when it fires.
void AddInHand(RectTransform* bar, UI& panels) {
    RectTransform* slot = screens::AddRect(
        bar, "WeaponInHand", Place({0.0f, 0.5f}, {0.0f, 0.5f}, {kBarPadding, 0.0f}, Vector2(kSlot)));
    screens::AddPanel(slot, Color(1.0f, 1.0f, 1.0f, 0.07f), kSlot * 0.5f)->SetRaycastTarget(false);
    RectTransform* flashRect = screens::AddRect(slot, "UsedFlash", RectPlacement::Fill());
    // Starts fully transparent and is handed to the UI component, which holds it as _usedFlash.
    // The radius of half the slot makes it a circle.
    UIImage* flash = screens::AddPanel(flashRect, Color::Clear(), kSlot * 0.5f);
    flash->SetRaycastTarget(false);
    panels._usedFlash = flash;
    RectTransform* iconRect = screens::AddRect(slot, "WeaponInHandIcon",
                                               RectPlacement::At({0.5f, 0.5f}, {}, Vector2(kSlot * 0.62f)));
    UIImage* icon = screens::AddPanel(iconRect, Style::Text(), 0.0f);
    icon->SetRaycastTarget(false);
    iconRect->GetGameObject().SetActive(false);
    // The component sits on the slot and not on the icon, since it switches the icon's object off
    // and on.
    slot->GetGameObject().AddComponent<PlanetScreenWeaponInHand>()->_icon = icon;
}

}  // namespace

float WeaponMenuReach(const WeaponController& weapons) {
    // The distance from the screen's bottom edge to the top of the tallest open panel. With a
    // tallest panel of two rows it is 30 + 136 + 16 + 458 = 640; with no tabs the last term is 0.
    float tallest = 0.0f;
    for (const Tab& tab : SortIntoTabs(weapons)) tallest = std::max(tallest, PanelSize(tab.members.size()).y);
    return kMargin + kBarHeight + kPanelLift + tallest;
}

WeaponMenu AddWeaponMenu(const Parts& parts, const CustomisationControls& controls) {
    WeaponController& weapons = *parts.weapons;
    const std::vector<Tab> tabs = SortIntoTabs(weapons);
    const auto tabCount = static_cast<float>(tabs.size());
    // Everything in the bar but the tabs: padding at both ends, the weapon slot, the customise
    // button and the gap beside each, 26 + 220 + 24 = 270.
    const float fixed = 2.0f * kBarPadding + 2.0f * kSlot + 2.0f * kBarGap;
    // Tabs share what is left of the 1020 reach. Five tabs get (1020 - 270 - 32) / 5 = 143.6 each
    // and the bar is exactly 1020 wide; three would get 244.7, so they are capped at 230 and the
    // bar shrinks to 976. The max keeps an empty list from dividing by zero.
    const float tabWidth = std::min(
        kTabMaxWidth, (2.0f * kHalfReach - fixed - (tabCount - 1.0f) * kTabGap) / std::max(tabCount, 1.0f));
    const float barWidth = fixed + tabCount * tabWidth + std::max(tabCount - 1.0f, 0.0f) * kTabGap;

    WeaponMenu menu;
    RectTransform* bar =
        screens::AddRect(parts.canvas, "WeaponMenu",
                         Place({0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, kMargin}, {barWidth, kBarHeight}));
    screens::AddPanel(bar, Style::Panel(), 44.0f);
    menu.group = bar->GetGameObject().AddComponent<CanvasGroup>();
    UIWeaponMenu& weaponMenu = *parts.weaponMenu;
    weaponMenu._uiPlanet = parts.screen;
    AddInHand(bar, *parts.panels);

    menu.customise =
        screens::AddIconButton(bar, "CustomiseButton", UiIcon::Customise,
                               Place({1.0f, 0.5f}, {1.0f, 0.5f}, {-kBarPadding, 0.0f}, Vector2(kSlot)));
    // At zero scale the button exists but takes no room on screen; the weapon menu receives its
    // rectangle as _weaponCustomisation.
    menu.customise.rect->GetTransform().SetLocalScale(Vector3(0.0f));
    weaponMenu._weaponCustomisation = menu.customise.rect;
    auto* customised = menu.customise.rect->GetGameObject().AddComponent<UICustomisedWeapon>();

    const Ref<UIWeaponMenu> menuRef(&weaponMenu);
    const Ref<UIPlanet> screen(parts.screen);
    const Ref<UI> panels(parts.panels);
    const Ref<WeaponController> weaponsRef(&weapons);
    const Ref<UICustomisedWeapon> customisedRef(customised);
    // The screen is required, since it opens the window; the customised-weapon component is
    // optional and is told last.
    menu.customise.button->onClick.Subscribe(menu.customise.button, [screen, customisedRef] {
        UIPlanet* s = screen.Get();
        if (!s) return;
        s->ButtonClickAudio();
        s->SelectWeaponCustomisationWindow();
        if (UICustomisedWeapon* c = customisedRef.Get()) c->OnButtonPress();
    });

    parts.panels->_weaponClick = WeaponClickClip();
    const float firstTab = kBarPadding + kSlot + kBarGap;
    for (size_t t = 0; t < tabs.size(); ++t) {
        const Tab& tab = tabs[t];
        const float tabLeft = firstTab + static_cast<float>(t) * (tabWidth + kTabGap);
        screens::IconButton button =
            AddTile(bar, "Tab_" + std::string(tab.row->name), tab.row->icon,
                    Place({0.0f, 0.5f}, {0.0f, 0.5f}, {tabLeft, 0.0f}, {tabWidth, kTabHeight}),
                    tab.row->labelKey, 54.0f, 28.0f);

        // The panel stands over its tab as far as the screen allows, and grows out of the point
        // above the tab's centre.
        const Vector2 full = PanelSize(tab.members.size());
        // Measured from the bar's left edge, like every x value below.
        const float tabCentre = tabLeft + tabWidth * 0.5f;
        // How far the panel's centre may stray from the bar's, which is the screen's centre line.
        // It is kept at 0 or more because std::clamp needs its lower bound not to exceed the
        // upper.
        const float slack = std::max(kHalfReach - full.x * 0.5f, 0.0f);
        const float centre = std::clamp(tabCentre, barWidth * 0.5f - slack, barWidth * 0.5f + slack);
        const float left = centre - full.x * 0.5f;
        // The pivot is the tab centre's position as a fraction of the panel's width. With five
        // tabs and an 886 wide panel, the first tab's centre is 206.8, the panel's centre is
        // clamped to 443, left is 0 and the pivot 0.233, so the panel grows sideways from 206.8.
        const float pivot = std::clamp((tabCentre - left) / full.x, 0.0f, 1.0f);
        // Collapsed, the frame has no height and at most 60% of the tab's width, and its pivot
        // sits on the bar's top edge plus kPanelLift.
        TweenPanel panel =
            AddTweenPanel(bar, "TabPanel_" + std::string(tab.row->name),
                          Place({0.0f, 1.0f}, {pivot, 0.0f}, {left + pivot * full.x, kPanelLift},
                                {std::min(tabWidth * 0.6f, full.x), 0.0f}),
                          full, 0.2f);
        // The panel's tween is given its tab's background and icon, which ties the tab button to
        // that panel.
        panel.window->_buttonImage = button.background;
        panel.window->_iconImage = button.icon;
        const Ref<WindowTween> tween(panel.window);
        button.button->onClick.Subscribe(button.button, [menuRef, screen, tween] {
            if (UIPlanet* s = screen.Get()) s->ButtonClickAudio();
            if (UIWeaponMenu* m = menuRef.Get()) m->ShowWeaponMenu(tween.Get());
        });
        // The menu has a single marker, created under the first tab's panel and handed to the
        // weapon menu; with no tabs _arrow is not set.
        if (t == 0) {
            // The marker: a stripe along the open panel's lower edge.
            RectTransform* arrow = RectTransform::Create("TabArrow", panel.frame);
            arrow->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
            arrow->SetPivot({0.5f, 0.0f});
            // The anchors stretch it over the panel's width, and the negative width takes off one
            // corner radius at each end, so the stripe stays clear of the rounded corners.
            arrow->SetSizeDelta({-2.0f * kPanelCorner, 8.0f});
            screens::AddPanel(arrow, Style::Accent(), 4.0f)->SetRaycastTarget(false);
            arrow->GetGameObject().SetActive(false);
            weaponMenu._arrow = arrow;
        }

        for (size_t k = 0; k < tab.members.size(); ++k) {
            const WeaponController::WeaponList& entry = weapons._weapons[tab.members[k].entry];
            const game::WeaponRow& weaponRow = *tab.members[k].row;
            // Tiles fill row by row, four to a row, and are placed by their centres so that
            // scaling keeps them in place. For k = 5, column and row are both 1, which puts the
            // centre at 22 + 214 + 100 = 336 from the left and from the top.
            const auto column = static_cast<float>(k % kTileColumns);
            const auto row = static_cast<float>(k / kTileColumns);
            screens::IconButton tile =
                AddTile(panel.frame, "Weapon_" + entry._name, weaponRow.icon,
                        Place({0.0f, 1.0f}, {0.5f, 0.5f},
                              {kTilePadding + column * (kTile + kTileGap) + kTile * 0.5f,
                               -kTilePadding - row * (kTile + kTileGap) - kTile * 0.5f},
                              Vector2(kTile)),
                        weaponRow.labelKey, 104.0f, 30.0f);
            AddContent(panel, tile.rect);

            const Ref<WeaponBase> weapon(entry._weaponObject);
            const Ref<UIImage> background(tile.background);
            // Captures by copy, including the controls, because the locals and parameters of this
            // function are gone by the time a tile is pressed.
            tile.button->onClick.Subscribe(tile.button, [=] {
                WeaponController* w = weaponsRef.Get();
                UIWeaponMenu* m = menuRef.Get();
                WeaponBase* chosen = weapon.Get();
                // Nothing happens unless the controller, the menu and the weapon all still exist.
                // The screen and the sound are optional and checked on their own below.
                if (!w || !m || !chosen) return;
                BindCustomisation(controls, *w, *chosen);
                // The open window shows the previous weapon's settings.
                if (UIPlanet* s = screen.Get())
                    for (const Ref<WindowTween>& window : s->_weaponCustomisationWindow)
                        if (WindowTween* open = window.Get()) open->TriggerTransition(true);
                m->WeaponButtonPressed(chosen, background.Get());
                if (UI* p = panels.Get(); p && GameController::Control)
                    GameController::Control->PlaySound(p->_weaponClick, true);
                // The same call the tab's button makes, with the panel this tile belongs to, and
                // the last step once the weapon has been chosen.
                m->ShowWeaponMenu(tween.Get());
            });
        }
    }
    return menu;
}

}  // namespace planetscreen

}  // namespace game
