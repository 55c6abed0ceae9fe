/*
 * Registers the light with the renderer while enabled. Data() copies the settings and current
 * transform, so later changes do not reach a LightData already taken.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace engine {

LightData Light::Data() const {
    LightData d;
    d.type = _type;
    d.position = GetTransform().Position();
    d.direction = GetTransform().Forward();
    d.color = _color;
    d.intensity = _intensity;
    d.range = _range;
    return d;
}

void Light::OnEnable() { RenderSystem::Register(*this); }
void Light::OnDisable() { RenderSystem::Unregister(*this); }

}  // namespace engine
