#pragma once

// The graphics-quality level 0 to 3: render scale (0.5, 0.75, 1), post-processing profile and
// HDR. Stored in the preferences under "Resolution"; "Version" remembers the application version
// that last ran.

#include "engine/core/Component.h"

namespace game {

class Graphics : public engine::Component {
public:
    static constexpr int kHighestLevel = 3;

    static inline int _graphicsLevel = 1;
    // The device runs full materials rather than their "Fallback" variants.
    static inline bool _GLES3 = false;
    // The device's shader level: 35 and above is an OpenGL ES 3.0 class device (ours always
    // are); tests set lower levels to stand for weak devices.
    static inline int _deviceShaderLevel = 35;

    void Awake() override;
    // Applies _graphicsLevel to the renderer and stores it.
    void ChangeGraphics();
    // The screens' graphics button: the next level, back to 0 past the last of pipCount pips,
    // applied through the master controller's Graphics, and "GraphicsOverride" stored and flushed.
    static void StepLevel(int pipCount);
};

}  // namespace game
