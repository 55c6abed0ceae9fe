#pragma once

// The one controller that outlives scene loads: the global mute switch, the weapon-fired flag, the
// highlight colours of every menu, and scene changes behind the hexagon wipe.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SingleInstance.h"
#include "engine/math/Color.h"

namespace game {

class MasterController : public engine::Component {
public:
    static inline engine::SingleInstance<MasterController> Control;
    static inline bool _mute = false;
    // Set when the player fires in planet mode or launches something in solar mode.
    static inline bool _weaponFired = false;

    engine::Color _defaultColour{0.13f, 0.16f, 0.24f, 0.92f};
    engine::Color _selectedColour{0.98f, 0.55f, 0.16f, 1.0f};
    engine::Color _defaultIconColour{0.86f, 0.9f, 1.0f, 1.0f};
    engine::Color _selectedIconColour{0.1f, 0.08f, 0.06f, 1.0f};
    bool _sceneLoading = false;

    // Toggles the global mute.
    void SetAudio();
    // Changes scene behind the wipe: covers the screen, loads in the background, shows the new
    // scene once covered. Ignored while a load or a wipe runs: false then.
    bool LoadScene(const std::string& scene);
    // Reloads the active scene at once, at normal speed, with no wipe.
    void ResetScene();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine LoadRoutine(std::string scene);
};

}  // namespace game
