#include "game/core/ScreenTransition.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"

namespace game {

using namespace engine;

namespace {

constexpr float kSqrt3 = 1.7320508f;

// A flat-topped hexagon with a soft bevel, white so the painter can tint it.
std::shared_ptr<Texture2D> MakeHexTexture() {
    constexpr int kSize = 128;
    auto texture = std::make_shared<Texture2D>(kSize, kSize);
    const float c = (kSize - 1) * 0.5f;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Distance to the hexagon's edge, in units of its inradius (1 at the edge).
            const float px = std::fabs(float(x) - c) / c, py = std::fabs(float(y) - c) / c;
            const float d =
                std::max(py / (kSqrt3 * 0.5f), (px * 0.5f + py * kSqrt3 * 0.5f) / (kSqrt3 * 0.5f));
            const float alpha = std::clamp((1.0f - d) * c * 0.9f, 0.0f, 1.0f);
            const float rim = std::clamp((d - 0.82f) / 0.18f, 0.0f, 1.0f);
            const float shade = 0.78f + 0.22f * rim;
            texture->SetPixel(x, y, Color(shade, shade, shade, alpha));
        }
    }
    texture->Apply();
    return texture;
}

}  // namespace

void ScreenTransition::Awake() {
    _hexes.fill(0.0f);
    _columnTransition.fill(0.0f);
    if (!Instance.Claim(this)) {
        Destroy(&GetGameObject());
        return;
    }
    DontDestroyOnLoad(&GetGameObject());
    _tile = MakeHexTexture();
}

void ScreenTransition::OnEnable() {
    if (Instance != this) return;
    SceneManager::onSceneLoaded.Subscribe(this, [this](Scene& s) { OnSceneLoaded(s); });
    if (RenderSystem* rs = RenderSystem::Instance())
        _painter = rs->AddOverlayPainter(0, [this](UiBatch& b, Vector2 screen) { Paint(b, screen); });
}

void ScreenTransition::OnDisable() {
    SceneManager::onSceneLoaded.Unsubscribe(this);
    if (RenderSystem* rs = RenderSystem::Instance(); rs && _painter) rs->RemovePainter(_painter);
    _painter = 0;
}

void ScreenTransition::OnDestroy() {
    if (Instance != this) return;
    Instance.Release(this);
    _sceneTransition = false;
}

void ScreenTransition::StartWipe(bool cover) {
    _time = 0.0f;
    _transition = true;
    _swipeOn = cover;
}

void ScreenTransition::OnSceneLoaded(Scene&) {
    if (_firstOpen) {
        _firstOpen = false;
        return;
    }
    // A loaded scene is only ever uncovered, and only when the screen is covered: a scene loaded
    // directly (a reset) leaves the screen as it was.
    if (Covered()) StartWipe(false);
}

void ScreenTransition::Update() {
    // Real time, so that the wipe runs at the same pace in slow motion, at any speed and paused.
    const float dt = Time::UnscaledDeltaTime();
    if (_transition) {
        const float target = _swipeOn ? 1.01f : -0.01f;
        const float settled = Mathf::Clamp01(target);
        for (int i = 0; i < _columns; ++i) {
            if (!(_time > float(i))) continue;
            float& p = _columnTransition[size_t(i)];
            p = Mathf::Clamp(Mathf::Lerp(p, target, dt * 8.0f), 0.0f, 1.0f);
            const float scale = Mathf::Clamp01(p);
            for (int r = 0; r < _columnLength; ++r) _hexes[size_t(i * _columnLength + r)] = scale;
            if (i == _columns - 1 && p == settled) {
                _transition = false;
                _sceneTransition = false;
            }
        }
        _time = _transition ? _time + dt * 20.0f : 0.0f;
    } else if (_sceneTransition) {
        StartWipe(true);
    }
}

void ScreenTransition::Layout(Vector2 screen) {
    // Flat-topped hexagons: kColumnLength - 1 rows span the height; columns every 1.5 radii.
    _radius = screen.y / (kSqrt3 * float(_columnLength - 1));
    _columns = std::clamp(int(std::ceil(screen.x / (1.5f * _radius))) + 1, 1, kMaxColumns);
    // Columns that appear while a wipe is settled take its state at once.
    const float settled = _swipeOn ? 1.0f : 0.0f;
    for (int i = 0; i < kMaxColumns; ++i) {
        if (_transition) continue;
        _columnTransition[size_t(i)] = settled;
        for (int r = 0; r < _columnLength; ++r) _hexes[size_t(i * _columnLength + r)] = settled;
    }
}

void ScreenTransition::Paint(UiBatch& batch, Vector2 screen) {
    Layout(screen);
    if (!_tile) return;
    const float h = _radius * kSqrt3;  // flat-topped hexagon height
    for (int c = 0; c < _columns; ++c) {
        const float x = float(c) * 1.5f * _radius;
        const float offset = (c % 2) ? h * 0.5f : 0.0f;
        // Deep space blue, a little lighter towards the right, so the wipe reads as a sweep.
        const float t = float(c) / float(std::max(_columns - 1, 1));
        const Color tint(0.05f + 0.03f * t, 0.07f + 0.04f * t, 0.13f + 0.06f * t, 1.0f);
        for (int r = 0; r < _columnLength; ++r) {
            const float s = _hexes[size_t(c * _columnLength + r)];
            if (s <= 0.0f) continue;
            const float y = float(r) * h - offset;
            // Slightly oversized so neighbours overlap and no gap shows when covered.
            const float w = 2.0f * _radius * s * 1.04f, hh = h * s * 1.04f;
            batch.AddTexturedQuad({x - w * 0.5f, y - hh * 0.5f, w, hh}, *_tile, {0, 0, 1, 1}, tint);
        }
    }
}

}  // namespace game
