#include "game/core/SetSkybox.h"

#include "engine/render/GlobalShaderProperties.h"

namespace game {

using namespace engine;

void SetSkybox::Awake() {
    GlobalShaderProperties::SetColor("NebulaColour1", nebulaColour1);
    GlobalShaderProperties::SetColor("NebulaColour2", nebulaColour2);
    GlobalShaderProperties::SetFloat("GalaxyIntensity", galaxyIntensity);
    GlobalShaderProperties::SetFloat("NebulaIntensity", nebulaIntensity);
}

}  // namespace game
