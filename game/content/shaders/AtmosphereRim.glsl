// A thin glowing rim round the planet, drawn on a sphere a little larger than the world (centred
// on the origin): the air is densest at the planet's limb and thins out over _Height units above
// it; over the planet's face it is a faint haze. It is brighter on the lit side and tinted by the
// global "_AtmosphereColour"; "_AtmosphereDamage" thins and reddens it as the planet burns, and
// "_ApocalypseEvent" lights it up before the blast.
#pragma include "MeshVertex.glsli"
#pragma blend additive
#pragma cull back
#pragma depthwrite off
#pragma property _Intensity float 1.4
#pragma property _PlanetRadius float 15
#pragma property _Height float 0.5
#pragma property _Haze float 0.35  // strength of the air seen over the planet's face

uniform vec4 _AtmosphereColour;
uniform float _AtmosphereDamage;
uniform float _ApocalypseEvent;

#ifdef FRAGMENT
layout(location = 0) out vec4 o_Color;

void main() {
    vec3 n = normalize(v_Normal);
    vec3 view = normalize(v_WorldPos - _WorldSpaceCameraPos);
    // How close the line of sight passes to the planet's centre.
    float closest = length(v_WorldPos - dot(v_WorldPos, view) * view);
    float above = closest - _PlanetRadius;
    float rim = above > 0.0 ? exp(-above / _Height) : _Haze * exp(above / (4.0 * _Height));
    // The night side keeps a faint glow; the day side and the terminator carry the light.
    float day = smoothstep(-0.35, 0.6, dot(n, _MainLightDirection));
    float light = mix(0.12, 1.0, day);
    float damage = clamp(_AtmosphereDamage, 0.0, 1.0);
    vec3 tint = mix(_AtmosphereColour.rgb, vec3(1.0, 0.35, 0.1), damage);
    float strength = _Intensity * (1.0 - 0.8 * damage) + clamp(_ApocalypseEvent, 0.0, 1.5) * 1.5;
    o_Color = vec4(tint * rim * light * strength, 1.0);
}
#endif
