/*
 * Builds a complete, collapsed panel in one constructor, so that a test needs only a parent before
 * it starts a tween and reads the result back through the accessors. The rects and images are made
 * first, then ScaleTween is handed the item transforms and WindowTween the final size and the
 * opening button's two images. The index i means the same item in the scene, in the items list and
 * in the list that ScaleTween animates.
 */
#pragma once

// A small weapon-style panel for the tween tests and the screenshot: a round opening button with an
// icon, and a panel that opens from the button's size to 600 x 400 with a row of item buttons
// popping in. Built under `parent`, centred on it; the items start hidden at scale 0.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/ui/ScaleTween.h"
#include "game/ui/WindowTween.h"

struct DemoPanel {
    static constexpr engine::Vector2 kCollapsed{100.0f, 100.0f};
    static constexpr engine::Vector2 kFull{600.0f, 400.0f};

    // These pointers are filled by the constructor and own nothing: the struct has no destructor,
    // so they are usable only while the objects under the parent live.
    engine::UIImage* button = nullptr;
    engine::UIImage* icon = nullptr;
    engine::RectTransform* panel = nullptr;
    game::ScaleTween* contents = nullptr;
    game::WindowTween* window = nullptr;
    std::vector<engine::GameObject*> items;

    explicit DemoPanel(engine::RectTransform* parent, int itemCount = 4, float length = 0.2f) {
        using namespace engine;
        using namespace game;
        RectTransform* buttonRect = RectTransform::Create("OpenButton", parent);
        buttonRect->SetAnchoredPosition({-420.0f, 0.0f});
        buttonRect->SetSizeDelta(kCollapsed);
        button = buttonRect->GetGameObject().AddComponent<UIImage>();
        // Half of the 100 side, which turns the square into a circle.
        button->SetCornerRadius(50.0f);
        RectTransform* iconRect = RectTransform::Create("Icon", buttonRect);
        iconRect->SetSizeDelta({44.0f, 44.0f});
        icon = iconRect->GetGameObject().AddComponent<UIImage>();
        icon->SetCornerRadius(10.0f);

        panel = RectTransform::Create("Panel", parent);
        panel->SetSizeDelta(kCollapsed);
        auto* background = panel->GetGameObject().AddComponent<UIImage>();
        background->SetColor({0.1f, 0.14f, 0.24f, 0.95f});
        background->SetCornerRadius(24.0f);
        for (int i = 0; i < itemCount; ++i) {
            RectTransform* item = RectTransform::Create("Item" + std::to_string(i), panel);
            // Four items get centres at -225, -75, 75 and 225. At 120 wide they leave gaps of 30,
            // and the outer edges at -285 and 285 stay within the full panel's 300 each way. A
            // fifth would be centred at 375, past that edge.
            item->SetAnchoredPosition({-225.0f + 150.0f * static_cast<float>(i), 0.0f});
            item->SetSizeDelta({120.0f, 120.0f});
            auto* image = item->GetGameObject().AddComponent<UIImage>();
            image->SetColor(
                {0.98f, 0.55f - 0.1f * static_cast<float>(i), 0.16f + 0.2f * static_cast<float>(i), 1.0f});
            image->SetCornerRadius(20.0f);
            item->GetGameObject().AddComponent<Button>()->SetTargetGraphic(image);
            item->GetTransform().SetLocalScale(Vector3(0.0f));
            item->GetGameObject().SetActive(false);
            items.push_back(&item->GetGameObject());
        }
        contents = panel->GetGameObject().AddComponent<ScaleTween>();
        for (GameObject* item : items) contents->_objectsToTween.emplace_back(&item->GetTransform());
        contents->_stagger._length = length;
        // A little overshoot when popping in; a straight shrink when leaving.
        const CurveKey in[] = {{0.0f, 0.0f}, {0.7f, 1.15f}, {1.0f, 1.0f}};
        contents->_stagger._scaleInCurve = AnimationCurve(in);
        contents->_stagger._scaleOutCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        window = panel->GetGameObject().AddComponent<WindowTween>();
        window->_frame._rectSize = kFull;
        window->_buttonImage = button;
        window->_iconImage = icon;
    }

    engine::Vector2 Size() const { return panel->SizeDelta(); }
    // The index is not checked and must be from 0 to itemCount - 1. Reading x alone is enough as
    // long as the scale is uniform.
    float ItemScale(int i) const { return items[static_cast<size_t>(i)]->GetTransform().LocalScale().x; }
    bool ItemActive(int i) const { return items[static_cast<size_t>(i)]->ActiveSelf(); }
    // This is the button component's own flag, separate from whether its object is active.
    bool ItemButtonEnabled(int i) const {
        return items[static_cast<size_t>(i)]->GetComponent<engine::Button>()->Enabled();
    }
};
