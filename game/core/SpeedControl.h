#pragma once

// The speed-up switch: time scale 1, 10 or 25, shown by lit arrows. It bypasses the slow-motion
// switch of the game controller, so the effect pitch does not change.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {
class UIImage;
}

namespace game {

class SpeedControl : public engine::Component {
public:
    std::vector<engine::Ref<engine::UIImage>> _arrows;
    engine::Color _speedOn = engine::Color::White();
    engine::Color _speedOff{1.0f, 0.0f, 0.0f, 1.0f};

    // 3: time scale 25, 2: 10, anything else: 1; arrow i lights when i < speedSetting.
    void ChangeSpeed(int speedSetting);
};

}  // namespace game
