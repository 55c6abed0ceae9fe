#pragma once

// A running engine with an input system fed by the test, a UI system on a 1920x1080 screen and an
// empty scene, plus helpers that build elements and play touches and mouse events frame by frame.
// With the canvas's reference resolution equal to the screen, one reference pixel is one pixel and
// the canvas's centre is the screen's centre (960, 540).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"

namespace engine {

class UITestFixture : public testing::Test {
protected:
    static constexpr Vector2 kCentre{960.0f, 540.0f};

    void SetUp() override {
        auto input = std::make_unique<InputSystem>();
        input->AddFeeder([this](InputState& state) {
            for (auto& event : _events) event(state);
            _events.clear();
        });
        runtime.AddSystem(std::move(input));
        ui = static_cast<UISystem*>(&runtime.AddSystem(std::make_unique<UISystem>()));
        ui->SetScreenSize({1920.0f, 1080.0f});
        SceneManager::Register("UITest", [](Scene&) {});
        ASSERT_TRUE(runtime.Start("UITest"));
        canvas = Canvas::Create("Canvas", {1920.0f, 1080.0f}, 0.5f);
        root = canvas->GetComponent<RectTransform>();
    }

    void Frame() { runtime.Frame(1.0f / 60.0f); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    // An element of `size` whose centre sits at `centre` (pixels from the canvas's centre).
    RectTransform* Element(const std::string& name, Vector2 centre, Vector2 size,
                           RectTransform* parent = nullptr) {
        RectTransform* rect = RectTransform::Create(name, parent ? parent : root);
        rect->SetAnchoredPosition(centre);
        rect->SetSizeDelta(size);
        return rect;
    }
    UIImage* Sprite(const std::string& name, Vector2 centre, Vector2 size, RectTransform* parent = nullptr) {
        return Element(name, centre, size, parent)->GetGameObject().AddComponent<UIImage>();
    }

    // Input for the next frame, which these helpers run.
    void Feed(std::function<void(InputState&)> event) { _events.push_back(std::move(event)); }
    void TouchDown(int64_t finger, Vector2 screen) {
        Feed([=](InputState& s) { s.TouchDown(finger, screen); });
        Frame();
    }
    void TouchMove(int64_t finger, Vector2 screen) {
        Feed([=](InputState& s) { s.TouchMove(finger, screen); });
        Frame();
    }
    void TouchUp(int64_t finger, Vector2 screen) {
        Feed([=](InputState& s) { s.TouchUp(finger, screen); });
        Frame();
    }
    // Down, then `steps` moves to `to`, then up there.
    void TouchDrag(int64_t finger, Vector2 from, Vector2 to, int steps) {
        TouchDown(finger, from);
        for (int i = 1; i <= steps; ++i)
            TouchMove(finger, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        TouchUp(finger, to);
    }
    void Tap(Vector2 screen) {
        TouchDown(0, screen);
        TouchUp(0, screen);
    }

    Runtime runtime;
    UISystem* ui = nullptr;
    Canvas* canvas = nullptr;
    RectTransform* root = nullptr;

private:
    std::vector<std::function<void(InputState&)>> _events;
};

}  // namespace engine
