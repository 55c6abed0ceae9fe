/*
 * Builds the planet chooser: an opener button, a clickable backdrop and a panel with a grid of
 * planet tiles, all wired to controllers that already exist. The catalogue's selectable span sets
 * the panel's size, the tile order and the index passed to UI::PlanetSelect. Parts must arrive
 * with its screen, panels and planets pointers set, because the current planet and the mark tints
 * are read while the tiles are built. Later changes come through the click callbacks, which reach
 * the controllers through Ref handles.
 */
#include "game/scenes/PlanetListScreen.h"

#include <memory>
#include <span>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/content/PlanetCatalogue.h"
#include "game/planet/PlanetController.h"
#include "game/scenes/PlanetScreenBackdrop.h"
#include "game/scenes/PlanetScreenParts.h"
#include "game/ui/UI.h"
#include "game/ui/UIPlanet.h"
#include "game/ui/WindowTween.h"

namespace game {

using namespace engine;
using screens::Style;

namespace planetscreen {

namespace {

constexpr float kPlanetButton = 120.0f;
constexpr int kColumns = 3;
constexpr Vector2 kTile{300.0f, 170.0f};
constexpr float kTileGap = 16.0f;
constexpr float kPadding = 28.0f;
constexpr float kHeader = 90.0f;
constexpr float kCheck = 40.0f;
// The panel's number in UI::SetPanel and the panel animator.
constexpr int kPanel = 1;

Vector2 PanelSize(size_t planets) {
    // Integer division rounded up, so a partly filled last row still gets full height. Seven
    // planets give (7 + 2) / 3 = 3 rows, and a panel of 56 + 900 + 32 = 988 by 56 + 90 + 510 + 32
    // = 688 units. The width does not depend on the number of planets.
    const int rows = (static_cast<int>(planets) + kColumns - 1) / kColumns;
    return {2.0f * kPadding + kColumns * kTile.x + (kColumns - 1) * kTileGap,
            2.0f * kPadding + kHeader + static_cast<float>(rows) * kTile.y +
                static_cast<float>(rows - 1) * kTileGap};
}

// The planet icons are drawn in full colour: the image colour stays white.
void ShowPlanet(UIImage* icon, const PlanetObject* planet) {
    // With no current planet the opener keeps the generic planet icon it was created with. The
    // icon can also be null here when a click callback passes on an empty Ref.
    if (!icon || !planet) return;
    icon->SetMaterial(UiIcons::Get(UiIcons::ForPlanet(planet->planetName)));
    icon->SetColor(Color::White());
}

}  // namespace

PlanetList AddPlanetList(const Parts& parts, RectTransform* hud, RectTransform* layer, float portraitBottom) {
    PlanetList list;
    const std::span<const PlanetObject* const> planets = PlanetCatalogue::Selectable();
    // The callbacks below copy these handles and test Get() before each use, so a press after a
    // target has gone skips that step instead of following a stale pointer.
    const Ref<UIPlanet> screen(parts.screen);
    const Ref<UI> panels(parts.panels);
    const Ref<PlanetController> controller(parts.planets);

    screens::IconButton opener = screens::AddIconButton(
        hud, "PlanetButton", UiIcon::Planet,
        Place({0.0f, 0.5f}, {0.0f, 0.5f}, {kMargin, 0.0f}, Vector2(kPlanetButton)),
        Place({0.0f, 0.0f}, {0.0f, 0.0f}, {kMargin, portraitBottom}, Vector2(kPlanetButton)));
    ShowPlanet(opener.icon, parts.planets->_currentPlanet);
    list.button = opener.rect->GetGameObject().AddComponent<CanvasGroup>();
    opener.button->onClick.Subscribe(opener.button, [panels] {
        // The opener is a toggle: with panel 1 open it asks for 0, which closes it, and from any
        // other state it asks for panel 1.
        if (UI* p = panels.Get()) p->SetPanel(UI::_panelIndex == kPanel ? 0 : kPanel);
    });

    // The dimmed screen behind the open list; a press on it closes the list.
    RectTransform* backdropRect = screens::AddRect(layer, "PlanetListBackdrop", RectPlacement::Fill());
    // Added to the layer before the panel, so it lies behind the panel and does not cover the
    // tiles. It starts clear and ignores raycasts, so a closed list neither darkens the screen nor
    // takes presses meant for the planet.
    auto* dim = backdropRect->GetGameObject().AddComponent<UIImage>();
    dim->SetColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
    dim->SetRaycastTarget(false);
    auto* dismiss = backdropRect->GetGameObject().AddComponent<Button>();
    dismiss->onClick.Subscribe(dismiss, [panels] {
        if (UI* p = panels.Get()) p->SetPanel(0);
    });
    auto* backdrop = backdropRect->GetGameObject().AddComponent<PlanetScreenBackdrop>();
    backdrop->_image = dim;

    const Vector2 full = PanelSize(planets.size());
    TweenPanel panel =
        AddTweenPanel(layer, "PlanetList", RectPlacement::At({0.5f, 0.5f}, {}, {kTile.x, 0.0f}), full, 0.25f);
    // Nearly opaque: the controls it covers would show through a lighter panel.
    Color solid = Style::Panel();
    solid.a = 0.96f;
    panel.frame->GetGameObject().GetComponent<UIImage>()->SetColor(solid);
    panel.window->_buttonImage = opener.background;
    list.panel = panel.window;
    backdrop->_panel = panel.window;

    // The tile grid's own width, 988 - 56 = 932, so the header lines up with the outer edges of
    // the first and last columns.
    const float innerWidth = full.x - 2.0f * kPadding;
    RectTransform* header = screens::AddRect(
        panel.frame, "PlanetListHeader",
        Place({0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -kPadding - kHeader * 0.5f}, {innerWidth, kHeader}));
    AddContent(panel, header);
    RectTransform* titleRect =
        screens::AddRect(header, "Title", RectPlacement::Fill({8.0f, 0.0f}, {110.0f, 0.0f}));
    TintText(screens::AddLabel(titleRect, "planet_choose", 46.0f, FontWeight::Bold, HorizontalAlign::Natural),
             Style::Accent());
    screens::IconButton close = screens::AddIconButton(header, "PlanetListClose", UiIcon::Close,
                                                       Place({1.0f, 0.5f}, {1.0f, 0.5f}, {}, Vector2(80.0f)));
    close.button->onClick.Subscribe(close.button, [panels] {
        if (UI* p = panels.Get()) p->SetPanel(0);
    });

    const Ref<UIImage> openerIcon(opener.icon);
    for (size_t i = 0; i < planets.size(); ++i) {
        const PlanetObject* planet = planets[i];
        // Tiles fill row by row from the top left, placed by their centres. Index 4 gives column 1
        // and row 1, so its centre is at x = 28 + 316 + 150 = 494 and y = -28 - 90 - 186 - 85 =
        // -389 from the panel's top left corner.
        const auto column = static_cast<float>(static_cast<int>(i) % kColumns);
        const auto row = static_cast<float>(static_cast<int>(i) / kColumns);
        screens::IconButton tile =
            AddTile(panel.frame, "Planet_" + planet->planetName, UiIcons::ForPlanet(planet->planetName),
                    Place({0.0f, 1.0f}, {0.5f, 0.5f},
                          {kPadding + column * (kTile.x + kTileGap) + kTile.x * 0.5f,
                           -kPadding - kHeader - row * (kTile.y + kTileGap) - kTile.y * 0.5f},
                          kTile),
                    PlanetLabelKey(planet->planetName), 100.0f, 32.0f);
        tile.icon->SetColor(Color::White());
        AddContent(panel, tile.rect);

        // The current planet's mark, tinted by UI::PlanetSelect.
        RectTransform* checkRect = screens::AddRect(
            tile.rect, "Selected", Place({1.0f, 1.0f}, {1.0f, 1.0f}, {-12.0f, -12.0f}, Vector2(kCheck)));
        auto* check = checkRect->GetGameObject().AddComponent<UIImage>();
        check->SetMaterial(UiIcons::Get(UiIcon::Check));
        check->SetRaycastTarget(false);
        // Compares addresses, not names: the controller's current planet must be the catalogue's
        // own object to be marked. If it is not among the selectable ones, no tile starts out
        // marked.
        const bool current = planet == parts.planets->_currentPlanet;
        check->SetColor(current ? parts.panels->_selected : parts.panels->_unselected);
        // Added in loop order, one mark per tile, because the tile's callback passes the same
        // index to PlanetSelect. Skipping a tile or reordering here would shift the marks against
        // the planets.
        parts.panels->_planetSelection.emplace_back(check);
        if (current) parts.screen->SetSelectedPlanet(tile.background);

        const Ref<UIImage> background(tile.background);
        const int index = static_cast<int>(i);
        // Captures by value, since the loop's locals are gone by the time of a press. The planet
        // is held as a plain pointer, so the catalogue entry has to outlive the button.
        tile.button->onClick.Subscribe(tile.button, [=] {
            if (PlanetController* c = controller.Get()) c->SetPlanet(planet);
            if (UIPlanet* s = screen.Get()) s->SetSelectedPlanet(background.Get());
            ShowPlanet(openerIcon.Get(), planet);
            if (UI* p = panels.Get()) p->PlanetSelect(index);
        });
    }
    return list;
}

}  // namespace planetscreen

}  // namespace game
