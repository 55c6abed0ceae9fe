/*
 * Copies its four fields into global shader properties once, in Awake; changing a field afterwards
 * does not reach the shaders by itself.
 */
#include "game/core/SetSkybox.h"

#include "engine/render/GlobalShaderProperties.h"

namespace game {

using namespace engine;

void SetSkybox::Awake() {
    GlobalShaderProperties::SetColor("NebulaColour1", _nebulaColour1);
    GlobalShaderProperties::SetColor("NebulaColour2", _nebulaColour2);
    GlobalShaderProperties::SetFloat("GalaxyIntensity", _galaxyIntensity);
    GlobalShaderProperties::SetFloat("NebulaIntensity", _nebulaIntensity);
}

}  // namespace game
