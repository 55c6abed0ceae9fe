/*
 * Turns a speed setting into a time scale and lights that many arrows.
 */
#include "game/core/SpeedControl.h"

#include "engine/core/Time.h"
#include "engine/ui/UIImage.h"

namespace game {

using namespace engine;

void SpeedControl::ChangeSpeed(int speedSetting) {
    // Any setting other than 2 or 3 gives normal speed. Setting 2 runs at 10 and lights arrows 0
    // and 1.
    Time::SetTimeScale(speedSetting == 3 ? 25.0f : (speedSetting == 2 ? 10.0f : 1.0f));
    for (size_t i = 0; i < _arrows.size(); ++i)
        if (UIImage* arrow = _arrows[i].Get()) arrow->SetColor(int(i) < speedSetting ? _speedOn : _speedOff);
}

}  // namespace game
