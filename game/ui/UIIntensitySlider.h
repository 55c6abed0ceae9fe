#pragma once

// A slider bound to the sky's galaxy or nebula brightness: it starts at the global's present value
// and writes every change back to it.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Slider;
}

namespace game {

class UIIntensitySlider : public engine::Component {
public:
    enum class IntensityType : uint8_t { Galaxy = 0, Nebula = 1 };

    // ---- Scene data ----------------------------------------------------------------------------
    // This object's own slider when empty.
    engine::Ref<engine::Slider> _slider;
    IntensityType intensityType = IntensityType::Galaxy;

    // "GalaxyIntensity" or "NebulaIntensity".
    static const char* GlobalName(IntensityType type);

    // Finds the slider and follows it, sets it from the global and writes its (clamped) value back.
    // Runs at creation; call again after changing intensityType or the global from elsewhere.
    void SetInitialValue();

    void Awake() override;
    void OnDestroy() override;

private:
    void WriteGlobal();

    // The slider subscribed to, left again at destruction.
    engine::Ref<engine::Slider> _listened;
};

}  // namespace game
