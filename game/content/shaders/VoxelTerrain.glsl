// The destructible voxel terrain. Rock is coloured by depth (distance from the planet's centre at
// the world origin): crust near the surface, mantle below, molten core deep down. The vertex
// colour carries the rest: blue is the terrain temperature (above 0 glows hot, below 0 frosts
// over), red the fading impact glow (0 to 3), added as HDR emission so that bloom picks it up.
// The global "_DamageAmount" (0 to 1) scorches the rock and "_ApocalypseEvent" (0 to 1.5) makes
// the planet glow from within as it breaks up.
#pragma include "MeshVertex.glsli"
#pragma property _Color color 0.52 0.45 0.38 1
#pragma property _DeepColor color 0.42 0.22 0.12 1
#pragma property _CoreColor color 1.0 0.45 0.08 1
#pragma property _HotColor color 1.0 0.35 0.05 1
#pragma property _ColdColor color 0.75 0.88 1.0 1
#pragma property _GlowColor color 1.0 0.3 0.05 1
#pragma property _GlowIntensity float 2
#pragma property _SurfaceRadius float 15
#pragma property _CoreRadius float 6

uniform float _DamageAmount;
uniform float _ApocalypseEvent;

#ifdef FRAGMENT
#pragma include "Noise.glsli"

layout(location = 0) out vec4 o_Color;

void main() {
    float radius = length(v_WorldPos);
    // 0 at the surface, 1 at the core.
    float depth = clamp((_SurfaceRadius - radius) / max(_SurfaceRadius - _CoreRadius, 1e-3), 0.0, 1.0);
    float grain = Hash(floor(v_WorldPos * 2.0)) * 0.12 - 0.06;
    vec3 rock = mix(_Color.rgb, _DeepColor.rgb, smoothstep(0.05, 0.45, depth)) * (1.0 + grain);
    float core = smoothstep(0.6, 1.0, depth);
    rock = mix(rock, _CoreColor.rgb * 0.6, core);

    float temperature = v_Color.b;
    float hot = clamp(temperature, 0.0, 1.0);
    float cold = clamp(-temperature, 0.0, 1.0);
    rock = mix(rock, _ColdColor.rgb, cold * 0.8);
    // Scorch: burnt rock darkens towards ash.
    rock = mix(rock, rock * vec3(0.25, 0.22, 0.2), clamp(_DamageAmount, 0.0, 1.0) * 0.8);

    vec3 n = normalize(v_Normal);
    vec3 lit = rock * _AmbientColor + ShadeLights(v_WorldPos, n, rock, vec3(0.05), 16.0);

    vec3 emission = _HotColor.rgb * hot * (0.6 + 0.8 * core);
    emission += _CoreColor.rgb * core * 0.5;
    // Impact glow: red up to 3 becomes bright HDR emission for the bloom pass.
    float glow = clamp(v_Color.r, 0.0, 3.0);
    emission += _GlowColor.rgb * glow * _GlowIntensity;
    // The break-up: the planet's interior flares as the apocalypse builds.
    float apocalypse = clamp(_ApocalypseEvent / 1.5, 0.0, 1.0);
    emission += _GlowColor.rgb * apocalypse * apocalypse * (1.0 + 2.0 * depth) * 2.0;
    o_Color = vec4(lit + emission, 1.0);
}
#endif
