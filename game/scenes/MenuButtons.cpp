#include "game/scenes/MenuButtons.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/core/MasterController.h"

using namespace engine;

namespace {

RectTransform* AddCanvas(const char* name) {
    RectTransform* root = RectTransform::Create(name);
    auto* canvas = root->GetGameObject().AddComponent<Canvas>();
    canvas->SetReferenceResolution({1920.0f, 1080.0f});
    canvas->SetMatchWidthOrHeight(1.0f);
    return root;
}

UIText* AddLabel(RectTransform* parent, const std::string& text, float size, FontWeight weight) {
    RectTransform* rect = RectTransform::Create("Label", parent);
    rect->Stretch();
    auto* label = rect->GetGameObject().AddComponent<UIText>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetWeight(weight);
    label->SetAlignment(HorizontalAlign::Centre, VerticalAlign::Middle);
    label->SetRaycastTarget(false);
    return label;
}

// A rounded button in the menus' colours that loads `scene` behind the wipe.
void AddSceneButton(RectTransform* parent, const std::string& name, const std::string& text, Vector2 anchor,
                    Vector2 position, Vector2 size, const std::string& scene) {
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    auto* background = rect->GetGameObject().AddComponent<UIImage>();
    const MasterController* master = MasterController::Control;
    background->SetColor(master ? master->_defaultColour : Color(0.13f, 0.16f, 0.24f, 0.92f));
    background->SetCornerRadius(size.y * 0.3f);
    auto* button = rect->GetGameObject().AddComponent<Button>();
    button->SetTargetGraphic(background);
    button->onClick.Subscribe(button, [scene] {
        if (MasterController::Control) MasterController::Control->LoadScene(scene);
    });
    AddLabel(rect, text, size.y * 0.42f, FontWeight::Bold)->SetColor(Color(0.92f, 0.95f, 1.0f));
}

}  // namespace

void AddMainMenuButtons(Scene&) {
    RectTransform* canvas = AddCanvas("MenuCanvas");
    RectTransform* title = RectTransform::Create("Title", canvas);
    title->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    title->SetPivot({0.0f, 1.0f});
    title->SetAnchoredPosition({110.0f, -150.0f});
    title->SetSizeDelta({1300.0f, 160.0f});
    UIText* text = AddLabel(title, "SHATTERWORLD", 120.0f, FontWeight::Bold);
    text->SetWrap(false);
    text->SetAlignment(HorizontalAlign::Left, VerticalAlign::Middle);
    text->SetColor(Color(1.0f, 0.72f, 0.3f));
    AddSceneButton(canvas, "PlanetButton", "Planet", {0.0f, 0.5f}, {110.0f, 40.0f}, {460.0f, 120.0f},
                   "Planet");
    AddSceneButton(canvas, "SolarButton", "Solar System", {0.0f, 0.5f}, {110.0f, -120.0f}, {460.0f, 120.0f},
                   "Solar");
}

void AddBackToMenuButton(Scene&) {
    RectTransform* canvas = AddCanvas("ModeCanvas");
    AddSceneButton(canvas, "MenuButton", "Menu", {0.0f, 1.0f}, {40.0f, -40.0f}, {260.0f, 100.0f}, "MainMenu");
}
