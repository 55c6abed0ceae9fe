// Every widget of the interface on a panel over a lit scene, with a scrolling list of one line in
// each script the game ships (right-to-left, CJK, Thai, Vietnamese, Greek, Cyrillic, Latin).

#include <string>
#include <vector>

#include "app/demos/DemoParts.h"
#include "app/demos/Demos.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

using namespace engine;

namespace {

const Color kPanel{0.08f, 0.1f, 0.16f, 0.88f};
const Color kWidget{0.16f, 0.2f, 0.3f, 1.0f};
const Color kAccent{0.98f, 0.55f, 0.16f, 1.0f};
const Color kInk{0.92f, 0.95f, 1.0f, 1.0f};

// Makes a coloured rectangle fixed to one point of its parent. Using the anchor as the pivot too
// means that position runs from that point of the parent to the same point of the child: anchor
// (0, 1) with position (40, -130) puts the top left corner 40 right of and 130 below the parent's.
// With both anchors equal, size is the actual size.
RectTransform* Box(RectTransform* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size,
                   const Color& color, float radius) {
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    auto* image = rect->GetGameObject().AddComponent<UIImage>();
    image->SetColor(color);
    image->SetCornerRadius(radius);
    return rect;
}

UIText* Label(RectTransform* parent, const std::string& text, float size,
              HorizontalAlign align = HorizontalAlign::Centre, FontWeight weight = FontWeight::Regular) {
    RectTransform* rect = RectTransform::Create("Label", parent);
    // Fills the parent except for 16 units at the left and right, so the text follows the size of
    // its widget.
    rect->Stretch({16.0f, 0.0f}, {16.0f, 0.0f});
    auto* label = rect->GetGameObject().AddComponent<UIText>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetWeight(weight);
    label->SetColor(kInk);
    label->SetAlignment(align, VerticalAlign::Middle);
    // Text lies on top of its widget and would otherwise take the pointer hits meant for the
    // button or toggle beneath.
    label->SetRaycastTarget(false);
    return label;
}

// Pairs a text with its language tag, which is handed to the label along with the text.
struct Line {
    const char* language;
    const char* text;
};

// "Destroy the planet!" in the scripts of the game's languages.
const Line kLines[] = {
    {"en", "Destroy the planet!"},     {"ar", "دمّر الكوكب!"},
    {"he", "השמד את כוכב הלכת!"},      {"zh-Hans", "摧毁星球！"},
    {"ja", "惑星を破壊せよ！"},        {"ko", "행성을 파괴하라!"},
    {"th", "ทำลายดาวเคราะห์!"},         {"vi", "Hủy diệt hành tinh!"},
    {"el", "Κατάστρεψε τον πλανήτη!"}, {"ru", "Уничтожь планету!"},
    {"de", "Zerstöre den Planeten!"},  {"fr", "Détruis la planète !"},
    {"es", "¡Destruye el planeta!"},   {"pl", "Zniszcz planetę!"},
    {"tr", "Gezegeni yok et!"},
};

}  // namespace

// Sets a turning globe to the right and a panel at the left edge, then fills the panel from top to
// bottom. Most widgets hang from the panel's top left corner, so their y offsets are negative and
// grow downwards.
void demo::BuildUi(Scene& scene) {
    AddCameraAndSun(scene, {0.0f, 2.0f, -9.0f}, {0.0f, 0.0f, 0.0f});
    GameObject* world = AddMesh(scene, "World", Primitives::Icosphere(2.2f, 4), Lit({0.25f, 0.45f, 0.8f}),
                                {2.5f, 0.0f, 0.0f});
    world->AddComponent<Spinner>()->degreesPerSecond = 12.0f;

    Canvas* canvas = Canvas::Create("DemoCanvas");
    RectTransform* root = canvas->GetGameObject().GetComponent<RectTransform>();
    RectTransform* panel = Box(root, "Panel", {0.0f, 0.5f}, {60.0f, 0.0f}, {880.0f, 960.0f}, kPanel, 36.0f);

    RectTransform* title = RectTransform::Create("Title", panel);
    // Anchors at both top corners stretch the title across the panel, so the zero width below
    // means no change from the panel's width, while 90 is the real height.
    title->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    title->SetPivot({0.5f, 1.0f});
    title->SetAnchoredPosition({0.0f, -20.0f});
    title->SetSizeDelta({0.0f, 90.0f});
    Label(title, "Interface", 56.0f, HorizontalAlign::Left, FontWeight::Bold)->SetColor(kAccent);

    // A button that counts its clicks.
    RectTransform* buttonRect =
        Box(panel, "Button", {0.0f, 1.0f}, {40.0f, -130.0f}, {380.0f, 100.0f}, kWidget, 30.0f);
    auto* button = buttonRect->GetGameObject().AddComponent<Button>();
    button->SetTargetGraphic(buttonRect->GetGameObject().GetComponent<UIImage>());
    UIText* buttonLabel = Label(buttonRect, "Fire", 40.0f, HorizontalAlign::Centre, FontWeight::Bold);
    // The handler outlives this function, so the count lives on the heap and is owned by the
    // handler's copy of the pointer.
    auto clicks = std::make_shared<int>(0);
    Ref<UIText> labelRef(buttonLabel);
    button->onClick.Subscribe(button, [clicks, labelRef] {
        // The label is looked up through the Ref at each click, so a click after the label is gone
        // does nothing and isn't counted.
        if (UIText* l = labelRef.Get()) l->SetText("Fired " + std::to_string(++*clicks));
    });

    // A slider with its fill and handle.
    RectTransform* track =
        Box(panel, "Slider", {0.0f, 1.0f}, {460.0f, -165.0f}, {380.0f, 28.0f}, kWidget, 14.0f);
    RectTransform* fill = Box(track, "Fill", {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 28.0f}, kAccent, 14.0f);
    // Box pins the fill to a single point, so it is anchored again to cover the left half of the
    // track at full height. The size must then go to zero, since with spread anchors it is added
    // to the anchored area and the old 28 would double the height.
    fill->SetAnchors({0.0f, 0.0f}, {0.5f, 1.0f});
    fill->SetSizeDelta({0.0f, 0.0f});
    // Twice as tall as the track, and with a corner radius of half its size, which makes it a
    // circle.
    RectTransform* handle = Box(track, "Handle", {0.5f, 0.5f}, {0.0f, 0.0f}, {56.0f, 56.0f}, kInk, 28.0f);
    auto* slider = track->GetGameObject().AddComponent<Slider>();
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    // The range goes in before the value, so that 6 is set on the scale from 0 to 10.
    slider->SetRange(0.0f, 10.0f);
    slider->SetWholeNumbers(true);
    slider->SetValue(6.0f);

    // Three toggles in a group.
    GameObject* groupObject = GameObject::Create("Toggles", &panel->GetTransform());
    auto* group = groupObject->AddComponent<ToggleGroup>();
    const char* names[] = {"Low", "Medium", "High"};
    for (int i = 0; i < 3; ++i) {
        // Boxes start at x = 40, 310 and 580. Being 250 wide, they leave gaps of 20, and the last
        // ends at 830 inside the 880 wide panel.
        RectTransform* box = Box(panel, names[i], {0.0f, 1.0f}, {40.0f + 270.0f * float(i), -260.0f},
                                 {250.0f, 84.0f}, kWidget, 24.0f);
        RectTransform* check = Box(box, "Check", {0.0f, 0.5f}, {16.0f, 0.0f}, {44.0f, 44.0f}, kAccent, 22.0f);
        // The check mark covers x = 16 to 60, so the label's left margin is widened from 16 to 60
        // to start where it ends.
        Label(box, names[i], 34.0f)
            ->GetGameObject()
            .GetComponent<RectTransform>()
            ->Stretch({60.0f, 0.0f}, {8.0f, 0.0f});
        auto* toggle = box->GetGameObject().AddComponent<Toggle>();
        toggle->SetTargetGraphic(box->GetGameObject().GetComponent<UIImage>());
        toggle->SetCheckmark(check->GetGameObject().GetComponent<UIImage>());
        toggle->SetGroup(group);
        // High starts switched on, set without notifying because this is the opening state and not
        // a choice by the user.
        toggle->SetIsOnWithoutNotify(i == 2);
    }

    // A clipped scroll view with one line per script.
    RectTransform* view = Box(panel, "Languages", {0.0f, 1.0f}, {40.0f, -370.0f}, {800.0f, 560.0f},
                              Color(0.03f, 0.04f, 0.07f, 0.9f), 24.0f);
    // The content is taller than the view, and the mask cuts off the rows that lie outside it.
    view->GetGameObject().AddComponent<RectMask>();
    RectTransform* content = RectTransform::Create("Content", view);
    content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content->SetPivot({0.5f, 1.0f});
    const float lineHeight = 70.0f;
    // 15 lines of 70 plus 20 of padding make 1070, against a view height of 560, so there is
    // something to scroll.
    content->SetSizeDelta({0.0f, lineHeight * float(std::size(kLines)) + 20.0f});
    for (size_t i = 0; i < std::size(kLines); ++i) {
        RectTransform* row = RectTransform::Create("Line", content);
        row->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        row->SetPivot({0.5f, 1.0f});
        // Row 0 starts 10 below the top and row 14 ends at 1060, which leaves the other 10 of the
        // padding at the bottom.
        row->SetAnchoredPosition({0.0f, -10.0f - lineHeight * float(i)});
        row->SetSizeDelta({0.0f, lineHeight});
        // The list mixes left-to-right and right-to-left scripts, so no fixed side is given here.
        UIText* text = Label(row, kLines[i].text, 40.0f, HorizontalAlign::Natural);
        text->SetLanguage(kLines[i].language);
    }
    auto* scroll = view->GetGameObject().AddComponent<ScrollView>();
    scroll->SetContent(content);
    // The content is exactly as wide as the view, so there is nothing to reach sideways.
    scroll->SetHorizontal(false);
}
