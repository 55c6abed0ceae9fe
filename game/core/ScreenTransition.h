#pragma once

// The hexagon wipe that covers the screen while a scene loads and uncovers it afterwards: columns
// of hexagon tiles, one column starting every 1/20 s of real time, each tile growing to cover its
// cell (covering) or shrinking away (uncovering). It persists across scene loads and is drawn as
// the screen-space overlay, above the interface, at any aspect ratio.

#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SingleInstance.h"
#include "engine/math/Vector.h"

namespace engine {
class Texture2D;
class UiBatch;
}  // namespace engine

namespace game {

class ScreenTransition : public engine::Component {
public:
    static constexpr int kMaxColumns = 64;
    static constexpr int kColumnLength = 9;  // tiles per column

    static inline engine::SingleInstance<ScreenTransition> Instance;
    // A scene change asked for the screen to be covered; cleared when a wipe completes.
    static inline bool _sceneTransition = false;

    // Per-column progress 0..1 and per-tile uniform scale (tile r of column c at c * length + r).
    std::array<float, kMaxColumns> _columnTransition{};
    std::array<float, kMaxColumns * kColumnLength> _hexes{};
    int _columnLength = kColumnLength;
    bool _firstOpen = true;
    float _time = 0.0f;
    bool _swipeOn = false;  // true while (or after) covering
    bool _transition = false;

    // Columns the current screen needs (its aspect ratio decides).
    int ColumnCount() const { return _columns; }
    // True when the last wipe covered the screen and has finished.
    bool Covered() const { return _swipeOn && !_transition; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // Draws the tiles into the overlay (called by the render system's overlay painter).
    void Paint(engine::UiBatch& batch, engine::Vector2 screen);

private:
    void StartWipe(bool cover);
    void OnSceneLoaded(engine::Scene& scene);
    void Layout(engine::Vector2 screen);

    int _columns = 16;
    float _radius = 60.0f;  // tile circumradius in pixels
    int _painter = 0;
    std::shared_ptr<engine::Texture2D> _tile;
};

}  // namespace game
