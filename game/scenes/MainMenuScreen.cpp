/*
 * Builds the main menu's canvas in code and works out how much of the screen it leaves to the
 * world behind it. AddMainMenuScreen creates the root and its components, then passes them to
 * helpers that place each widget for both orientations and wire its press. Handlers reach
 * components through Ref and test them at the press, so one that has gone is skipped.
 * LanguageChoice runs the language panel: Open and Close start a window transition, and Update
 * hides the objects when it ends. The panel must exist before the round buttons, whose first
 * button is handed to the panel's window.
 */
#include "game/scenes/MainMenuScreen.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/math/AnimationCurve.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/core/MasterController.h"
#include "game/localisation/Language.h"
#include "game/localisation/LocalisationController.h"
#include "game/localisation/UIButtonLocalisation.h"
#include "game/localisation/UILocalisedBidiText.h"
#include "game/scenes/ScreenWidgets.h"
#include "game/ui/HighlightTint.h"
#include "game/ui/ScaleTween.h"
#include "game/ui/ScreenCanvas.h"
#include "game/ui/UIAudio.h"
#include "game/ui/UIExternalLinks.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/WindowTween.h"

namespace game {

using namespace engine;
using screens::IconButton;
using screens::Style;

namespace {

// Reference units (see ScreenCanvas): landscape screens are 1080 tall, portrait ones 1080 wide.
// Landscape puts everything in one column on the left; portrait centres it, the title at the top
// and the buttons at the bottom.
constexpr float kColumnLeft = 100.0f;
constexpr float kColumnWidth = 800.0f;
// 100 + 400 = 500 units from the screen's left edge. Column measures its `x` from here, so widgets
// with x = 0 share one axis.
constexpr float kColumnCentre = kColumnLeft + kColumnWidth * 0.5f;
constexpr float kPortraitWidth = 920.0f;
constexpr float kModeHeight = 150.0f;
constexpr float kPillHeight = 116.0f;
constexpr float kRound = 116.0f;
// Also splits a row between two pills: in landscape each gets (800 - 20) / 2 = 390 units, in
// portrait (920 - 20) / 2 = 450.
constexpr float kGap = 20.0f;
// Portrait: how far the title block reaches down from the top and the buttons up from the bottom.
constexpr float kPortraitTitleBlock = 440.0f;
// Both blocks must cover the widgets placed below in portrait, as MainMenuWorldArea relies on
// them: the upper mode button ends at 580 + 150 = 730 from the bottom, the tagline at 334 + 90 =
// 424 from the top.
constexpr float kPortraitButtonBlock = 740.0f;

// The language panel: the collapsed frame is the language button's size; open, it holds a title
// row and a grid of 3 x 8 buttons, small enough for a 4:3 landscape height and a phone's width.
constexpr Vector2 kPanelSize{1000.0f, 990.0f};
constexpr int kGridColumns = 3;
constexpr Vector2 kCell{300.0f, 92.0f};
constexpr Vector2 kCellGap{16.0f, 14.0f};
// Measured from the panel's centre: 495 - 130 = 365. Eight rows take 8 * 92 + 7 * 14 = 834, so the
// grid ends at -469, 26 above the panel's lower edge at -495. A ninth row would not fit.
constexpr float kGridTop = kPanelSize.y * 0.5f - 130.0f;

// Sets the pivot apart from the anchor, so that a widget can hang from a screen corner and still
// be placed by the middle of its own edge.
RectPlacement Place(Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    RectPlacement placement = RectPlacement::At(anchor, position, size);
    placement.pivot = pivot;
    return placement;
}
// Landscape: centred `x` off the column's axis, its top edge `top` below the screen's.
RectPlacement Column(float x, float top, Vector2 size) {
    // Y grows upwards, so a distance down from the top anchor is negative. With x = -205 the
    // widget's middle lies at 500 - 205 = 295 units from the left.
    return Place({0.0f, 1.0f}, {0.5f, 1.0f}, {kColumnCentre + x, -top}, size);
}
// Portrait: centred `x` off the screen's axis, hanging from the top or standing on the bottom.
RectPlacement FromTop(float x, float top, Vector2 size) {
    return Place({0.5f, 1.0f}, {0.5f, 1.0f}, {x, -top}, size);
}
// The pivot is on the widget's lower edge, so `bottom` is the clear space under it: 580 with a
// height of 150 covers 580 to 730.
RectPlacement FromBottom(float x, float bottom, Vector2 size) {
    return Place({0.5f, 0.0f}, {0.5f, 0.0f}, {x, bottom}, size);
}

// Applies `style` to a text and, for a localised one, to its right-to-left companion.
template <class Fn>
void Restyle(UIText* text, Fn style) {
    // The style can run twice, once for each text, so it must give the same result on both and
    // keep no state between calls. Without a localiser or a companion only the first call happens.
    style(*text);
    auto* localised = text->GetComponent<Vextane::UILocalisedBidiText>();
    GameObject* companion = localised ? localised->rtlTextObj.Get() : nullptr;
    if (UIText* twin = companion ? companion->GetComponent<UIText>() : nullptr) style(*twin);
}
void Tint(UIText* text, Color colour) {
    Restyle(text, [colour](UIText& t) { t.SetColor(colour); });
}
// A pill's caption: centred on one line, shrunk to fit rather than broken (CJK breaks anywhere).
void Caption(UIText* text) {
    Restyle(text, [](UIText& t) {
        t.SetAlignment(HorizontalAlign::Centre, VerticalAlign::Middle);
        t.SetWrap(false);
    });
}

// Every press clicks, then does what the button is for.
void OnClick(Button* button, Ref<UIMainMenu> menu, std::function<void()> action) {
    // The sound comes first because the action may load a scene or quit. An empty action is
    // allowed and leaves just the click, as the language buttons use it. If the menu has gone, the
    // action still runs.
    button->onClick.Subscribe(button, [menu, action = std::move(action)] {
        if (UIMainMenu* m = menu.Get()) m->ButtonClickAudio();
        if (action) action();
    });
}

// The language panel's behaviour: opening and closing the frame with the dimmed backdrop, hiding
// both once closed, and the current language's button highlighted after every switch.
class LanguageChoice final : public Component {
public:
    // What Highlight needs to recolour one language's button. AddLanguagePanel adds an entry for
    // each button it builds.
    struct Entry {
        Vextane::Language language;
        Ref<UIImage> background;
        Ref<UIText> label;
    };
    // Set by AddLanguagePanel after this component is created, so the methods have to cope with
    // these three being empty.
    Ref<WindowTween> _window;
    Ref<GameObject> _panel;
    Ref<GameObject> _backdrop;
    std::vector<Entry> _entries;

    void Open() {
        // The window component sits on the panel object, so the panel is switched on before its
        // transition is requested. The argument of TriggerTransition is false to open and true to
        // close.
        if (GameObject* panel = _panel.Get()) panel->SetActive(true);
        if (GameObject* backdrop = _backdrop.Get()) backdrop->SetActive(true);
        if (WindowTween* window = _window.Get()) window->TriggerTransition(false);
    }
    // Only starts the closing transition. Panel and backdrop stay active while it plays, and
    // Update switches them off afterwards; hiding them here would cut the animation short.
    void Close() {
        if (WindowTween* window = _window.Get()) window->TriggerTransition(true);
    }

    // Recolours the whole list rather than just the old and new choice, so it can be called at any
    // time and needs no memory of the last language. Without a localisation service no entry
    // counts as current; without a master controller the label colours stay as they are.
    void Highlight() {
        const Vextane::LocalisationController* service = Vextane::LocalisationController::controller;
        const MasterController* master = MasterController::Control;
        for (const Entry& e : _entries) {
            const bool current = service && service->currentLanguage == e.language;
            HighlightTint::Apply(e.background.Get(), nullptr, current);
            if (UIText* label = e.label.Get(); label && master)
                label->SetColor(current ? master->_selectedIconColour : master->_defaultIconColour);
        }
    }

    void OnEnable() override {
        // The subscription is dropped in OnDisable, so a switch made while this component is
        // disabled goes unnoticed. The direct call that follows catches up with it.
        Vextane::LocalisationController::onLanguageChangedE.Subscribe(this, [this] { Highlight(); });
        Highlight();
    }
    void OnDisable() override {
        Vextane::LocalisationController::onLanguageChangedE.Unsubscribe(this);
        // Leaving the menu with the panel open must not leave it counted as an open panel.
        Close();
    }
    void Update() override {
        const WindowTween* window = _window.Get();
        // Acts only when the window is heading for closed and its animation has come to rest.
        // While it is open or still moving, the objects must stay visible.
        if (!window || window->_scaleIn || !window->CheckIdle()) return;
        // The ActiveSelf tests make this a one-time step: once both are off, later frames change
        // nothing.
        if (GameObject* panel = _panel.Get(); panel && panel->ActiveSelf()) panel->SetActive(false);
        if (GameObject* backdrop = _backdrop.Get(); backdrop && backdrop->ActiveSelf())
            backdrop->SetActive(false);
    }
};

void AddTitle(RectTransform* canvas) {
    // In landscape the title covers 80 to 260 from the top and the tagline starts at 262; in
    // portrait it covers 150 to 330 and the tagline starts at 334. Moving one means moving the
    // other.
    RectTransform* title = screens::AddRect(canvas, "Title", Column(0.0f, 80.0f, {kColumnWidth, 180.0f}),
                                            FromTop(0.0f, 150.0f, {kPortraitWidth + 60.0f, 180.0f}));
    // A soft shadow under the title: copies spreading downwards, fainter as they go.
    struct Layer {
        Vector2 offset;
        Color colour;
    };
    // The first three layers are the dark shadow, 14, 10 and 6 units down. The last three are a
    // faint orange glow, 3 units to the left, to the right and up.
    const Layer layers[] = {
        {{0.0f, -14.0f}, {0.0f, 0.0f, 0.0f, 0.16f}}, {{0.0f, -10.0f}, {0.0f, 0.0f, 0.0f, 0.22f}},
        {{0.0f, -6.0f}, {0.0f, 0.0f, 0.0f, 0.32f}},  {{-3.0f, 0.0f}, {1.0f, 0.45f, 0.1f, 0.25f}},
        {{3.0f, 0.0f}, {1.0f, 0.45f, 0.1f, 0.25f}},  {{0.0f, 3.0f}, {1.0f, 0.45f, 0.1f, 0.25f}},
    };
    for (const Layer& layer : layers) {
        RectTransform* rect = RectTransform::Create("TitleShadow", title);
        // Opposite insets on opposite sides move the copy without resizing it: {0, -14} lowers the
        // bottom edge by 14 and the top edge by 14 as well.
        rect->Stretch(layer.offset, -layer.offset);
        Tint(screens::AddLabel(rect, "game_title", 150.0f, FontWeight::Bold, HorizontalAlign::Centre),
             layer.colour);
    }
    // Created after the layers, so as a later sibling it draws over them.
    RectTransform* text = RectTransform::Create("TitleText", title);
    text->Stretch();
    Tint(screens::AddLabel(text, "game_title", 150.0f, FontWeight::Bold, HorizontalAlign::Centre),
         Style::Accent());

    RectTransform* tagline = screens::AddRect(canvas, "Tagline", Column(0.0f, 262.0f, {kColumnWidth, 90.0f}),
                                              FromTop(0.0f, 334.0f, {kPortraitWidth, 90.0f}));
    screens::AddLabel(tagline, "menu_tagline", 46.0f, FontWeight::Regular, HorizontalAlign::Centre);
}

void AddModeButtons(RectTransform* canvas, Ref<UIMainMenu> menu) {
    struct Mode {
        const char* name;
        UiIcon icon;
        const char* key;
        const char* scene;
        float top, bottom;  // landscape from the top, portrait from the bottom
    };
    // In landscape Planet ends at 370 + 150 = 520 and Solar starts 20 lower at 540. In portrait
    // Solar ends at 410 + 150 = 560 and Planet stands 20 above it at 580, so Planet is on top in
    // both.
    const Mode modes[] = {{"PlanetButton", UiIcon::Planet, "menu_planet", "Planet", 370.0f, 580.0f},
                          {"SolarButton", UiIcon::Solar, "menu_solar", "Solar", 540.0f, 410.0f}};
    for (const Mode& m : modes) {
        IconButton b =
            screens::AddIconButton(canvas, m.name, m.icon, Column(0.0f, m.top, {kColumnWidth, kModeHeight}),
                                   FromBottom(0.0f, m.bottom, {kPortraitWidth, kModeHeight}), m.key);
        // The modes are the way into the game: their icons take the accent colour.
        b.icon->SetColor(Style::Accent());
        // The handler outlives this loop and its array, so it takes its own copy of the name
        // instead of a reference to `m`.
        const std::string scene = m.scene;
        OnClick(b.button, menu, [menu, scene] {
            if (UIMainMenu* target = menu.Get()) target->LoadScene(scene);
        });
    }
}

// A second caption beside an icon button's own label, placed and styled the same.
UIText* AddCaption(const IconButton& b, const std::string& name, const char* key) {
    // Copies the anchors and offsets of the first label, so both captions cover exactly the same
    // area and swapping them does not shift the text. Restyling done through Caption is not copied
    // and has to be applied to the new text too.
    RectTransform* from = b.label->GetComponent<RectTransform>();
    RectTransform* rect = RectTransform::Create(name, b.rect);
    rect->SetAnchors(from->AnchorMin(), from->AnchorMax());
    rect->SetOffsetMin(from->OffsetMin());
    rect->SetOffsetMax(from->OffsetMax());
    return screens::AddLabel(rect, key, b.label->FontSize(), b.label->Weight(), b.label->Horizontal());
}

void AddSoundButton(RectTransform* canvas, Ref<UIMainMenu> menu) {
    // Half a pill plus half the gap: 195 + 10 = 205 off the axis. At -205 with a width of 390 the
    // pill runs from -400 to -10, and AddGraphicsButton mirrors it from 10 to 400. Portrait gives
    // 225 + 10 = 235 in the same way.
    const float x = (kColumnWidth - kGap) * 0.25f + kGap * 0.5f;
    const float px = (kPortraitWidth - kGap) * 0.25f + kGap * 0.5f;
    IconButton b = screens::AddIconButton(
        canvas, "SoundButton", UiIcon::SoundOn,
        Column(-x, 720.0f, {(kColumnWidth - kGap) * 0.5f, kPillHeight}),
        FromBottom(-px, 250.0f, {(kPortraitWidth - kGap) * 0.5f, kPillHeight}), "sound_on");
    b.label->GetGameObject().SetName("SoundOnLabel");
    Caption(b.label);
    UIText* off = AddCaption(b, "SoundOffLabel", "sound_off");
    Caption(off);
    auto* audio = b.rect->GetGameObject().AddComponent<UIAudio>();
    // Both labels were made with a text key and must carry this component: the pointers are used
    // below without a test.
    auto* on = b.label->GetComponent<Vextane::UILocalisedBidiText>();
    auto* offText = off->GetComponent<Vextane::UILocalisedBidiText>();
    audio->_onText = &on->GetGameObject();
    audio->_onTextRtl = on->rtlTextObj;
    audio->_offText = &offText->GetGameObject();
    audio->_offTextRtl = offText->rtlTextObj;
    audio->_icon = b.icon;
    audio->_onIcon = UiIcons::Get(UiIcon::SoundOn);
    audio->_offIcon = UiIcons::Get(UiIcon::SoundOff);
    // It may have been enabled before its labels were set.
    audio->SetAudioText();
    Ref<UIAudio> caption = audio;
    // Subscribes directly instead of through OnClick, so this handler makes no ButtonClickAudio
    // call. The setting is changed first and the caption refreshed second; the other way round the
    // caption would show the state before the press.
    b.button->onClick.Subscribe(b.button, [menu, caption] {
        if (UIMainMenu* m = menu.Get()) m->SetAudio();
        if (UIAudio* a = caption.Get()) a->SetAudioText();
    });
}

// Takes the menu by reference, not as a Ref, because it fills in the menu's label, pips and colour
// while building. The press handler makes its own Ref for later use.
void AddGraphicsButton(RectTransform* canvas, UIMainMenu& menu) {
    const float x = (kColumnWidth - kGap) * 0.25f + kGap * 0.5f;
    const float px = (kPortraitWidth - kGap) * 0.25f + kGap * 0.5f;
    IconButton b = screens::AddIconButton(
        canvas, "GraphicsButton", UiIcon::Graphics,
        Column(x, 720.0f, {(kColumnWidth - kGap) * 0.5f, kPillHeight}),
        FromBottom(px, 250.0f, {(kPortraitWidth - kGap) * 0.5f, kPillHeight}), UIMainMenu::kLevelKeys[0]);
    // The level's name over a row of four pips.
    Caption(b.label);
    RectTransform* label = b.label->GetComponent<RectTransform>();
    const Vector2 inset = label->OffsetMin();
    // Lifts the caption's lower edge to 116 * 0.3 = 34.8. The pips below start at 116 * 0.16 =
    // 18.56 and are 14 high, ending at 32.56, so the two do not overlap.
    label->SetOffsetMin({inset.x, kPillHeight * 0.3f});
    RectTransform* pips = RectTransform::Create("Pips", b.rect);
    pips->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    pips->SetPivot({0.5f, 0.0f});
    pips->SetOffsetMin({inset.x + 30.0f, kPillHeight * 0.16f});
    pips->SetOffsetMax({label->OffsetMax().x - 30.0f, kPillHeight * 0.16f + 14.0f});
    constexpr int kPips = 4;
    for (int i = 0; i < kPips; ++i) {
        RectTransform* pip = RectTransform::Create("Pip" + std::to_string(i), pips);
        // Each pip gets an equal share of the row by anchors: pip 1 runs from 0.25 to 0.5. The
        // insets of 6 on both sides leave 12 between neighbours at whatever width the row has.
        pip->SetAnchors({float(i) / kPips, 0.0f}, {float(i + 1) / kPips, 1.0f});
        pip->SetOffsetMin({6.0f, 0.0f});
        pip->SetOffsetMax({-6.0f, 0.0f});
        UIImage* image = screens::AddPanel(pip, menu._graphicsOff, 7.0f);
        // The pips lie over the button, so they must not catch the pointer in its place.
        image->SetRaycastTarget(false);
        // The list runs from left to right, and each pip starts in the "off" colour.
        menu._graphicsPips.emplace_back(image);
    }
    menu._graphicsOn = Style::Accent();
    menu._graphicsLabel = b.label->GetComponent<Vextane::UILocalisedBidiText>();
    Ref<UIMainMenu> owner = &menu;
    OnClick(b.button, owner, [owner] {
        if (UIMainMenu* m = owner.Get()) m->GraphicsClicked();
    });
}

// The round buttons under the others, in a row: language, the links, quit.
void AddRoundButtons(RectTransform* canvas, Ref<UIMainMenu> menu, UIExternalLinks& links,
                     LanguageChoice& languages) {
    Ref<UIExternalLinks> site = &links;
    Ref<LanguageChoice> choice = &languages;
    struct Round {
        const char* name;
        UiIcon icon;
        std::function<void()> action;
    };
    // The order here is the order on screen, and the language button must stay first: the loop
    // below hands entry 0 to the panel's window.
    const Round rounds[] = {
        {"LanguageButton", UiIcon::Language,
         [choice] {
             if (LanguageChoice* c = choice.Get()) c->Open();
         }},
        {"PrivacyButton", UiIcon::Privacy,
         [site] {
             if (UIExternalLinks* l = site.Get()) l->URLPrivacyPolicy();
         }},
        {"ShareButton", UiIcon::Share,
         [site] {
             if (UIExternalLinks* l = site.Get()) l->URLTwitter();
         }},
        {"ChatButton", UiIcon::Chat,
         [site] {
             if (UIExternalLinks* l = site.Get()) l->URLDiscord();
         }},
        {"VideoButton", UiIcon::Video,
         [site] {
             if (UIExternalLinks* l = site.Get()) l->URLYoutube();
         }},
        {"QuitButton", UiIcon::Quit, [] { Application::Quit(); }},
    };
    constexpr int kCount = static_cast<int>(std::size(rounds));
    // Spreads the centres so that the outer buttons touch the column's edges: (800 - 116) / 5 =
    // 136.8 in landscape and (920 - 116) / 5 = 160.8 in portrait. It divides by the count less
    // one, so there must be at least two buttons.
    const float step = (kColumnWidth - kRound) / float(kCount - 1);
    const float portraitStep = (kPortraitWidth - kRound) / float(kCount - 1);
    for (int i = 0; i < kCount; ++i) {
        // Centres the row on the axis: six buttons get offsets from -2.5 to 2.5. The first sits at
        // -2.5 * 136.8 = -342, its left edge at -400.
        const float offset = float(i) - float(kCount - 1) * 0.5f;
        IconButton b = screens::AddIconButton(canvas, rounds[i].name, rounds[i].icon,
                                              Column(offset * step, 876.0f, {kRound, kRound}),
                                              FromBottom(offset * portraitStep, 90.0f, {kRound, kRound}));
        b.background->SetCornerRadius(kRound * 0.5f);
        OnClick(b.button, menu, rounds[i].action);
        if (i == 0) {
            // `_window` is used without a test, so AddLanguagePanel must have run before this.
            languages._window->_buttonImage = b.background;
            languages._window->_iconImage = b.icon;
        }
    }
}

// The language panel over a dimmed screen, both hidden until the language button opens them.
void AddLanguagePanel(RectTransform* canvas, Ref<UIMainMenu> menu, LanguageChoice& choice) {
    RectTransform* backdrop = RectTransform::Create("LanguageBackdrop", canvas);
    backdrop->Stretch();
    UIImage* dim = screens::AddPanel(backdrop, {0.0f, 0.0f, 0.0f, 0.55f}, 0.0f);
    // Makes the dimmed area a button of its own, so a press outside the panel closes it.
    auto* backdropButton = backdrop->GetGameObject().AddComponent<Button>();
    backdropButton->SetTargetGraphic(dim);
    Ref<LanguageChoice> owner = &choice;
    auto close = [owner] {
        if (LanguageChoice* c = owner.Get()) c->Close();
    };
    OnClick(backdropButton, menu, close);

    RectTransform* panel = RectTransform::Create("LanguagePanel", canvas);
    // The closed frame is as large as the round language button. The window is given kPanelSize
    // below as its full size.
    panel->SetSizeDelta({kRound, kRound});
    screens::AddPanel(panel, {0.06f, 0.08f, 0.14f, 0.97f}, 44.0f);
    std::vector<Ref<Transform>> items;
    // Items pop in once the frame is full; until then they are hidden at scale 0.
    auto item = [&items](RectTransform* rect) {
        rect->GetTransform().SetLocalScale(Vector3(0.0f));
        rect->GetGameObject().SetActive(false);
        items.emplace_back(&rect->GetTransform());
    };

    RectTransform* title = RectTransform::Create("LanguageTitle", panel);
    title->SetAnchoredPosition({0.0f, kPanelSize.y * 0.5f - 70.0f});
    // 700 wide, so the title ends at 350 from the centre. The close button starts at 426 - 48 =
    // 378, which keeps the two apart.
    title->SetSizeDelta({kPanelSize.x - 300.0f, 90.0f});
    screens::AddLabel(title, "menu_choose_language", 56.0f, FontWeight::Bold, HorizontalAlign::Centre);
    item(title);
    IconButton closeButton = screens::AddIconButton(
        panel, "LanguageCloseButton", UiIcon::Close,
        RectPlacement::At({0.5f, 0.5f}, {kPanelSize.x * 0.5f - 74.0f, kPanelSize.y * 0.5f - 70.0f},
                          {96.0f, 96.0f}));
    closeButton.background->SetCornerRadius(48.0f);
    OnClick(closeButton.button, menu, close);
    item(closeButton.rect);

    const auto& languages = Vextane::AllLanguages();
    for (size_t i = 0; i < languages.size(); ++i) {
        const Vextane::Language language = languages[i];
        // Fills the grid row by row: index 7 gives column 1 of row 2.
        const int column = int(i) % kGridColumns;
        const int row = int(i) / kGridColumns;
        // A last row that is not full is centred.
        const int inRow = std::min(kGridColumns, int(languages.size()) - row * kGridColumns);
        // A full row has its centres at -316, 0 and 316. With 23 languages the last row would hold
        // two, at -158 and 158. The first row's centre is at 365 - 46 = 319, and each further row
        // is 106 lower.
        const Vector2 centre{(float(column) - float(inRow - 1) * 0.5f) * (kCell.x + kCellGap.x),
                             kGridTop - kCell.y * 0.5f - float(row) * (kCell.y + kCellGap.y)};
        const std::string name = "Language_" + std::string(Vextane::LanguageName(language));
        RectTransform* rect = RectTransform::Create(name, panel);
        rect->SetAnchoredPosition(centre);
        rect->SetSizeDelta(kCell);
        UIImage* background = screens::AddPanel(rect, Style::Panel(), 26.0f);
        auto* button = rect->GetGameObject().AddComponent<Button>();
        button->SetTargetGraphic(background);
        // This component carries the language to switch to, so the press handler below has no
        // action and adds only the click.
        rect->GetGameObject().AddComponent<Vextane::UIButtonLocalisation>()->selectedLanguage = language;
        OnClick(button, menu, nullptr);
        // The language's own name in its own script, whatever the current language.
        RectTransform* labelRect = RectTransform::Create("Label", rect);
        labelRect->Stretch({14.0f, 0.0f}, {14.0f, 0.0f});
        UIText* label = screens::AddLabel(labelRect, {}, 40.0f, FontWeight::Bold, HorizontalAlign::Centre);
        label->SetText(Vextane::LanguageNativeName(language));
        label->SetLanguage(Vextane::LanguageTag(language));
        label->SetWrap(false);
        // A long name on its single line may shrink from 40 down to 24 to stay within the cell.
        label->SetBestFit(true, 24.0f, 40.0f);
        choice._entries.push_back({language, background, label});
        item(rect);
    }

    auto* contents = panel->GetGameObject().AddComponent<ScaleTween>();
    // Assigned after the last item() call, when the list is complete.
    contents->_objectsToTween = items;
    contents->_stagger._length = 0.25f;
    // The items grow past full size, to 1.12 at 70% of the time, and settle at 1, which gives the
    // pop.
    const CurveKey in[] = {{0.0f, 0.0f}, {0.7f, 1.12f}, {1.0f, 1.0f}};
    contents->_stagger._scaleInCurve = AnimationCurve(in);
    contents->_stagger._scaleOutCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    auto* window = panel->GetGameObject().AddComponent<WindowTween>();
    window->_frame._rectSize = kPanelSize;
    window->_scaleTween = contents;

    choice._window = window;
    choice._panel = &panel->GetGameObject();
    choice._backdrop = &backdrop->GetGameObject();
    // The entries exist only from here on, so an earlier call had nothing to colour.
    choice.Highlight();
    // Switched off last, when the contents are complete and linked. Open switches both on again.
    panel->GetGameObject().SetActive(false);
    backdrop->GetGameObject().SetActive(false);
}

}  // namespace

RectTransform* AddMainMenuScreen() {
    if (UIMainMenu::_instance) return nullptr;
    RectTransform* canvas = screens::AddScreenCanvas("MainMenuCanvas", 10);
    GameObject& root = canvas->GetGameObject();
    auto* source = root.AddComponent<AudioSource>();
    auto* menu = root.AddComponent<UIMainMenu>();
    menu->_buttonClick = screens::ButtonClickClip();
    menu->_audioSource = source;
    auto* links = root.AddComponent<UIExternalLinks>();
    // Sits on the canvas root and not on the panel: the panel is inactive while closed, and this
    // component must still be there to open it and to receive language changes.
    auto* languages = root.AddComponent<LanguageChoice>();

    AddTitle(canvas);
    AddModeButtons(canvas, menu);
    AddSoundButton(canvas, menu);
    AddGraphicsButton(canvas, *menu);
    // The panel is built before the row that opens it (the language button highlights while it is
    // open) but moved last, so it draws above everything.
    AddLanguagePanel(canvas, menu, *languages);
    AddRoundButtons(canvas, menu, *links, *languages);
    // The order of these two calls matters: the panel goes last, so it lies over the backdrop.
    // Swapped, the backdrop would dim the panel and take its presses.
    languages->_backdrop->GetTransform().SetAsLastSibling();
    languages->_panel->GetTransform().SetAsLastSibling();
    return canvas;
}

MenuWorldArea MainMenuWorldArea(Vector2 screen) {
    MenuWorldArea area;
    // An empty screen has no shape to divide by, so the default area, the full screen, is
    // returned.
    if (screen.x <= 0.0f || screen.y <= 0.0f) return area;
    if (ScreenCanvas::IsPortrait(screen)) {
        // The screen's height in reference units. At 1080 x 1920 it is 1920, so the world gets 740
        // / 1920 = 0.385 up to 1 - 440 / 1920 = 0.771, over the full width.
        const float height = ScreenCanvas::kPortraitReference.x * screen.y / screen.x;
        area.min.y = kPortraitButtonBlock / height;
        area.max.y = 1.0f - kPortraitTitleBlock / height;
    } else {
        // The screen's width in reference units. At 1920 x 1080 it is 1920, and the free part
        // starts at (100 + 800 + 40) / 1920 = 0.49, where 40 is a margin beside the column.
        const float width = ScreenCanvas::kLandscapeReference.y * screen.x / screen.y;
        area.min.x = (kColumnLeft + kColumnWidth + 40.0f) / width;
    }
    return area;
}

}  // namespace game
