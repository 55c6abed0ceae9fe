// The game's space backdrop: a deep starfield, a band of galaxy light and two-colour nebula
// clouds. Colours and strengths come from the global properties "NebulaColour1",
// "NebulaColour2", "GalaxyIntensity" and "NebulaIntensity" (set by the scene's sky settings).
#pragma include "FullScreen.glsli"
#pragma depthwrite off
#pragma depthtest always
#pragma cull off
#pragma queue 1000

uniform vec4 NebulaColour1;
uniform vec4 NebulaColour2;
uniform float GalaxyIntensity;
uniform float NebulaIntensity;

#ifdef FRAGMENT
#pragma include "Noise.glsli"

layout(location = 0) out vec4 o_Color;

// The galaxy's dust and the nebulae: five octaves.
float Clouds(vec3 p) { return Fbm(p, 5, 2.03, vec3(1.7, 9.2, 3.1)); }

vec3 Stars(vec3 dir, float density, float threshold) {
    vec3 cell = floor(dir * density);
    float h = Hash(cell);
    if (h < threshold) return vec3(0.0);
    vec3 centre = (cell + 0.5 + (vec3(Hash(cell + 1.7), Hash(cell + 3.1), Hash(cell + 5.3)) - 0.5) * 0.6) / density;
    float d = length(dir - normalize(centre)) * density;
    float twinkle = 0.8 + 0.2 * sin(_Time.y * (1.0 + h * 3.0) + h * 40.0);
    vec3 tint = mix(vec3(0.75, 0.85, 1.0), vec3(1.0, 0.85, 0.7), Hash(cell + 7.7));
    return tint * exp(-d * d * 25.0) * twinkle * (h - threshold) / (1.0 - threshold) * 2.0;
}

void main() {
    vec4 farPoint = _MatrixInvVP * vec4(v_UV * 2.0 - 1.0, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - _WorldSpaceCameraPos);

    // The galaxy: a soft band around a tilted great circle, brighter towards its core.
    vec3 bandNormal = normalize(vec3(0.25, 1.0, 0.35));
    float band = exp(-pow(dot(dir, bandNormal) * 4.0, 2.0));
    float core = exp(-pow(length(dir - normalize(vec3(0.8, -0.1, 0.6))) * 1.6, 2.0));
    float dust = Clouds(dir * 6.0);
    vec3 galaxy = vec3(0.55, 0.6, 0.8) * band * (0.35 + 0.65 * dust) + vec3(1.0, 0.8, 0.6) * core * band * 0.8;

    // Nebula clouds in two colours.
    float n1 = Clouds(dir * 2.2 + vec3(0.0, 0.0, _Time.x * 0.05));
    float n2 = Clouds(dir * 3.1 + vec3(5.2, 1.3, 2.7));
    float cloud1 = smoothstep(0.45, 0.85, n1);
    float cloud2 = smoothstep(0.5, 0.9, n2);
    vec3 nebula = NebulaColour1.rgb * cloud1 + NebulaColour2.rgb * cloud2 * (1.0 - 0.5 * cloud1);

    vec3 colour = vec3(0.004, 0.005, 0.012);
    colour += galaxy * GalaxyIntensity * 0.35;
    colour += nebula * NebulaIntensity * 0.45;
    colour += Stars(dir, 110.0, 0.975);
    colour += Stars(dir, 45.0, 0.992) * 1.5 * (0.5 + band);
    o_Color = vec4(colour, 1.0);
}
#endif
