/*
 * Chooses a quality level, applies it to the renderer and stores it in the preferences. Awake
 * takes the level from the preferences when they exist and otherwise from the device's shader
 * level; ChangeGraphics then sets the render settings and saves. StepLevel advances the level and
 * applies it through the Graphics component on the master controller.
 */
#include "game/core/Graphics.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/render/RenderSystem.h"
#include "game/core/MasterController.h"

namespace game {

using namespace engine;

namespace {
void Flush(Preferences& prefs) {
    // A failed save is only logged; render settings already applied stay in force.
    if (prefs.Save() != FileStatus::Ok) Log::Warning("graphics settings were not saved");
}
}  // namespace

void Graphics::Awake() {
    _GLES3 = _deviceShaderLevel > 34;
    if (!Preferences::HasInstance()) {
        _graphicsLevel = _GLES3 ? 2 : 1;
        ChangeGraphics();
        return;
    }
    Preferences& prefs = Preferences::Instance();
    const std::string version = prefs.GetString("Version", "");
    const int defaultLevel = _GLES3 ? 2 : 1;
    const int stored = prefs.GetInt("Resolution", defaultLevel);
    // A stored level out of range is a damaged or foreign file: the device's default replaces it.
    _graphicsLevel = stored >= 0 && stored <= kHighestLevel ? stored : defaultLevel;
    if (version != Application::Version) {
        prefs.SetString("Version", std::string(Application::Version));
        Flush(prefs);
    }
    ChangeGraphics();
}

void Graphics::ChangeGraphics() {
    if (RenderSystem* rs = RenderSystem::Instance()) {
        RenderSettings& s = rs->Settings();
        // Levels 0 and 1 draw at half scale, 2 at three quarters and higher ones at full scale.
        s.renderScale = _graphicsLevel <= 1 ? 0.5f : (_graphicsLevel == 2 ? 0.75f : 1.0f);
        const bool high = _graphicsLevel >= 2;
        s.profile = high ? PostProfile::High : PostProfile::Low;
        s.hdr = high;
    }
    if (Preferences::HasInstance()) {
        Preferences& prefs = Preferences::Instance();
        prefs.SetInt("Resolution", _graphicsLevel);
        Flush(prefs);
    }
}

void Graphics::StepLevel(int pipCount) {
    // Steps up and wraps round: with 4 pips, 2 goes to 3 and 3 goes to 0. A level outside the pips
    // also restarts at 0.
    const int level = _graphicsLevel >= 0 && _graphicsLevel < pipCount - 1 ? _graphicsLevel + 1 : 0;
    _graphicsLevel = level;
    MasterController* master = MasterController::Control;
    if (Graphics* graphics = master ? master->GetComponent<Graphics>() : nullptr) graphics->ChangeGraphics();
    if (!Preferences::HasInstance()) return;
    Preferences& prefs = Preferences::Instance();
    // ChangeGraphics above writes the level under "Resolution", so this copies the stored value;
    // the new level stands in when that key is absent.
    prefs.SetInt("GraphicsOverride", prefs.GetInt("Resolution", level));
    Flush(prefs);
}

}  // namespace game
